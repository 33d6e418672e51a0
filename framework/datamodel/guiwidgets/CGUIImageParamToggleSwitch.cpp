/*
 * Wires a parameter control, a pushable state and its images into one widget; the members are
 * built in that order because each later one takes references to earlier ones.
 */
#include "framework/datamodel/guiwidgets/CGUIImageParamToggleSwitch.h"
#include "framework/datamodel/guiwidgets/WidgetInput.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamToggleSwitch::CGUIImageParamToggleSwitch(Controls::IParam& param)
    : m_control(param), m_state(*this), m_graphics(m_state), m_user(nullptr, nullptr, *this, m_control, m_state)
{
    SetUserControls(*this, &m_user, &m_user);
    ConnectGraphics();
}

CGUIImageParamToggleSwitch::~CGUIImageParamToggleSwitch()
{
    // Both links point at members, which are destroyed once this body ends.
    DisconnectGraphics();
    SetUserControls(*this, nullptr, nullptr);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
