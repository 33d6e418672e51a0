/*
 * Turns mouse gestures into edits of three parameters. A left press stores the start point and the
 * values of x and y and opens their captures; each drag event computes new values from that start,
 * not from the previous event, and the release ends the captures. The wheel edits z in a capture
 * of its own for each event. Every handler passes its event to the base class last.
 */
#include "framework/datamodel/guiwidgets/CScratchPadMouseControl.h"

#include "framework/datamodel/guiwidgets/ParamSteps.h"
#include "framework/datamodel/guiwidgets/WidgetKeys.h"

#include <initializer_list>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CScratchPadMouseControl::CScratchPadMouseControl(GUI::IMouseTarget* forward, GUI::CLightWidget& widget,
    Controls::IParamControl& x, Controls::IParamControl& y, Controls::IParamControl& z)
    : GUI::CMouseTarget(forward), m_widget(widget), m_x(x), m_y(y), m_z(z)
{
}

CScratchPadMouseControl::~CScratchPadMouseControl() = default;

void CScratchPadMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    if (IsOptionDown(event)) {
        // Three passes keep all the captures open around the whole reset: none ends before the
        // last axis has its default.
        for (Controls::IParamControl* axis : {&m_x, &m_y, &m_z})
            axis->BeginCapture();
        for (Controls::IParamControl* axis : {&m_x, &m_y, &m_z})
            axis->ResetToDefault();
        for (Controls::IParamControl* axis : {&m_x, &m_y, &m_z})
            axis->EndCapture();
    } else {
        m_dragging = true;
        m_startX = m_x.GetNormalizedValue();
        m_startY = m_y.GetNormalizedValue();
        m_startPoint = m_lastPoint = event.GetPosition();
        SetXYFineMode(IsShiftDown(event));
        // Read back from the controls rather than from Shift, because OnMouseDrag compares it with
        // a value obtained the same way.
        m_lastFine = m_x.IsFineMode() || m_y.IsFineMode();
        m_x.BeginCapture();
        m_y.BeginCapture();
    }
    GUI::CMouseTarget::OnLeftButtonDown(event);
}

void CScratchPadMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    // An Option-click never sets m_dragging, so its release ends no capture here.
    if (m_dragging) {
        m_dragging = false;
        m_x.EndCapture();
        m_y.EndCapture();
    }
    SetXYFineMode(IsShiftDown(event));
    GUI::CMouseTarget::OnLeftButtonUp(event);
}

void CScratchPadMouseControl::OnLeftDoubleClick(const GUI::IMouseEvent& event)
{
    if (m_fineEditEnabled)
        m_dialog.Open(m_widget, m_z, event.GetPosition());
    GUI::CMouseTarget::OnLeftDoubleClick(event);
}

void CScratchPadMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    // These captures stay open until OnRightButtonUp, so the reset belongs to one edit that lasts
    // as long as the button is held.
    for (Controls::IParamControl* axis : {&m_x, &m_y, &m_z}) {
        axis->BeginCapture();
        axis->ResetToDefault();
    }
    GUI::CMouseTarget::OnRightButtonDown(event);
}

void CScratchPadMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    for (Controls::IParamControl* axis : {&m_x, &m_y, &m_z})
        axis->EndCapture();
    GUI::CMouseTarget::OnRightButtonUp(event);
}

void CScratchPadMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    if (m_dragging) {
        SetXYFineMode(IsShiftDown(event));
        const bool fine = m_x.IsFineMode() || m_y.IsFineMode();
        // When the fine mode changes during a drag, the start moves to the last point and the
        // current values, so the new scale affects further movement only. Without this, 20 pixels
        // at a range of 40 would shrink from 0.5 to 0.05 under a scale of 0.1, and the value would
        // jump.
        if (fine != m_lastFine) {
            m_startPoint = m_lastPoint;
            m_startX = m_x.GetNormalizedValue();
            m_startY = m_y.GetNormalizedValue();
        }
        const float sx = fine ? FineScale(m_x) : 1.0f;
        const float sy = fine ? FineScale(m_y) : 1.0f;
        const Core::C2DPoint p = event.GetPosition();
        // From a start of 0.5, 10 pixels to the right at a range of 40 ask for 0.75. A zero range
        // leaves the axis still instead of dividing by zero.
        if (m_xPixelRange != 0.0f)
            m_x.SetNormalizedValue(m_startX + static_cast<float>(p.x - m_startPoint.x) * sx / m_xPixelRange);
        // Screen y grows downward, so the difference is taken the other way round and an upward
        // drag raises the value.
        if (m_yPixelRange != 0.0f)
            m_y.SetNormalizedValue(m_startY + sy * static_cast<float>(m_startPoint.y - p.y) / m_yPixelRange);
        m_lastPoint = p;
        m_lastFine = fine;
    }
    GUI::CMouseTarget::OnMouseDrag(event);
}

void CScratchPadMouseControl::OnMouseWheel(const GUI::IMouseWheelEvent& event)
{
    // A turn of less than a line moves nothing and opens no edit.
    if (event.GetDelta() == 0) {
        GUI::CMouseTarget::OnMouseWheel(event);
        return;
    }
    m_z.BeginCapture();
    m_z.SetFineMode(IsShiftDown(event));
    // The whole delta goes into one change: a delta of 3 asks for three steps inside a single
    // capture.
    const float step = VisiblePositionSteps(m_z, m_zWheelRange, static_cast<float>(event.GetDelta()));
    m_z.SetNormalizedValue(m_z.GetNormalizedValue() + step);
    // Switched off again so that a wheel turn with Shift leaves no fine mode behind on z.
    m_z.SetFineMode(false);
    m_z.EndCapture();
    GUI::CMouseTarget::OnMouseWheel(event);
}

// Leaves z out, since a drag does not move it and the wheel handler sets its mode itself.
void CScratchPadMouseControl::SetXYFineMode(bool fine)
{
    m_x.SetFineMode(fine);
    m_y.SetFineMode(fine);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
