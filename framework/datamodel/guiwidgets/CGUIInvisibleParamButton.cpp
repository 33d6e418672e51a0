/*
 * Joins a parameter control, a pushable state and one input object that serves as both the mouse
 * and keyboard target, with an empty drawer as graphics.
 */
#include "framework/datamodel/guiwidgets/CGUIInvisibleParamButton.h"
#include "framework/datamodel/guiwidgets/WidgetInput.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIInvisibleParamButton::CGUIInvisibleParamButton(Controls::IParam& param)
    : m_control(param), m_state(*this), m_user(nullptr, nullptr, *this, m_control, m_state)
{
    SetUserControls(*this, &m_user, &m_user);
    ConnectGraphics();
}

CGUIInvisibleParamButton::~CGUIInvisibleParamButton()
{
    DisconnectGraphics();
    // m_user is a member, so the forwarders must drop it before it is destroyed.
    SetUserControls(*this, nullptr, nullptr);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
