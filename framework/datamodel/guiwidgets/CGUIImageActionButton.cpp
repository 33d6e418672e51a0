/*
 * Adds a drawer to the action button base, whose pushable state already exists when the drawer is
 * built on it.
 */
#include "framework/datamodel/guiwidgets/CGUIImageActionButton.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIImageActionButton::CGUIImageActionButton(Objects::IConstAction* action)
    : CGUIActionButtonBase(action), m_graphics(GetPushableState())
{
    ConnectGraphics();
}

CGUIImageActionButton::~CGUIImageActionButton()
{
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
