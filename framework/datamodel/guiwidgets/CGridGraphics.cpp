#include "framework/datamodel/guiwidgets/CGridGraphics.h"

#include <algorithm>
#include <cmath>

#include "framework/datamodel/guiwidgets/GraphDrawing.h"
#include "framework/graphics/IDrawSurface.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

using Core::C2DPoint;

namespace {

// Lines one axis may visit in one direction: a far-away default (large
// offsets) must not keep the drawing busy.
const int64_t kMaxSteps = kMaxGraphSamples;

// The graduation count of a configuration: its visible positions, or one per pixel.
float LineCount(const Controls::IParamViewerConfig& config, int32_t extent)
{
    float n = config.GetVisiblePositionsCount();
    return n == -1.0f ? float(extent) : n;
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
    const float ox = m_x.GetNormalizedDefault(false), oy = m_y.GetNormalizedDefault(false);
    // Each line writes the whole height or width: a line a pixel across a large grid costs what a picture does.
    const bool xDrawn = m_xEnabled && nx > 1.0f && std::isfinite(ox)
        && TakeSamples(double(nx) * double(m_xSubdivCount + 1), "grid", LineWork(h));
    const bool yDrawn = m_yEnabled && ny > 1.0f && std::isfinite(oy)
        && TakeSamples(double(ny) * double(m_ySubdivCount + 1), "grid", LineWork(w));
    if (xDrawn)
        DrawVertical(surface, ox, 1.0f / (nx - 1.0f), w, h);
    if (yDrawn)
        DrawHorizontal(surface, oy, 1.0f / (ny - 1.0f), w, h);
    if (m_xEnabled && nx > 0.0f && std::isfinite(ox)) {
        // The vertical origin line lies on top of everything.
        SetPen(surface, m_originColor, m_originPenStyle);
        int32_t x0 = NearestPixel(double(ox) * double(w - 1));
        surface.DrawLine(C2DPoint(x0, 0), C2DPoint(x0, h));
    }
    surface.RestoreState();
}

void CGridGraphics::DrawVertical(Graphics::IDrawSurface& surface, float o, float t, int32_t w, int32_t h)
{
    const int32_t d = m_xSubdivCount > 0 ? m_xSubdivCount : 0;
    const double span = double(w - 1);
    auto sub = [&](int i) { return NearestPixel(double(i) * double(t) / double(d + 1) * span); };
    auto line = [&](int32_t x) { surface.DrawLine(C2DPoint(x, 0), C2DPoint(x, h)); };
    for (int direction : {1, -1}) {
        float p = o;
        int32_t x = 0;
        for (int64_t k = 0; k < kMaxSteps; ++k) {
            p = direction > 0 ? p + t : p - t;
            x = NearestPixel(double(p) * span);
            if (direction > 0 ? x >= w : x < 0)
                break;
            SetPen(surface, m_subdivColor, m_subdivPenStyle);
            for (int i = 1; i <= d; ++i)
                line(x - direction * sub(i));
            SetPen(surface, m_color, m_penStyle);
            line(x);
        }
        if (d > 0) {
            // The subdivisions between the last main line and the edge.
            SetPen(surface, m_subdivColor, m_subdivPenStyle);
            for (int i = 1; i <= d; ++i) {
                int32_t xs = x - direction * sub(i);
                if (direction > 0 ? xs < w : xs >= 0)
                    line(xs);
            }
        }
    }
}

void CGridGraphics::DrawHorizontal(Graphics::IDrawSurface& surface, float o, float t, int32_t w, int32_t h)
{
    const int32_t d = m_ySubdivCount > 0 ? m_ySubdivCount : 0;
    const double span = double(h - 1);
    auto sub = [&](int i) { return NearestPixel(double(i) * double(t) / double(d + 1) * span); };
    auto line = [&](int32_t y) { surface.DrawLine(C2DPoint(0, y), C2DPoint(w, y)); };
    SetPen(surface, m_originColor, m_originPenStyle);
    line((h - 1) - NearestPixel(double(o) * span));
    for (int direction : {1, -1}) {
        float p = o;
        int32_t y = 0;
        for (int64_t k = 0; k < kMaxSteps; ++k) {
            p = direction > 0 ? p + t : p - t;
            y = (h - 1) - NearestPixel(double(p) * span);
            if (direction > 0 ? y < 0 : y >= h)
                break;
            SetPen(surface, m_subdivColor, m_subdivPenStyle);
            for (int i = 1; i <= d; ++i)
                line(y + direction * sub(i));
            SetPen(surface, m_color, m_penStyle);
            line(y);
        }
        if (d > 0) {
            // Below the top edge only when inside; above the bottom the surface clips.
            SetPen(surface, m_subdivColor, m_subdivPenStyle);
            for (int i = 1; i <= d; ++i) {
                int32_t ys = y + direction * sub(i);
                if (direction < 0 || ys >= 0)
                    line(ys);
            }
        }
    }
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
