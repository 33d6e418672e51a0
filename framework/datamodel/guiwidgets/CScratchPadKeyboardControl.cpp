/*
 * Turns key presses into edits of three parameters. A key down sets the fine mode from Shift, then
 * steps one axis, resets all three or opens the dialog. Step opens a capture and sets m_keyEdit;
 * an accepted key up or the loss of the focus ends the captures. Key down, key up and focus events
 * go on to the base class after the handling here.
 */
#include "framework/datamodel/guiwidgets/CScratchPadKeyboardControl.h"

#include "framework/datamodel/guiwidgets/ParamSteps.h"
#include "framework/datamodel/guiwidgets/WidgetKeys.h"
#include "framework/gui/CLightWidget.h"

#include <initializer_list>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CScratchPadKeyboardControl::CScratchPadKeyboardControl(GUI::IKeyboardTarget* forward, GUI::CLightWidget& widget,
    Controls::IParamControl& x, Controls::IParamControl& y, Controls::IParamControl& z)
    : GUI::CKeyboardTarget(forward), m_widget(widget), m_x(x), m_y(y), m_z(z)
{
}

CScratchPadKeyboardControl::~CScratchPadKeyboardControl() = default;

void CScratchPadKeyboardControl::OnKeyDown(const GUI::IKeyEvent& event)
{
    const bool fine = IsShiftDown(event);
    // Set before the key is handled, so a step in this same call already runs in the mode Shift
    // asks for.
    for (Controls::IParamControl* axis : {&m_x, &m_y, &m_z})
        axis->SetFineMode(fine);
    // Applies to "+" and "-" alone: with z reversed, "+" steps by -1 and "-" by 1.
    const float zDirection = m_z.IsReverse() ? -1.0f : 1.0f;
    const int key = event.GetKey();
    if (IsCharacter(event, '+')) {
        Step(m_z, m_zPixelRange, zDirection);
    } else if (IsCharacter(event, '-')) {
        Step(m_z, m_zPixelRange, -zDirection);
    } else if (IsCharacter(event, 'd') || IsCharacter(event, 'D')) {
        for (Controls::IParamControl* axis : {&m_x, &m_y, &m_z})
            axis->ResetToDefault();
    } else if (IsCharacter(event, 'e') || IsCharacter(event, 'E')) {
        if (m_fineEditEnabled) {
            // A key has no position, so the dialog opens at the widget's centre: a width of 81
            // gives x 40.
            const Core::C2DSize size = m_widget.GetSize();
            m_dialog.Open(m_widget, m_z, Core::C2DPoint(size.cx / 2, size.cy / 2));
        }
    } else if (key == Keys::kUp) {
        Step(m_y, m_yPixelRange, 1.0f);
    } else if (key == Keys::kDown) {
        Step(m_y, m_yPixelRange, -1.0f);
    } else if (key == Keys::kLeft) {
        Step(m_x, m_xPixelRange, -1.0f);
    } else if (key == Keys::kRight) {
        Step(m_x, m_xPixelRange, 1.0f);
    } else if (key == Keys::kPageUp) {
        // The page factor takes the place of an arrow key's 1.0, so a factor of 4 asks for four
        // steps at once.
        Step(m_y, m_yPixelRange, m_y.GetPageStepFactor());
    } else if (key == Keys::kPageDown) {
        Step(m_y, m_yPixelRange, -m_y.GetPageStepFactor());
    }
    GUI::CKeyboardTarget::OnKeyDown(event);
}

void CScratchPadKeyboardControl::OnKeyUp(const GUI::IKeyEvent& event)
{
    if (AcceptsKey(event)) {
        for (Controls::IParamControl* axis : {&m_x, &m_y, &m_z})
            axis->EndCapture();
        // Cleared so that a later loss of the focus doesn't end the captures a second time.
        m_keyEdit = false;
    }
    const bool fine = IsShiftDown(event);
    for (Controls::IParamControl* axis : {&m_x, &m_y, &m_z})
        axis->SetFineMode(fine);
    GUI::CKeyboardTarget::OnKeyUp(event);
}

void CScratchPadKeyboardControl::OnFocusLost(const GUI::IEvent& event)
{
    // The key up will go to the widget that has the focus now.
    for (Controls::IParamControl* axis : {&m_x, &m_y, &m_z}) {
        // The fine mode goes off in any case, but captures end only if a key began them, so an
        // edit opened by other means, such as a mouse drag, is not cut short.
        axis->SetFineMode(false);
        if (m_keyEdit)
            axis->EndCapture();
    }
    m_keyEdit = false;
    GUI::CKeyboardTarget::OnFocusLost(event);
}

bool CScratchPadKeyboardControl::AcceptsKey(const GUI::IKeyEvent& event)
{
    return IsPadKey(event) || GUI::CKeyboardTarget::AcceptsKey(event);
}

bool CScratchPadKeyboardControl::IsPadKey(const GUI::IKeyEvent& event)
{
    for (char c : {'+', '-', 'd', 'D', 'e', 'E'})
        if (IsCharacter(event, c))
            return true;
    // Accepts any code from kUp to kPageDown, so the arrow and page keys must lie within that
    // span.
    return event.GetKey() >= Keys::kUp && event.GetKey() <= Keys::kPageDown;
}

void CScratchPadKeyboardControl::Step(Controls::IParamControl& axis, float range, float steps)
{
    // Opened before the value changes, so that the change falls inside the edit.
    axis.BeginCapture();
    m_keyEdit = true;
    axis.SetNormalizedValue(axis.GetNormalizedValue() + VisiblePositionSteps(axis, range, steps));
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
