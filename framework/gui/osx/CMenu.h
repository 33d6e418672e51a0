#pragma once

#include "framework/gui/osx/CMenuBase.h"

namespace Morvik {
namespace GUI {

// A plain menu, used as a sub-menu: choosing an item runs its action.
class CMenu : public CMenuBase
{
public:
    // A menu with that title (UTF-8).
    explicit CMenu(const char* title) : CMenuBase(title) { }
    // Runs the action of the item, when it has one.
    void OnItemSelected(int index) override;
};

} // namespace GUI
} // namespace Morvik
