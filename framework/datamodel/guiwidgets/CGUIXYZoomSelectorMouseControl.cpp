/*
 * Turns mouse gestures into zoom and offset values for both axes. A plain left press opens
 * captures on the four view parameters, dragging reshapes the frame, and the release writes the
 * new values before closing the captures. An Option press or a right click writes the defaults
 * instead, also between begin and end. Each handler finally passes its event to the base class.
 */
#include "framework/datamodel/guiwidgets/CGUIXYZoomSelectorMouseControl.h"

#include <algorithm>

#include "framework/datamodel/guiwidgets/CGUIXYZoomSelector.h"
#include "framework/datamodel/guiwidgets/GraphDrawing.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

namespace {

// The rectangle spanned by two corners, with positive width and height.
Core::C2DRectangle Span(Core::C2DPoint a, Core::C2DPoint b)
{
    return Core::C2DRectangle(std::min(a.x, b.x), std::min(a.y, b.y), std::abs(b.x - a.x), std::abs(b.y - a.y));
}

// The offset that centres a selection of the view (zoom z, offset o) in a new view of zoom Z.
float CentredOffset(float z, float o, float centre, float Z)
{
    // p is the selection's centre as a fraction of the full range. With z = 2, o = 0.5, centre =
    // 0.75 and Z = 4, p = 1.25 / 2 = 0.625 and the result is (2.5 - 0.5) / 3 = 0.667. Z must not
    // be 1, which would divide by zero.
    const float p = ((z - 1.0f) * o + centre) / z;
    return (p * Z - 0.5f) / (Z - 1.0f);
}

} // namespace

CGUIXYZoomSelectorMouseControl::CGUIXYZoomSelectorMouseControl(CGUIXYZoomSelector& widget)
    : CMouseCoordinatesMouseControl(nullptr, widget.GetSelectorGraphics(), widget.GetXControl(), widget.GetYControl())
    , m_widget(widget)
{
}

void CGUIXYZoomSelectorMouseControl::BeginViewEdits()
{
    m_widget.GetXZoomControl().BeginCapture();
    m_widget.GetYZoomControl().BeginCapture();
    m_widget.GetXOffsetControl().BeginCapture();
    m_widget.GetYOffsetControl().BeginCapture();
}

void CGUIXYZoomSelectorMouseControl::EndViewEdits()
{
    m_widget.GetXZoomControl().EndCapture();
    m_widget.GetYZoomControl().EndCapture();
    m_widget.GetXOffsetControl().EndCapture();
    m_widget.GetYOffsetControl().EndCapture();
}

void CGUIXYZoomSelectorMouseControl::ResetView()
{
    m_widget.GetXZoomControl().ResetToDefault();
    m_widget.GetYZoomControl().ResetToDefault();
    m_widget.GetXOffsetControl().ResetToDefault();
    m_widget.GetYOffsetControl().ResetToDefault();
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonDown(const GUI::IMouseEvent& event)
{
    // The reset opens and closes its captures at once and leaves m_dragging false, so the release
    // applies no selection.
    if (event.IsModifierDown(0)) {
        BeginViewEdits();
        ResetView();
        EndViewEdits();
    } else {
        m_dragging = true;
        m_start = event.GetPosition();
        m_widget.GetSelectorGraphics().SetSelection(Core::C2DRectangle(m_start, m_start));
        BeginViewEdits();
    }
    CMouseCoordinatesMouseControl::OnLeftButtonDown(event);
}

void CGUIXYZoomSelectorMouseControl::OnMouseDrag(const GUI::IMouseEvent& event)
{
    if (m_dragging)
        m_widget.GetSelectorGraphics().SetSelection(Span(m_start, event.GetPosition()));
    Track(event);
    CMouseCoordinatesMouseControl::OnMouseDrag(event);
}

void CGUIXYZoomSelectorMouseControl::ApplySelection(Core::C2DPoint release)
{
    const Core::C2DSize size = m_widget.GetSelectorGraphics().GetSize();
    // Pixels run from 0 to size - 1; the caller ensures both sizes exceed 1, so these divisors are
    // not zero.
    const double w1 = size.cx - 1, h1 = size.cy - 1;
    const float zx = m_widget.GetXControl().GetZoom(), ox = m_widget.GetXControl().GetOffset();
    const float zy = m_widget.GetYControl().GetZoom(), oy = m_widget.GetYControl().GetOffset();
    // Only where the whole range lies in the current view.
    const double xStart = (1.0 - zx) * ox, yStart = (1.0 - zy) * (1.0 - oy);
    // At zoom 0.5 and offset 0.5 the range covers 0.25 to 0.75 of the view, so with w1 = 100 the
    // release is held to pixels 25 to 75. The y start uses 1 - oy because pixels grow downwards.
    release.x = std::max(release.x, NearestPixel(w1 * xStart));
    release.x = std::min(release.x, NearestPixel(w1 * (xStart + zx)));
    release.y = std::max(release.y, NearestPixel(h1 * yStart));
    release.y = std::min(release.y, NearestPixel(h1 * (yStart + zy)));
    const Core::C2DRectangle r = Span(m_start, release);
    m_widget.GetSelectorGraphics().SetSelection(r);
    const float left = float(r.x), right = float(r.x + r.cx), top = float(r.y), bottom = float(r.y + r.cy);
    // Selecting 50 of 200 pixels multiplies the zoom by 4. A span of one pixel or less keeps the
    // factor at 1, so a plain click in a zoomed view only recentres it.
    const float fx = right - left > 1.0f ? float(size.cx) / (right - left) : 1.0f;
    const float fy = bottom - top > 1.0f ? float(size.cy) / (bottom - top) : 1.0f;
    Controls::IParam& xZoom = m_widget.GetXZoomControl().GetParam();
    Controls::IParam& yZoom = m_widget.GetYZoomControl().GetParam();
    xZoom.SetValue(zx * fx);
    yZoom.SetValue(zy * fy);
    // Read back so that the offsets match the zoom the parameter actually holds.
    const float Zx = xZoom.GetValue(), Zy = yZoom.GetValue();
    if (Zx != 1.0f) {
        const float cx = ((left + right) / 2.0f) / float(w1);
        m_widget.GetXOffsetControl().GetParam().SetValue(CentredOffset(zx, ox, cx, Zx));
    }
    if (Zy != 1.0f) {
        // Flipped to grow upwards: top 20 and bottom 40 with h1 = 100 give 0.7.
        const float cy = 1.0f - ((top + bottom) / 2.0f) / float(h1);
        m_widget.GetYOffsetControl().GetParam().SetValue(CentredOffset(zy, oy, cy, Zy));
    }
}

void CGUIXYZoomSelectorMouseControl::OnLeftButtonUp(const GUI::IMouseEvent& event)
{
    if (m_dragging) {
        m_dragging = false;
        const Core::C2DSize size = m_widget.GetSelectorGraphics().GetSize();
        // Too small a pad skips the selection, but the captures opened by the press are still
        // closed.
        if (size.cx > 1 && size.cy > 1)
            ApplySelection(event.GetPosition());
        EndViewEdits();
        const Core::C2DPoint p = event.GetPosition();
        m_widget.GetSelectorGraphics().SetSelection(Core::C2DRectangle(p.x, p.y, 0, 0));
    }
    CMouseCoordinatesMouseControl::OnLeftButtonUp(event);
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonDown(const GUI::IMouseEvent& event)
{
    BeginViewEdits();
    CMouseCoordinatesMouseControl::OnRightButtonDown(event);
}

void CGUIXYZoomSelectorMouseControl::OnRightButtonUp(const GUI::IMouseEvent& event)
{
    // Resetting before the captures end keeps the four writes inside the gesture begun by the
    // press.
    ResetView();
    EndViewEdits();
    CMouseCoordinatesMouseControl::OnRightButtonUp(event);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
