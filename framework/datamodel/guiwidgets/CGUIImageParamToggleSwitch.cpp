#include "framework/datamodel/guiwidgets/CGUIImageParamToggleSwitch.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamToggleSwitch::CGUIImageParamToggleSwitch(Controls::IParam& param)
    : m_control(param), m_state(*this), m_graphics(m_state), m_user(nullptr, nullptr, *this, m_control, m_state)
{
    GetMouseForwarder().SetTarget(&m_user);
    GetKeyboardForwarder().SetTarget(&m_user);
    ConnectGraphics();
}

CGUIImageParamToggleSwitch::~CGUIImageParamToggleSwitch()
{
    DisconnectGraphics();
    GetMouseForwarder().SetTarget(nullptr);
    GetKeyboardForwarder().SetTarget(nullptr);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
