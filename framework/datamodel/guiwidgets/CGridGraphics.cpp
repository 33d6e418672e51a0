#include "framework/datamodel/guiwidgets/CGridGraphics.h"

#include <algorithm>
#include <cmath>

#include "framework/datamodel/guiwidgets/CGraduationWalk.h"
#include "framework/datamodel/guiwidgets/GraphDrawing.h"
#include "framework/graphics/IDrawSurface.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

using Core::C2DPoint;

namespace {

// The graduation count of a configuration: its visible positions, or one per pixel.
float LineCount(const Controls::IParamViewerConfig& config, int32_t extent)
{
    float n = config.GetVisiblePositionsCount();
    return n == -1.0f ? float(extent) : n;
}

// The main lines of one direction of an axis that fall inside it: the walk stands at the first of count,
// and leaves is whether it goes on out of the axis after them (where the subdivisions before the next main
// line may still show) rather than stopping inside.
struct SLinesInside
{
    CGraduationWalk walk;
    int64_t count = 0;
    bool leaves = false;
};

// The main lines from o by step (display positions) whose pixels fall inside extent pixels; those short of
// the axis are passed over, however many. An axis of one pixel has no room for a graduation.
SLinesInside LinesInside(float o, float step, int32_t extent)
{
    SLinesInside lines{CGraduationWalk(o, step)};
    if (extent < 2)
        return lines;
    const double span = double(extent - 1);
    const auto pixel = [span](float p) { return NearestPixel(double(p) * span); };
    const bool up = step > 0.0f;
    const auto reached = [&](float p) { return up ? pixel(p) >= 0 : pixel(p) < extent; };
    const auto passed = [&](float p) { return up ? pixel(p) >= extent : pixel(p) < 0; };
    lines.leaves = lines.walk.FindInside(reached, passed, lines.count);
    return lines;
}

} // namespace

CGridGraphics::CGridGraphics(Controls::IParamViewerConfig& x, Controls::IParamViewerConfig& y)
    : m_x(x), m_y(y), m_zoomListener(this, &CGridGraphics::OnZoom), m_configListener(this, &CGridGraphics::OnConfig)
{
    for (Controls::IParamViewerConfig* config : {&m_x, &m_y}) {
        config->GetZoomChangedEvents().AddListener(&m_zoomListener);
        config->GetConfigChangedEvents().AddListener(&m_configListener);
    }
    GetSizeEventProvider().AddListener(&m_zoomListener);
}

CGridGraphics::~CGridGraphics()
{
    for (Controls::IParamViewerConfig* config : {&m_x, &m_y}) {
        config->GetZoomChangedEvents().RemoveListener(&m_zoomListener);
        config->GetConfigChangedEvents().RemoveListener(&m_configListener);
    }
    GetSizeEventProvider().RemoveListener(&m_zoomListener);
}

void CGridGraphics::SetPen(Graphics::IDrawSurface& surface, const Graphics::CColor& color, int32_t style)
{
    surface.SetColor(color);
    surface.SetPenStyle(style);
}

void CGridGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    const int32_t w = m_size.cx, h = m_size.cy;
    if (w < 1 || h < 1 || !AcceptSampleCount(double(std::max(w, h)), "grid", kMaxGraphExtent))
        return;
    surface.SaveState();
    const float nx = LineCount(m_x, w), ny = LineCount(m_y, h);
    // Each line writes the whole height or width: a line a pixel across a large grid costs what a picture does.
    if (m_xEnabled)
        DrawAxis(surface, m_x, nx, w, m_xSubdivCount, LineWork(h), false,
            [&](int32_t x) { surface.DrawLine(C2DPoint(x, 0), C2DPoint(x, h)); });
    // Positions grow upwards; the horizontal origin line lies under the others.
    if (m_yEnabled)
        DrawAxis(surface, m_y, ny, h, m_ySubdivCount, LineWork(w), true,
            [&](int32_t y) { surface.DrawLine(C2DPoint(0, (h - 1) - y), C2DPoint(w, (h - 1) - y)); });
    const float ox = m_x.GetNormalizedDefault(false);
    if (m_xEnabled && nx > 0.0f && std::isfinite(ox)) {
        // The vertical origin line lies on top of everything.
        SetPen(surface, m_originColor, m_originPenStyle);
        int32_t x0 = NearestPixel(double(ox) * double(w - 1));
        surface.DrawLine(C2DPoint(x0, 0), C2DPoint(x0, h));
    }
    surface.RestoreState();
}

template <class TLine>
void CGridGraphics::DrawAxis(Graphics::IDrawSurface& surface, const Controls::IParamViewerConfig& config, float count,
    int32_t extent, int32_t subdivisions, int64_t lineWork, bool originUnder, TLine line)
{
    const float o = config.GetNormalizedDefault(false);
    const int32_t d = subdivisions > 0 ? subdivisions : 0;
    if (!(count > 1.0f) || !std::isfinite(o) || !AcceptSampleCount(double(count) * double(d + 1), "grid"))
        return;
    const float t = 1.0f / (count - 1.0f);
    const SLinesInside ways[2] = {LinesInside(o, t, extent), LinesInside(o, -t, extent)};
    const double span = double(extent - 1);
    const auto pixel = [span](float p) { return NearestPixel(double(p) * span); };
    const auto sub = [&](int i) { return NearestPixel(double(i) * double(t) / double(d + 1) * span); };
    // The lines inside the axis in drawing order: pen(subdivision or not) before each kind's run, line(pixel) for
    // each. Subdivisions lie toward the main line before; those outside the axis are left out.
    const auto walk = [&](auto pen, auto draw) {
        const auto subdivide = [&](int32_t at, int direction) {
            pen(true);
            for (int i = 1; i <= d; ++i) {
                const int32_t s = at - direction * sub(i);
                if (s >= 0 && s < extent)
                    draw(s);
            }
        };
        for (int direction : {1, -1}) {
            SLinesInside way = ways[direction > 0 ? 0 : 1];
            for (int64_t k = 0; k < way.count; ++k, way.walk.Step()) {
                const int32_t at = pixel(way.walk.GetPosition());
                subdivide(at, direction);
                pen(false);
                draw(at);
            }
            // The subdivisions between the last main line and the edge.
            if (way.leaves && d > 0)
                subdivide(pixel(way.walk.GetPosition()), direction);
        }
    };
    // The frame pays for the lines drawn, counted before: count * (d + 1) at most, which the check above bounds.
    int64_t lines = 0;
    walk([](bool) {}, [&lines](int32_t) { ++lines; });
    if (!TakeSamples(double(lines), "grid", lineWork))
        return;
    if (originUnder) {
        SetPen(surface, m_originColor, m_originPenStyle);
        line(pixel(o));
    }
    walk(
        [&](bool subdivision) {
            if (subdivision)
                SetPen(surface, m_subdivColor, m_subdivPenStyle);
            else
                SetPen(surface, m_color, m_penStyle);
        },
        line);
}

void CGridGraphics::SetColor(const Graphics::CColor& color)
{
    if (StoreChanged(m_color, color))
        Redraw();
}

void CGridGraphics::SetPenStyle(int32_t style)
{
    if (StoreChanged(m_penStyle, style))
        Redraw();
}

void CGridGraphics::SetOriginColor(const Graphics::CColor& color)
{
    if (StoreChanged(m_originColor, color))
        Redraw();
}

void CGridGraphics::SetOriginPenStyle(int32_t style)
{
    if (StoreChanged(m_originPenStyle, style))
        Redraw();
}

void CGridGraphics::SetSubdivColor(const Graphics::CColor& color)
{
    if (StoreChanged(m_subdivColor, color))
        Redraw();
}

void CGridGraphics::SetSubdivPenStyle(int32_t style)
{
    if (StoreChanged(m_subdivPenStyle, style))
        Redraw();
}

void CGridGraphics::SetXSubdivCount(int32_t count)
{
    if (StoreChanged(m_xSubdivCount, count))
        Redraw();
}

void CGridGraphics::SetYSubdivCount(int32_t count)
{
    if (StoreChanged(m_ySubdivCount, count))
        Redraw();
}

void CGridGraphics::SetXAxisEnabled(bool enabled)
{
    if (StoreChanged(m_xEnabled, enabled))
        Redraw();
}

void CGridGraphics::SetYAxisEnabled(bool enabled)
{
    if (StoreChanged(m_yEnabled, enabled))
        Redraw();
}

float CGridGraphics::GetXExtraPixels() const
{
    return (m_x.GetZoom() - 1.0f) * float(m_size.cx);
}

float CGridGraphics::GetYExtraPixels() const
{
    return (m_y.GetZoom() - 1.0f) * float(m_size.cy);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
