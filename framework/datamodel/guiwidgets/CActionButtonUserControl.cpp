/*
 * Turns mouse and Return key input into a button's pushed look and runs the connected action when
 * a push is released. Down events set the look in the shared state, and up events read it back to
 * decide whether to run. The handlers update the button first, then hand the event to their base
 * class.
 */
#include "framework/datamodel/guiwidgets/CActionButtonUserControl.h"

#include "framework/datamodel/guiwidgets/CPushableWidgetState.h"
#include "framework/datamodel/guiwidgets/WidgetKeys.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CActionButtonUserControl::CActionButtonUserControl(GUI::IMouseTarget* forwardMouse, GUI::IKeyboardTarget* forwardKeys,
    GUI::IWidgetBase& widget, Core::TConnectablePointer<Objects::IConstAction>& holder, CPushableWidgetState& state)
    : GUI::CMouseTarget(forwardMouse)
    , GUI::CKeyboardTarget(forwardKeys)
    , m_widget(widget)
    , m_holder(holder)
    , m_state(state)
{
}

void CActionButtonUserControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    Push();
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CActionButtonUserControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    Release();
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CActionButtonUserControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    // Runs the action at once if the mouse is over the widget; a button up that follows finds the
    // look released and does not run it again.
    Push();
    Release();
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CActionButtonUserControl::OnMouseEnter(const GUI::IMouseEvent& event)
{
    // Dragging out and back in with the button held restores the pushed look.
    if (m_pushedAtLeave != IsPushedLook())
        m_state.SetPushed(m_pushedAtLeave);
    GUI::CMouseTarget::OnMouseEnter(event);
}

void CActionButtonUserControl::OnMouseLeave(const GUI::IEvent& event)
{
    m_pushedAtLeave = IsPushedLook();
    if (m_pushedAtLeave)
        m_state.SetPushed(false);
    GUI::CMouseTarget::OnMouseLeave(event);
}

void CActionButtonUserControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    // A repeated key down changes nothing, and a push already made by the mouse is not marked as a
    // key push, so losing the focus leaves it alone.
    if (event.GetKey() == Keys::kReturn && !IsPushedLook()) {
        m_state.SetPushed(true);
        m_keyPush = true;
    }
    GUI::CKeyboardTarget::OnKeyDown(event);
}

void CActionButtonUserControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    if (event.GetKey() == Keys::kReturn) {
        // Read before clearing, since a Return up without a pushed look must not run the action.
        const bool pushed = IsPushedLook();
        m_state.SetPushed(false);
        m_keyPush = false;
        if (pushed)
            Run();
    }
    GUI::CKeyboardTarget::OnKeyUp(event);
}

void CActionButtonUserControl::OnFocusLost(const GUI::IEvent& event)
{
    if (m_keyPush)
        m_state.SetPushed(false);
    m_keyPush = false;
    GUI::CKeyboardTarget::OnFocusLost(event);
}

bool CActionButtonUserControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    return event.GetKey() == Keys::kReturn || GUI::CKeyboardTarget::AcceptsKey(event);
}

void CActionButtonUserControl::Push()
{
    if (!IsPushedLook())
        m_state.SetPushed(true);
}

void CActionButtonUserControl::Release()
{
    // Releasing away from the widget drops the push without running.
    const bool run = IsPushedLook() && m_widget.IsMouseOver();
    // Also a flag set while disabled goes, so it cannot show up later.
    m_state.SetPushed(false);
    // Otherwise the next mouse enter would bring the pushed look back.
    m_pushedAtLeave = false;
    if (run)
        Run();
}

void CActionButtonUserControl::Run()
{
    if (Objects::IConstAction* action = m_holder.Get())
        action->Execute();
}

bool CActionButtonUserControl::IsPushedLook() const
{
    return m_state.GetValue() == PushableWidget::kPushed;
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
