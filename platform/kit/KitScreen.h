#pragma once
// NSScreen: the desktop's one screen.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

// Registers NSScreen.
void RegisterScreen();

} // namespace Detail
} // namespace Kit
} // namespace Platform
