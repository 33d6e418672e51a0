/*
 * Runs the chosen item's action; text items, separators and sub-menus have none.
 */
#include "framework/gui/osx/CMenu.h"

namespace Morvik {
namespace GUI {

void CMenu::OnItemSelected(int index)
{
    if (DataModel::Objects::IConstAction* action = ActionAt(index))
        action->Execute();
}

} // namespace GUI
} // namespace Morvik
