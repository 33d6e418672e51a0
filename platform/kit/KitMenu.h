#pragma once
// NSMenu: menus of items, popped up by scripted answers.
#include "platform/kit/KitCommon.h"

namespace Platform {
namespace Kit {
namespace Detail {

// Pops a menu up: follows the next scripted answer and sends the chosen
// item's action; answers the chosen item, or nil when dismissed.
id TrackMenu(id menu);

/** Registers NSMenu. */
void RegisterMenu();

} // namespace Detail
} // namespace Kit
} // namespace Platform
