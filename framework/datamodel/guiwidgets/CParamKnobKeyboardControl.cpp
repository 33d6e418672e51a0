/*
 * Translates key presses into steps, resets and the fine edit dialog of one parameter. Step begins
 * a capture on key down, and the key up or the loss of focus ends it; m_keyEdit remembers in
 * between that a step began one. Keys the knob handles are still passed on to the base class
 * afterwards.
 */
#include "framework/datamodel/guiwidgets/CParamKnobKeyboardControl.h"

#include "framework/datamodel/guiwidgets/ParamSteps.h"
#include "framework/datamodel/guiwidgets/WidgetKeys.h"

#include <initializer_list>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CParamKnobKeyboardControl::CParamKnobKeyboardControl(
    GUI::IKeyboardTarget* forward, Controls::IParamControl& control, GUI::CLightWidget& widget)
    : GUI::CKeyboardTarget(forward), m_control(control), m_widget(widget)
{
}

CParamKnobKeyboardControl::~CParamKnobKeyboardControl() = default;

void CParamKnobKeyboardControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    // Has to precede the steps below, because the size of a step can depend on the fine mode.
    m_control.SetFineMode(IsShiftDown(event));
    // Reversal applies to "+" and "-" only. On a reversed parameter "+" lowers the normalized
    // value, while the up arrow still raises it.
    const float direction = m_control.IsReverse() ? -1.0f : 1.0f;
    if (IsCharacter(event, '+'))
        Step(direction);
    else if (IsCharacter(event, '-'))
        Step(-direction);
    else if (IsCharacter(event, 'd') || IsCharacter(event, 'D'))
        m_control.ResetToDefault();
    else if (IsCharacter(event, 'e') || IsCharacter(event, 'E'))
        m_dialog.Open(m_widget, m_control, Core::C2DPoint(0, 0));
    else if (event.GetKey() == Keys::kUp || event.GetKey() == Keys::kRight)
        Step(1.0f);
    else if (event.GetKey() == Keys::kDown || event.GetKey() == Keys::kLeft)
        Step(-1.0f);
    else if (event.GetKey() == Keys::kPageUp)
        Step(m_control.GetPageStepFactor());
    else if (event.GetKey() == Keys::kPageDown)
        Step(-m_control.GetPageStepFactor());
    GUI::CKeyboardTarget::OnKeyDown(event);
}

void CParamKnobKeyboardControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    m_control.SetFineMode(IsShiftDown(event));
    if (IsKnobKey(event)) {
        m_control.EndCapture();
        m_keyEdit = false;
    }
    GUI::CKeyboardTarget::OnKeyUp(event);
}

void CParamKnobKeyboardControl::OnFocusLost(const GUI::IEvent& event)
{
    // The key up will go to the widget that has the focus now.
    m_control.SetFineMode(false);
    // The focus can also leave with no key held; the flag keeps this from ending a capture that no
    // step began.
    if (m_keyEdit)
        m_control.EndCapture();
    m_keyEdit = false;
    GUI::CKeyboardTarget::OnFocusLost(event);
}

bool CParamKnobKeyboardControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    // The knob's own keys are accepted without asking the base class.
    return IsKnobKey(event) || GUI::CKeyboardTarget::AcceptsKey(event);
}

float CParamKnobKeyboardControl::GetKeyStep() const
{
    return PositionSteps(m_control, m_pixelRange, 1.0f);
}

bool CParamKnobKeyboardControl::IsKnobKey(const GUI::IKeyEvent& event)
{
    for (char c : {'+', '-', 'd', 'D', 'e', 'E'})
        if (IsCharacter(event, c))
            return true;
    const int key = event.GetKey();
    // Takes every code from kUp to kPageDown, so a key numbered between them counts too. Shift
    // belongs to the knob because it switches the fine mode.
    return key == Keys::kShift || (key >= Keys::kUp && key <= Keys::kPageDown);
}

void CParamKnobKeyboardControl::Step(float steps)
{
    // The capture opens before the value is written, so that the change falls inside the edit. The
    // sign of steps gives the direction: with a key step of 0.1, a value of 0.5 and steps of -2,
    // the new value is 0.3.
    m_control.BeginCapture();
    m_keyEdit = true;
    m_control.SetNormalizedValue(m_control.GetNormalizedValue() + GetKeyStep() * steps);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
