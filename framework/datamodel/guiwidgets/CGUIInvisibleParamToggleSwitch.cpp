/*
 * Joins a two-position parameter control with a momentary input object and an empty drawer.
 */
#include "framework/datamodel/guiwidgets/CGUIInvisibleParamToggleSwitch.h"
#include "framework/datamodel/guiwidgets/WidgetInput.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIInvisibleParamToggleSwitch::CGUIInvisibleParamToggleSwitch(Controls::IParam& param)
    : m_control(param), m_state(*this), m_user(nullptr, nullptr, *this, m_control, m_state)
{
    // Set before the input is attached, so the first press already finds two positions.
    m_control.SetPositionsCount(2);
    SetUserControls(*this, &m_user, &m_user);
    ConnectGraphics();
}

CGUIInvisibleParamToggleSwitch::~CGUIInvisibleParamToggleSwitch()
{
    DisconnectGraphics();
    // Clears both targets while m_user still exists.
    SetUserControls(*this, nullptr, nullptr);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
