#pragma once

#include "framework/datamodel/IConstAction.h"
#include "framework/gui/osx/ObjCTypes.h"

namespace Morvik {
namespace GUI {

// A menu of actions, text items, separators and sub-menus.
class IMenu
{
public:
    // The title (UTF-8), valid in the current autorelease scope.
    virtual const char* GetTitle() = 0;
    // Appends an item that runs the action; an owned action is deleted with the menu.
    virtual void AddItem(DataModel::Objects::IConstAction* action, bool owned) = 0;
    // Appends a selectable item without action.
    virtual void AddTextItem(const char* text) = 0;
    // Appends a separator.
    virtual void AddSeparator() = 0;
    // Appends an item that opens the sub-menu; an owned sub-menu is deleted with the menu.
    virtual void AddSubMenu(IMenu* subMenu, bool owned) = 0;
    // Destroys the item records (recursively into sub-menus when asked).
    virtual void DeleteItems(bool recursive) = 0;
    // Sets or clears the check mark of the item at the index.
    virtual void SetItemChecked(int index, bool checked) = 0;
    // The kit menu.
    virtual id GetNativeMenu() = 0;
    // Destroys the menu.
    virtual ~IMenu() { }
};

} // namespace GUI
} // namespace Morvik
