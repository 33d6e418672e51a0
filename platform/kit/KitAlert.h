#pragma once
// NSAlert: a message box run as the desktop's alert.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

/** Registers NSAlert. */
void RegisterAlert();

} // namespace Detail
} // namespace Kit
} // namespace Platform
