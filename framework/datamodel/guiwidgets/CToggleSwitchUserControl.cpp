/*
 * Turns mouse and key presses into a parameter held at 1 and released to 0. Every handler goes
 * through SetPressed, which acts only on a change and so pairs each BeginCapture with one
 * EndCapture. m_mousePress tells a held button from a held key, and m_pressedAtLeave carries a
 * mouse press across leaving and re-entering the widget.
 */
#include "framework/datamodel/guiwidgets/CToggleSwitchUserControl.h"

#include "framework/datamodel/guiwidgets/CPushableWidgetState.h"
#include "framework/datamodel/guiwidgets/WidgetKeys.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CToggleSwitchUserControl::CToggleSwitchUserControl(GUI::IMouseTarget* forwardMouse, GUI::IKeyboardTarget* forwardKeys,
    GUI::IWidgetBase& widget, Controls::IParamControl& control, CPushableWidgetState& state)
    : GUI::CMouseTarget(forwardMouse)
    , GUI::CKeyboardTarget(forwardKeys)
    , m_widget(widget)
    , m_control(control)
    , m_state(state)
{
}

void CToggleSwitchUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    m_mousePress = true;
    SetPressed(true);
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CToggleSwitchUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    SetPressed(false);
    m_pressedAtLeave = false;
    m_mousePress = false;
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CToggleSwitchUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    // Plays a full click, forwarded as down, up and double click, so the parameter goes to 1 and
    // back to 0 here.
    SetPressed(true);
    GUI::CMouseTarget::OnLeftButtonDown(event);
    SetPressed(false);
    m_pressedAtLeave = false;
    GUI::CMouseTarget::OnLeftButtonUp(event);
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CToggleSwitchUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
    // Press, leave, re-enter and release give the values 1, 0, 1, 0 in two separate edits.
    SetPressed(m_pressedAtLeave);
    GUI::CMouseTarget::OnMouseEnter(event);
}

void CToggleSwitchUserControl::OnMouseLeave(const GUI::IEvent& event)
{
    // Only a press of the mouse button comes back on re-entry: a key press
    // remembered here would be pressed again with no release to follow.
    m_pressedAtLeave = m_pressed && m_mousePress;
    // Must follow the line above, since it clears the m_pressed that is remembered there.
    SetPressed(false);
    GUI::CMouseTarget::OnMouseLeave(event);
}

void CToggleSwitchUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    if (IsButtonKey(event))
        SetPressed(true);
    GUI::CKeyboardTarget::OnKeyDown(event);
}

void CToggleSwitchUserControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    if (IsButtonKey(event))
        SetPressed(false);
    GUI::CKeyboardTarget::OnKeyUp(event);
}

bool CToggleSwitchUserControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    return IsButtonKey(event) || GUI::CKeyboardTarget::AcceptsKey(event);
}

void CToggleSwitchUserControl::OnFocusLost(const GUI::IEvent& event)
{
    // A press by mouse survives the loss of focus, as its end comes from the button or from
    // leaving.
    if (!m_mousePress)
        SetPressed(false);
    GUI::CKeyboardTarget::OnFocusLost(event);
}

void CToggleSwitchUserControl::SetPressed(bool pressed)
{
    // Repeated key downs while a key is held stop here, so no second capture begins.
    if (pressed == m_pressed)
        return;
    m_pressed = pressed;
    if (pressed) {
        m_control.BeginCapture();
        m_control.SetNormalizedValue(1.0f);
    } else {
        // The minimum is set before the capture ends, so it belongs to the same edit as the
        // maximum.
        m_control.SetNormalizedValue(0.0f);
        m_control.EndCapture();
    }
    m_state.SetPushed(pressed);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
