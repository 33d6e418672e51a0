#pragma once
// NSAlert: a message box, recorded as the desktop's alert and, with a modal
// pump, shown as a window of its own whose buttons answer it.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

// Registers NSAlert.
void RegisterAlert();

} // namespace Detail
} // namespace Kit
} // namespace Platform
