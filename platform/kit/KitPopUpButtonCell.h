#pragma once
// NSPopUpButtonCell: a menu shown at a rectangle of a view.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

// Registers NSPopUpButtonCell.
void RegisterPopUpButtonCell();

} // namespace Detail
} // namespace Kit
} // namespace Platform
