/*
 * Plots one curve against another by sampling both at shared positions from 0 to 1. Draw first
 * takes the sampling work from the frame's budget, then fills one point buffer, float when
 * anti-aliased and integer otherwise, and outputs it as dots or a polyline. Setters redraw only on
 * a change, and zoom or size changes are passed on as the extra pixels event.
 */
#include "framework/datamodel/guiwidgets/CXYCurvesGraphics.h"

#include <algorithm>
#include <vector>

#include "framework/datamodel/guiwidgets/GraphDrawing.h"
#include "framework/graphics/IDrawSurface.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CXYCurvesGraphics::CXYCurvesGraphics(Controls::ICurveViewer& x, Controls::ICurveViewer& y)
    : m_x(x)
    , m_y(y)
    , m_zoomListener(this, &CXYCurvesGraphics::OnZoom)
    , m_updateListener(this, &CXYCurvesGraphics::OnUpdate)
{
    for (Controls::ICurveViewer* viewer : {&m_x, &m_y}) {
        viewer->GetZoomChangedEvents().AddListener(&m_zoomListener);
        viewer->GetUpdateEvents().AddListener(&m_updateListener);
    }
    // The extra pixels depend on the size as well as the zoom, so both share one listener.
    GetSizeEventProvider().AddListener(&m_zoomListener);
}

CXYCurvesGraphics::~CXYCurvesGraphics()
{
    for (Controls::ICurveViewer* viewer : {&m_x, &m_y}) {
        viewer->GetZoomChangedEvents().RemoveListener(&m_zoomListener);
        viewer->GetUpdateEvents().RemoveListener(&m_updateListener);
    }
    GetSizeEventProvider().RemoveListener(&m_zoomListener);
}

void CXYCurvesGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    const int32_t n = m_positionsCount;
    // The cost of one sample: a stroke plus one evaluation of each curve.
    const int64_t cost
        = kStrokeWork + EvaluationWork(m_x.GetCurve().GetValue()) + EvaluationWork(m_y.GetCurve().GetValue());
    // The count is tested first, so a plot of one sample or fewer takes nothing from the budget;
    // from here on n - 1 is at least 1.
    if (n <= 1 || !TakeSamples(n, "XY curves graph", cost)
        || !AcceptSampleCount(double(std::max(m_size.cx, m_size.cy)), "XY curves graph", kMaxGraphExtent))
        return;
    surface.SaveState();
    surface.SetColor(m_color);
    surface.SetPenStyle(m_penStyle);
    const float w1 = float(m_size.cx - 1), h1 = float(m_size.cy - 1);
    // Five samples give a step of 0.25 and positions 0, 0.25, 0.5, 0.75 and 1.
    const float step = 1.0f / float(n - 1);
    std::vector<Core::C2DFloatPoint> fpoints;
    std::vector<Core::C2DPoint> ipoints;
    if (m_antiAlias)
        fpoints.resize(size_t(n));
    else
        ipoints.resize(size_t(n));
    float t = 0.0f;
    for (int32_t k = 0; k < n; ++k, t += step) {
        const float a = m_x.GetCurvePosition(t, m_clamp), b = m_y.GetCurvePosition(t, m_clamp);
        if (m_antiAlias)
            fpoints[size_t(k)] = Core::C2DFloatPoint(FinitePixel(a * w1), FinitePixel(h1 - b * h1));
        else
            ipoints[size_t(k)] = Core::C2DPoint(NearestPixel(a * w1), (m_size.cy - 1) - NearestPixel(b * h1));
    }
    if (m_graphStyle == eCurve) {
        // Segment lengths are known only now, so long lines pay here for what exceeds the stroke
        // already charged; dots have no segments and skip this.
        if (!TakeLineWork(m_antiAlias ? PolylineWorkPastStrokes(fpoints.data(), n)
                                      : PolylineWorkPastStrokes(ipoints.data(), n))) {
            // This early exit must still balance SaveState.
            surface.RestoreState();
            return;
        }
        if (m_antiAlias)
            surface.DrawPolyline(fpoints.data(), n);
        else
            surface.DrawPolyline(ipoints.data(), n);
    } else {
        if (m_antiAlias)
            surface.DrawPoints(fpoints.data(), n);
        else
            surface.DrawPoints(ipoints.data(), n);
    }
    surface.RestoreState();
}

void CXYCurvesGraphics::SetColor(const Graphics::CColor& color)
{
    if (StoreChanged(m_color, color))
        Redraw();
}

void CXYCurvesGraphics::SetPenStyle(int32_t style)
{
    if (StoreChanged(m_penStyle, style))
        Redraw();
}

void CXYCurvesGraphics::SetGraphStyle(EGraphStyle style)
{
    if (StoreChanged(m_graphStyle, style))
        Redraw();
}

void CXYCurvesGraphics::SetAntiAlias(bool antiAlias)
{
    if (StoreChanged(m_antiAlias, antiAlias))
        Redraw();
}

void CXYCurvesGraphics::SetPositionsCount(int32_t count)
{
    if (StoreChanged(m_positionsCount, count))
        Redraw();
}

float CXYCurvesGraphics::GetXExtraPixels() const
{
    // The x curve's values run across, so its value axis zoom scales the width: zoom 1.5 at 200
    // pixels gives 100 extra, zoom 1 gives none.
    return (m_x.GetYConfig().GetZoom() - 1.0f) * float(m_size.cx);
}

float CXYCurvesGraphics::GetYExtraPixels() const
{
    return (m_y.GetYConfig().GetZoom() - 1.0f) * float(m_size.cy);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
