/*
 * Shares one parameter control and one pushable state between the film-strip drawer and the click
 * handler.
 */
#include "framework/datamodel/guiwidgets/CGUIImageParamButton.h"
#include "framework/datamodel/guiwidgets/WidgetInput.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamButton::CGUIImageParamButton(Controls::IParam& param)
    : m_control(param)
    , m_state(*this)
    , m_graphics(m_control, m_state)
    , m_user(nullptr, nullptr, *this, m_control, m_state)
{
    SetUserControls(*this, &m_user, &m_user);
    ConnectGraphics();
}

CGUIImageParamButton::~CGUIImageParamButton()
{
    // Both are detached here, while the drawer and m_user still exist; members are destroyed after
    // this body.
    DisconnectGraphics();
    SetUserControls(*this, nullptr, nullptr);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
