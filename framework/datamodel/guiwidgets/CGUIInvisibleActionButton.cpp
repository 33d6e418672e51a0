/*
 * Hands the action to the button base and connects an empty drawer as the widget's graphics.
 */
#include "framework/datamodel/guiwidgets/CGUIInvisibleActionButton.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIInvisibleActionButton::CGUIInvisibleActionButton(Objects::IConstAction* action) : CGUIActionButtonBase(action)
{
    ConnectGraphics();
}

CGUIInvisibleActionButton::~CGUIInvisibleActionButton()
{
    // Needed here: m_graphics is gone before the base destructors run.
    DisconnectGraphics();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
