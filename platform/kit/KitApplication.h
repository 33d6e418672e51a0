#pragma once
// NSApplication: modal loops and the application's event queue.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

/** Registers NSApplication. */
void RegisterApplication();

} // namespace Detail
} // namespace Kit
} // namespace Platform
