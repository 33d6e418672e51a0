#pragma once
// NSColor: calibrated RGB colours.
#include "platform/kit/KitCommon.h"
#include "platform/kit/KitStyle.h"

namespace Platform {
namespace Kit {
namespace Detail {

// The components of a colour object, or the fallback for nil or another object.
CKitColor ColorComponents(id color, const CKitColor& fallback);

// Registers NSColor.
void RegisterColor();

} // namespace Detail
} // namespace Kit
} // namespace Platform
