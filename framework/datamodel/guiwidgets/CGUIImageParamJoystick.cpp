/*
 * Moves a thumb by two parameters, with a third handed to the input handlers only. The mouse
 * handler, the keyboard handler and the drawer work on the same controls, and size or margin
 * events from the drawer reset the handlers' pixel ranges.
 */
#include "framework/datamodel/guiwidgets/CGUIImageParamJoystick.h"
#include "framework/datamodel/guiwidgets/WidgetInput.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CGUIImageParamJoystick::CGUIImageParamJoystick(Controls::IParam& x, Controls::IParam& y, Controls::IParam& z)
    : m_x(x)
    , m_y(y)
    , m_z(z)
    , m_state(*this)
    , m_graphics(m_state, m_x, m_y)
    , m_mouse(nullptr, *this, m_x, m_y, m_z)
    , m_keyboard(nullptr, *this, m_x, m_y, m_z)
    , m_rangesCommand(this, &CGUIImageParamJoystick::UpdatePixelRanges)
{
    SetUserControls(*this, &m_mouse, &m_keyboard);
    ConnectGraphics();
    m_graphics.GetSizeEventProvider().AddListener(&m_rangesCommand);
    m_graphics.GetMarginsEventProvider().AddListener(&m_rangesCommand);
}

CGUIImageParamJoystick::~CGUIImageParamJoystick()
{
    // m_rangesCommand is destroyed before m_graphics, so its listeners must come off first.
    m_graphics.GetMarginsEventProvider().RemoveListener(&m_rangesCommand);
    m_graphics.GetSizeEventProvider().RemoveListener(&m_rangesCommand);
    DisconnectGraphics();
    SetUserControls(*this, nullptr, nullptr);
}

void CGUIImageParamJoystick::SetFineEditEnabled(bool enabled)
{
    m_mouse.SetFineEditEnabled(enabled);
    m_keyboard.SetFineEditEnabled(enabled);
}

void CGUIImageParamJoystick::UpdatePixelRanges()
{
    // The margin counts at both ends: a width of 100 with a horizontal margin of 10 leaves 80
    // pixels of travel.
    const Core::C2DSize size = m_graphics.GetSize();
    const int travelX = size.cx - 2 * m_graphics.GetHMargin();
    const int travelY = size.cy - 2 * m_graphics.GetVMargin();
    m_mouse.SetXPixelRange(travelX);
    m_mouse.SetYPixelRange(travelY);
    m_keyboard.SetXPixelRange(travelX);
    m_keyboard.SetYPixelRange(travelY);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
