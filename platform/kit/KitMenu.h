#pragma once
// NSMenu: menus of items, popped up on the screen or answered by script.
#include "platform/kit/KitCommon.h"
#include "platform/kit/KitMenuTracker.h"

namespace Platform {
namespace Kit {
namespace Detail {

// Pops a menu up at the placement and sends the chosen item's action;
// answers the chosen item, or nil when dismissed. A queued answer chooses
// first; else, with a modal pump, a person chooses on the screen; else the
// menu is dismissed.
id TrackMenu(id menu, const CMenuPlacement& placement);

// Registers NSMenu.
void RegisterMenu();

} // namespace Detail
} // namespace Kit
} // namespace Platform
