/*
 * Turns mouse gestures into edits of one parameter: dragging, resetting, stepping by wheel and
 * opening the fine edit dialog. A left press records an anchor point and value, and each drag
 * computes the value from that anchor instead of adding up small moves, so rounding errors do not
 * accumulate. A capture begun by a press stays open until the button is released, while the wheel
 * opens and closes its own. Each event also goes on to the base class.
 */
#include "framework/datamodel/guiwidgets/CParamKnobMouseControl.h"

#include "framework/datamodel/guiwidgets/CPushableWidgetState.h"
#include "framework/datamodel/guiwidgets/ParamSteps.h"
#include "framework/datamodel/guiwidgets/WidgetKeys.h"

#include <cmath>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CParamKnobMouseControl::CParamKnobMouseControl(GUI::IMouseTarget* forward, GUI::CLightWidget& widget,
    Controls::IParamControl& control, CPushableWidgetState& state)
    : GUI::CMouseTarget(forward), m_widget(widget), m_control(control), m_state(state)
{
}

CParamKnobMouseControl::~CParamKnobMouseControl() = default;

void CParamKnobMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    PressKnob(event);
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CParamKnobMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    m_control.SetFineMode(IsShiftDown(event));
    // From here on, drag events no longer change the value until the next press sets a new anchor.
    m_dragging = false;
    m_control.EndCapture();
    m_state.SetPushed(false);
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CParamKnobMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    m_control.SetFineMode(IsShiftDown(event));
    m_dialog.Open(m_widget, m_control, event.GetPosition());
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CParamKnobMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    m_control.SetFineMode(IsShiftDown(event));
    // Opened before the reset and closed by the release of the right button, so the reset is part
    // of that edit.
    m_control.BeginCapture();
    m_control.ResetToDefault();
    GUI::CMouseTarget::OnRightButtonDown(event);
}

void CParamKnobMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    m_control.SetFineMode(IsShiftDown(event));
    m_control.EndCapture();
    GUI::CMouseTarget::OnRightButtonUp(event);
}

void CParamKnobMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    m_control.SetFineMode(IsShiftDown(event));
    // Only a press that set an anchor lets a drag move the value; a drag with the right button
    // alone merely updates the fine mode.
    if (m_dragging) {
        const bool fine = m_control.IsFineMode();
        if (fine != m_fineAtAnchor) {
            // Shift changed mid-drag: go on from here instead of jumping.
            m_anchor = m_last;
            // m_last is the point of the previous event, so the present move already counts at the
            // new scale. With the old anchor, that scale would apply to the whole distance since
            // the press.
            m_anchorValue = m_control.GetNormalizedValue();
        }
        const Core::C2DPoint point = event.GetPosition();
        // A range of zero would divide by zero and NaN would spread into the value. The value
        // stays put in both cases.
        if (m_pixelRange != 0.0f && !std::isnan(m_pixelRange)) {
            // Moving right or up raises the value. With a range of 200 and a scale of 1, going
            // from y = 150 to y = 100 is 50 pixels and adds 0.25 to the anchor value.
            const int pixels = m_horizontal ? point.x - m_anchor.x : m_anchor.y - point.y;
            m_control.SetNormalizedValue(
                m_anchorValue + FineScale(m_control) * static_cast<float>(pixels) / m_pixelRange);
        }
        m_last = point;
        m_fineAtAnchor = fine;
    }
    GUI::CMouseTarget::OnMouseDrag(event);
}

void CParamKnobMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
    // A turn of less than a line moves nothing and opens no edit.
    if (event.GetDelta() == 0) {
        GUI::CMouseTarget::OnMouseWheel(event);
        return;
    }
    m_control.SetFineMode(IsShiftDown(event));
    // The signed delta carries the direction, so a turn the other way gives a negative step.
    const float step = PositionSteps(m_control, m_pixelRange, static_cast<float>(event.GetDelta()));
    m_control.BeginCapture();
    m_control.SetNormalizedValue(m_control.GetNormalizedValue() + step);
    m_control.EndCapture();
    // A wheel turn has no release event that could end the fine mode later.
    m_control.SetFineMode(false);
    GUI::CMouseTarget::OnMouseWheel(event);
}

void CParamKnobMouseControl::PressKnob(const GUI::IMouseEvent& event)
{
    m_control.SetFineMode(IsShiftDown(event));
    // The reset is a complete edit of its own. Returning here skips the anchor, the capture and
    // the pushed look.
    if (IsOptionDown(event)) {
        ResetToDefaultInOneEdit(m_control);
        return;
    }
    m_dragging = true;
    m_anchorValue = m_control.GetNormalizedValue();
    // OnMouseDrag relies on the anchor point, its value and its fine mode belonging to the same
    // moment. As m_fineAtAnchor matches the press, the first drag keeps this anchor unless Shift
    // has changed since.
    m_anchor = m_last = event.GetPosition();
    m_fineAtAnchor = m_control.IsFineMode();
    m_control.BeginCapture();
    m_state.SetPushed(true);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
