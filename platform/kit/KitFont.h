#pragma once
// NSFont: font objects over the graphics stand-in's fonts.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

// Registers NSFont.
void RegisterFont();

} // namespace Detail
} // namespace Kit
} // namespace Platform
