/*
 * Turns mouse and key events into a push and a release of one parameter edit. The handlers end in
 * SetPushed, which begins the capture on a push and, on a release, steps if asked and then ends
 * it; the right button and "d" go to the control directly. The pushed flag lives in the shared
 * widget state, while m_mousePress and m_pushedAtLeave tell whether a push came from the mouse and
 * should return on re-entry. Each handler passes its event on to the base target after its own
 * work.
 */
#include "framework/datamodel/guiwidgets/CButtonUserControl.h"

#include "framework/datamodel/controls/NumberConversions.h"
#include "framework/datamodel/guiwidgets/CPushableWidgetState.h"
#include "framework/datamodel/guiwidgets/ParamSteps.h"
#include "framework/datamodel/guiwidgets/WidgetKeys.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CButtonUserControl::CButtonUserControl(GUI::IMouseTarget* forwardMouse, GUI::IKeyboardTarget* forwardKeys,
    GUI::IWidgetBase& widget, Controls::IParamControl& control, CPushableWidgetState& state)
    : GUI::CMouseTarget(forwardMouse)
    , GUI::CKeyboardTarget(forwardKeys)
    , m_widget(widget)
    , m_control(control)
    , m_state(state)
{
}

void CButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    Press(event);
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    Release(event);
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CButtonUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    // A whole click is made here, so a button up that follows finds the flag already released and
    // steps nothing.
    Press(event);
    Release(event);
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CButtonUserControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    m_control.BeginCapture();
    m_control.ResetToDefault();
    GUI::CMouseTarget::OnRightButtonDown(event);
}

void CButtonUserControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    m_control.EndCapture();
    GUI::CMouseTarget::OnRightButtonUp(event);
}

void CButtonUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
    SetPushed(m_pushedAtLeave, false);
    GUI::CMouseTarget::OnMouseEnter(event);
}

void CButtonUserControl::OnMouseLeave(const GUI::IEvent& event)
{
    // Only a press of the mouse button comes back on re-entry: a key press
    // remembered here would be pressed again with no release to follow.
    m_pushedAtLeave = m_state.IsPushed() && m_mousePress;
    // Comes after the flag was read above, since it clears it. The edit is closed while the mouse
    // is outside, and OnMouseEnter opens a new one.
    SetPushed(false, false);
    GUI::CMouseTarget::OnMouseLeave(event);
}

void CButtonUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    // A key that repeats while held calls SetPushed(true) again, which returns at once, so one
    // stroke gives one step, at key up.
    if (IsCharacter(event, 'd'))
        m_control.ResetToDefault();
    else if (IsButtonKey(event))
        SetPushed(true, true);
    GUI::CKeyboardTarget::OnKeyDown(event);
}

void CButtonUserControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    if (IsButtonKey(event))
        SetPushed(false, true);
    GUI::CKeyboardTarget::OnKeyUp(event);
}

bool CButtonUserControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    return IsCharacter(event, 'd') || IsButtonKey(event) || GUI::CKeyboardTarget::AcceptsKey(event);
}

void CButtonUserControl::OnFocusLost(const GUI::IEvent& event)
{
    // A push by the mouse is left alone here: it ends with the button up or when the mouse leaves.
    if (!m_mousePress)
        SetPushed(false, false);
    GUI::CKeyboardTarget::OnFocusLost(event);
}

void CButtonUserControl::SetPushed(bool pushed, bool step)
{
    // The flag, not the look: a press made while enabled is released even
    // when the widget was disabled meanwhile, so no edit stays open.
    if (pushed == m_state.IsPushed())
        return;
    if (pushed) {
        m_control.BeginCapture();
    } else {
        // The step must come before EndCapture, so that the new value belongs to the edit begun by
        // the push.
        if (step)
            StepPosition();
        m_control.EndCapture();
    }
    m_state.SetPushed(pushed);
}

void CButtonUserControl::Press(const GUI::IMouseEvent& event)
{
    m_control.SetFineMode(IsShiftDown(event));
    // Returns before m_mousePress or the pushed flag is set, so the button up that follows neither
    // steps nor ends a capture.
    if (IsOptionDown(event)) {
        ResetToDefaultInOneEdit(m_control);
        return;
    }
    m_mousePress = true;
    SetPushed(true, true);
}

void CButtonUserControl::Release(const GUI::IMouseEvent& event)
{
    m_control.SetFineMode(IsShiftDown(event));
    // After a drag out of the widget the flag is already down and this does nothing; clearing
    // m_pushedAtLeave below then keeps the next entry from pushing again.
    SetPushed(false, m_widget.IsMouseOver());
    m_pushedAtLeave = false;
    m_mousePress = false;
}

void CButtonUserControl::StepPosition()
{
    const int n = m_control.GetPositionsCount();
    if (n <= 1)
        return;
    const float last = static_cast<float>(n - 1);
    // Rounds the value to its nearest position. With n = 5, a value of 0.5 gives 0.5 * 4 + 0.5 =
    // 2.5, so i = 2 and the next value is 3 / 4 = 0.75; a value of 1 gives i = 4, which wraps to 0
    // or stays.
    const int i = Controls::SaturatingTruncate(static_cast<double>(m_control.GetNormalizedValue() * last) + 0.5);
    if (i < n - 1)
        m_control.SetNormalizedValue(static_cast<float>(i + 1) / last);
    else if (m_loop)
        m_control.SetNormalizedValue(0.0f);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
