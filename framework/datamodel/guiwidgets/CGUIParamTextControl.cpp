/*
 * Binds one parameter twice, through a control that the mouse and keyboard objects edit and a text
 * viewer that the graphics draw. Replacing the parameter later therefore has to be done on both
 * bindings, or the widget edits one value and shows another.
 */
#include "framework/datamodel/guiwidgets/CGUIParamTextControl.h"
#include "framework/datamodel/guiwidgets/WidgetInput.h"

#include "framework/gui/GUIUtilities.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIParamTextControl::CGUIParamTextControl(Controls::IParam& param, bool transparent)
    : m_control(param)
    , m_viewer(param)
    , m_state(*this)
    , m_graphics(m_viewer, m_state)
    , m_mouse(nullptr, *this, m_control, m_state)
    , m_keyboard(nullptr, m_control, *this)
{
    Graphics::CTextDrawer& drawer = m_graphics.GetTextDrawer();
    drawer.SetTransparent(transparent);
    drawer.SetBackgroundColor(GUI::GetSystemColor(2));
    drawer.SetTextColor(GUI::GetSystemColor(0));
    SetUserControls(*this, &m_mouse, &m_keyboard);
    SetMouseSensitive(true);
    ConnectGraphics();
}

CGUIParamTextControl::~CGUIParamTextControl()
{
    DisconnectGraphics();
    SetUserControls(*this, nullptr, nullptr);
}

// Gives mouse and keyboard the same range, so both kinds of input keep one scale; SetHorizontal
// reaches the mouse only.
void CGUIParamTextControl::SetPixelRange(int range)
{
    m_mouse.SetPixelRange(static_cast<float>(range));
    m_keyboard.SetPixelRange(static_cast<float>(range));
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
