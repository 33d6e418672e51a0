#pragma once
// NSBox: a group box, a frame with its title on the top edge.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

// Registers NSBox.
void RegisterBox();

} // namespace Detail
} // namespace Kit
} // namespace Platform
