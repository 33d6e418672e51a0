#include "framework/datamodel/guiwidgets/CGUIImageParamButton.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamButton::CGUIImageParamButton(Controls::IParam& param)
    : m_control(param)
    , m_state(*this)
    , m_graphics(m_control, m_state)
    , m_user(nullptr, nullptr, *this, m_control, m_state)
{
    GetMouseForwarder().SetTarget(&m_user);
    GetKeyboardForwarder().SetTarget(&m_user);
    ConnectGraphics();
}

CGUIImageParamButton::~CGUIImageParamButton()
{
    DisconnectGraphics();
    GetMouseForwarder().SetTarget(nullptr);
    GetKeyboardForwarder().SetTarget(nullptr);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
