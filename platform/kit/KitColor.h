#pragma once
// NSColor: calibrated RGB colours.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

/** Registers NSColor. */
void RegisterColor();

} // namespace Detail
} // namespace Kit
} // namespace Platform
