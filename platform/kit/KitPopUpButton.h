#pragma once
// NSPopUpButton: a button that pops up its menu.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

/** Registers NSPopUpButton. */
void RegisterPopUpButton();

} // namespace Detail
} // namespace Kit
} // namespace Platform
