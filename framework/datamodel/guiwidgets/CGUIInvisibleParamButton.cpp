#include "framework/datamodel/guiwidgets/CGUIInvisibleParamButton.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIInvisibleParamButton::CGUIInvisibleParamButton(Controls::IParam& param)
    : m_control(param), m_state(*this), m_user(nullptr, nullptr, *this, m_control, m_state)
{
    GetMouseForwarder().SetTarget(&m_user);
    GetKeyboardForwarder().SetTarget(&m_user);
    ConnectGraphics();
}

CGUIInvisibleParamButton::~CGUIInvisibleParamButton()
{
    DisconnectGraphics();
    GetMouseForwarder().SetTarget(nullptr);
    GetKeyboardForwarder().SetTarget(nullptr);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
