#pragma once

#include "framework/foundation/core/TIArgCommand.h"
#include "framework/gui/osx/ObjCTypes.h"

namespace Morvik {
namespace GUI {

// The target of menu items: menuItemSelected: finds the chosen item's index
// in its menu and runs an integer command with it.
class CMenuItemTarget
{
public:
    // The target class, made on first use.
    static Class GetClass();
    // A new target (one reference for the caller) running the command (not owned).
    static id Create(Core::TIArgCommand<int>* command, id menu);
    // The menu whose items the target serves.
    static void SetMenu(id target, id menu);
};

// The selector menuItemSelected:.
SEL GetMenuItemSelector();

} // namespace GUI
} // namespace Morvik
