/*
 * Samples a curve through its viewer and paints it as a line or as bars. Draw settles the number
 * of samples and their distance in pixels, then hands both to DrawCurve or DrawBars, which collect
 * all coordinates, check the work of the long strokes and only then paint. HitTest computes the
 * curve's row again from the current size, without using anything kept from the last Draw. Viewer
 * updates redraw, while zoom and size changes are passed on as the extra pixels event.
 */
#include "framework/datamodel/guiwidgets/CCurveGraphics.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <utility>
#include <vector>

#include "framework/datamodel/guiwidgets/GraphDrawing.h"
#include "framework/graphics/IDrawSurface.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

using Core::C2DFloatPoint;
using Core::C2DPoint;

CCurveGraphics::CCurveGraphics(Controls::ICurveViewer& viewer)
    : m_viewer(viewer), m_zoomListener(this, &CCurveGraphics::OnZoom), m_updateListener(this, &CCurveGraphics::OnUpdate)
{
    m_viewer.GetZoomChangedEvents().AddListener(&m_zoomListener);
    // The extra pixels depend on the zoom and on the size, so one listener serves both events.
    GetSizeEventProvider().AddListener(&m_zoomListener);
    m_viewer.GetUpdateEvents().AddListener(&m_updateListener);
}

CCurveGraphics::~CCurveGraphics()
{
    // The listeners are members and the viewer outlives this object, so they must be taken off its
    // lists here.
    m_viewer.GetZoomChangedEvents().RemoveListener(&m_zoomListener);
    GetSizeEventProvider().RemoveListener(&m_zoomListener);
    m_viewer.GetUpdateEvents().RemoveListener(&m_updateListener);
}

float CCurveGraphics::Position(float x) const
{
    return m_viewer.GetCurvePosition(x, m_clamp);
}

void CCurveGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    const int32_t w = m_size.cx, h = m_size.cy;
    // One pixel across leaves no room for a position (it would divide by 0).
    if (w <= 1 || h <= 1 || !AcceptSampleCount(double(std::max(w, h)), "curve graph", kMaxGraphExtent))
        return;
    const bool vertical = m_viewer.IsVertical();
    // Distance between samples in pixels: a rate of 2 gives 0.5. A rate of 0 gives 0, which the
    // check before painting rejects unless a position count replaces it.
    float sh = m_sampleRate == 0.0f ? 0.0f : 1.0f / m_sampleRate;
    float sv = sh;
    float count = m_viewer.GetXConfig().GetVisiblePositionsCount();
    // Price of one sample: its stroke plus evaluating the curve. TakeSamples gets it so that a
    // costly curve counts for more.
    const int64_t cost = kStrokeWork + EvaluationWork(m_viewer.GetCurve().GetValue());
    int n;
    if (count == -1.0f) {
        // Continuous axis: 200 pixels at a rate of 0.5 give 100 samples, 2 pixels apart.
        double wanted = double(vertical ? h : w) * double(m_sampleRate);
        if (!TakeSamples(wanted, "curve graph", cost))
            return;
        n = NearestPixel(wanted);
    } else {
        // Two positions are the least, since the distance divides by n - 1. The negated comparison
        // turns away NaN as well.
        if (!(count >= 2.0f) || !TakeSamples(count, "curve graph", cost))
            return;
        n = int(count);
        // The positions span the drawer from edge to edge: 5 of them over 101 pixels lie 100 / 4 =
        // 25 apart.
        sh = float(w - 1) / float(n - 1);
        sv = float(h - 1) / float(n - 1);
    }
    // Also stops negative and NaN distances, with which the sampling loops would not advance along
    // the axis.
    if (!(sh > 0.0f) || !(sv > 0.0f) || n <= 1)
        return;
    surface.SetColor(m_color);
    surface.SetPenStyle(m_penStyle);
    if (m_graphStyle == 1)
        DrawBars(surface, n, vertical ? sv : sh, w, h);
    else
        DrawCurve(surface, n, vertical ? sv : sh, w, h);
}

// Collects n samples, s pixels apart, as fractional or whole points depending on m_antiAlias, and
// joins them. Only the vector of the chosen kind is filled.
void CCurveGraphics::DrawCurve(Graphics::IDrawSurface& surface, int n, float s, int32_t w, int32_t h)
{
    const bool vertical = m_viewer.IsVertical();
    // Along the sampled axis a, across it b (the curve's value).
    const float a1 = float(vertical ? h - 1 : w - 1), b1 = float(vertical ? w - 1 : h - 1);
    // Maps a place along the axis and a curve value to a point. Rows grow downwards, so a
    // horizontal graph flips the value: with h = 101, a value of 0.25 lands on row 100 - 25 = 75.
    // A vertical graph measures it from the left, unflipped.
    auto point = [&](float pos, float v, C2DFloatPoint& fp, C2DPoint& ip) {
        if (vertical) {
            fp = C2DFloatPoint(FinitePixel(v * b1), FinitePixel(pos));
            ip = C2DPoint(NearestPixel(v * b1), NearestPixel(pos));
        } else {
            fp = C2DFloatPoint(FinitePixel(pos), FinitePixel(b1 - v * b1));
            ip = C2DPoint(NearestPixel(pos), int32_t(b1) - NearestPixel(v * b1));
        }
    };
    std::vector<C2DFloatPoint> fpoints;
    std::vector<C2DPoint> ipoints;
    // Room for the closing point too, so adding it copies nothing.
    if (m_antiAlias) {
        fpoints.reserve(size_t(n) + 1);
        fpoints.resize(size_t(n));
    } else {
        ipoints.reserve(size_t(n) + 1);
        ipoints.resize(size_t(n));
    }
    float pos = 0.0f, last = 0.0f;
    C2DFloatPoint fp;
    C2DPoint ip;
    for (int i = 0; i < n; ++i, pos += s) {
        point(pos, Position(pos / a1), fp, ip);
        if (m_antiAlias)
            fpoints[size_t(i)] = fp;
        else
            ipoints[size_t(i)] = ip;
        // Keeps the place of the last sample, as pos has already moved one step past it when the
        // loop ends.
        last = pos;
    }
    // The line always reaches the far edge.
    const bool closing = last < a1;
    if (closing) {
        point(a1, Position(1.0f), fp, ip);
        if (m_antiAlias)
            fpoints.push_back(fp);
        else
            ipoints.push_back(ip);
    }
    const int drawn = n + (closing ? 1 : 0);
    // Asked for the whole line, closing segment included, before anything is painted, so a refusal
    // leaves no partial curve.
    if (!TakeLineWork(m_antiAlias ? PolylineWorkPastStrokes(fpoints.data(), drawn)
                                  : PolylineWorkPastStrokes(ipoints.data(), drawn)))
        return;
    if (m_antiAlias)
        surface.DrawPolyline(fpoints.data(), n);
    else
        surface.DrawPolyline(ipoints.data(), n);
    // The polyline covers the n samples; this adds the last segment. fp and ip still hold the
    // closing point.
    if (closing) {
        if (m_antiAlias)
            surface.DrawLine(fpoints[size_t(n - 1)], fp);
        else
            surface.DrawLine(ipoints[size_t(n - 1)], ip);
    }
}

void CCurveGraphics::DrawBars(Graphics::IDrawSurface& surface, int n, float s, int32_t w, int32_t h)
{
    // The bars stand on the y parameter's default, not on the bottom edge, so they can reach to
    // either side of it.
    const float d = m_viewer.GetYConfig().GetNormalizedDefault(false);
    const float w1 = float(w - 1), h1 = float(h - 1);
    const bool vertical = m_viewer.IsVertical();
    // Each bar's place along the sampled axis and its end across it, from the base line at base; doubles
    // hold both the fractional and the whole pixels exactly.
    std::vector<std::pair<double, double>> bars;
    bars.reserve(size_t(n));
    double base;
    if (!vertical) {
        if (m_antiAlias) {
            base = FinitePixel(h1 - d * h1);
            float x = 0.0f;
            for (int i = 0; i < n; ++i, x += s)
                bars.emplace_back(x, FinitePixel(h1 - Position(x / w1) * h1));
        } else {
            const double bt = std::trunc(double(d) * double(h1));
            base = (h - 1) - (std::isnan(bt) ? 0 : NearestPixel(bt));
            for (float pos = 0.0f; pos < float(w); pos += s) {
                // The curve is read at the whole pixel where the bar stands, not at pos, so the
                // height matches the painted column.
                const int32_t x = NearestPixel(pos);
                bars.emplace_back(x, (h - 1) - NearestPixel(Position(float(x) / w1) * h1));
            }
        }
    } else if (m_antiAlias) {
        base = FinitePixel(d * w1);
        float y = 0.0f;
        for (int i = 0; i < n; ++i, y += s)
            bars.emplace_back(y, FinitePixel(Position(y / h1) * w1));
    } else {
        base = NearestPixel(d * w1);
        float pos = 0.0f;
        for (int i = 0; i < n; ++i, pos += s) {
            const int32_t y = NearestPixel(pos);
            bars.emplace_back(y, NearestPixel(Position(float(y) / h1) * w1));
        }
    }
    // Adds up the lengths of all bars first, so that either all of them are painted or none.
    int64_t work = 0;
    for (const auto& bar : bars)
        work += WorkPastStroke(bar.second - base);
    if (!TakeLineWork(work))
        return;
    for (const auto& bar : bars) {
        if (m_antiAlias) {
            const float at = float(bar.first), end = float(bar.second), b = float(base);
            const C2DFloatPoint tip = vertical ? C2DFloatPoint(end, at) : C2DFloatPoint(at, end);
            // A bar shorter than a pixel becomes a point at its tip, so a value at the default
            // still leaves a mark.
            if (std::fabs(end - b) >= 1.0f)
                surface.DrawLine(tip, vertical ? C2DFloatPoint(b, at) : C2DFloatPoint(at, b));
            else
                surface.DrawPoint(tip);
        } else {
            const int32_t at = int32_t(bar.first), end = int32_t(bar.second), b = int32_t(base);
            // Same rule in whole pixels: a bar of no length is a single point.
            if (end == b)
                surface.DrawPoint(vertical ? C2DPoint(b, at) : C2DPoint(at, end));
            else if (vertical)
                surface.DrawLine(C2DPoint(b, at), C2DPoint(end, at));
            else
                surface.DrawLine(C2DPoint(at, end), C2DPoint(at, b));
        }
    }
}

bool CCurveGraphics::HitTest(const Core::C2DPoint& point) const
{
    const int32_t w = m_size.cx, h = m_size.cy;
    if (w <= 1 || h <= 1 || std::max(w, h) > kMaxGraphExtent)
        return false;
    const float h1 = float(h - 1);
    // Row of the curve at the point's x, with value 1 on row 0 and value 0 on row h - 1.
    const int32_t c = NearestPixel((1.0f - Position(float(point.x) / float(w - 1))) * h1);
    // Computed in 64 bits, as c may be near the end of the 32-bit range. With c = 50, rows 48 to
    // 51 hit.
    if (m_graphStyle != 1)
        return int64_t(c) - 2 <= point.y && point.y < int64_t(c) + 2;
    const int32_t b = NearestPixel((1.0f - m_viewer.GetYConfig().GetNormalizedDefault(false)) * h1);
    // The bar fills the rows between the curve and the base line. With b = 60, c = 20 hits rows 20
    // to 59 and c = 80 hits rows 60 to 80.
    return point.y < b ? point.y >= c : point.y <= c;
}

void CCurveGraphics::SetColor(const Graphics::CColor& color)
{
    if (StoreChanged(m_color, color))
        Redraw();
}

void CCurveGraphics::SetPenStyle(int32_t style)
{
    if (StoreChanged(m_penStyle, style))
        Redraw();
}

void CCurveGraphics::SetGraphStyle(int32_t style)
{
    if (StoreChanged(m_graphStyle, style))
        Redraw();
}

void CCurveGraphics::SetAntiAlias(bool antiAlias)
{
    if (StoreChanged(m_antiAlias, antiAlias))
        Redraw();
}

// Matters for a continuous x axis only; with a position count, Draw takes the distance from the
// count instead.
void CCurveGraphics::SetSampleRate(float rate)
{
    if (StoreChanged(m_sampleRate, rate))
        Redraw();
}

float CCurveGraphics::GetXExtraPixels() const
{
    // A zoom of 1 fits exactly and gives 0; a zoom of 1.5 on 200 pixels gives 100.
    return (m_viewer.GetXConfig().GetZoom() - 1.0f) * float(m_size.cx);
}

float CCurveGraphics::GetYExtraPixels() const
{
    return (m_viewer.GetYConfig().GetZoom() - 1.0f) * float(m_size.cy);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
