#include "framework/datamodel/guiwidgets/CGUIInvisibleParamToggleSwitch.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIInvisibleParamToggleSwitch::CGUIInvisibleParamToggleSwitch(Controls::IParam& param)
    : m_control(param), m_state(*this), m_user(nullptr, nullptr, *this, m_control, m_state)
{
    m_control.SetPositionsCount(2);
    GetMouseForwarder().SetTarget(&m_user);
    GetKeyboardForwarder().SetTarget(&m_user);
    ConnectGraphics();
}

CGUIInvisibleParamToggleSwitch::~CGUIInvisibleParamToggleSwitch()
{
    DisconnectGraphics();
    GetMouseForwarder().SetTarget(nullptr);
    GetKeyboardForwarder().SetTarget(nullptr);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
