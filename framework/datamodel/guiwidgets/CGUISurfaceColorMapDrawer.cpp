/*
 * Samples a surface through its viewer on a grid, colours the values by a gradient into a bitmap
 * kept between frames and stretches that over the widget. Draw sizes the grid from the axis
 * configs, checks it against the sample limit and the frame's budget, grows the bitmap if needed,
 * fills it and spreads stepped axes into bands. Viewer updates request a redraw, while zoom and
 * size changes are passed on as the extra-pixels event.
 */
#include "framework/datamodel/guiwidgets/CGUISurfaceColorMapDrawer.h"

#include <algorithm>
#include <cmath>

#include "framework/datamodel/guiwidgets/GraphDrawing.h"
#include "framework/graphics/IDrawSurface.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

namespace {

// Whether the axis shows one sample per position.
bool IsStepped(const Controls::IParamViewerConfig& config)
{
    // A count of -1 marks a continuous axis, which is sampled by pixels instead.
    return config.GetVisiblePositionsCount() != -1.0f;
}

// Samples along one axis: the rate's share of the extent, or one per position.
double SampleCount(const Controls::IParamViewerConfig& config, int32_t extent, float rate)
{
    if (IsStepped(config))
        return std::trunc(double(config.GetVisiblePositionsCount()) + 0.5);
    // 301 pixels at rate 0.5 give 150 samples; the fraction is dropped.
    return std::trunc(double(extent) * double(rate));
}

} // namespace

CGUISurfaceColorMapDrawer::CGUISurfaceColorMapDrawer(Controls::ISurfaceViewer& viewer)
    : m_viewer(&viewer)
    , m_bitmap(Core::C2DSize(0, 0), 32)
    , m_extraPixelsRelay(this, &CGUISurfaceColorMapDrawer::OnExtraPixels)
    , m_invalidateRelay(this, &CGUISurfaceColorMapDrawer::OnInvalidate)
{
    // Size and zoom share one relay because the extra pixels are computed from both.
    GetSizeEventProvider().AddListener(&m_extraPixelsRelay);
    m_viewer->GetZoomChangedEvents().AddListener(&m_extraPixelsRelay);
    m_viewer->GetUpdateEvents().AddListener(&m_invalidateRelay);
    m_gradient.SetHighColor(m_high[0], m_high[1], m_high[2]);
    m_gradient.SetLowColor(m_low[0], m_low[1], m_low[2]);
}

CGUISurfaceColorMapDrawer::~CGUISurfaceColorMapDrawer()
{
    // The relays are members, so they must leave the viewer's lists before they are destroyed.
    GetSizeEventProvider().RemoveListener(&m_extraPixelsRelay);
    m_viewer->GetZoomChangedEvents().RemoveListener(&m_extraPixelsRelay);
    m_viewer->GetUpdateEvents().RemoveListener(&m_invalidateRelay);
}

void CGUISurfaceColorMapDrawer::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    const Core::C2DRectangle destination(0, 0, m_size.cx, m_size.cy);
    const double wantedX = SampleCount(m_viewer->GetXConfig(), m_size.cx, m_sampleRate);
    const double wantedY = SampleCount(m_viewer->GetYConfig(), m_size.cy, m_sampleRate);
    // Written with negated comparisons so that a NaN product fails the limit too. A grid with an
    // axis of 1 or less passes, since the sampling loop does not run for it.
    if (!(wantedX * wantedY <= double(kMaxGraphSamples)) && !(wantedX <= 1.0 || wantedY <= 1.0)) {
        AcceptSampleCount(wantedX * wantedY, "surface colour map");
        return;
    }
    // Neither count can be NaN or huge here unless the other is 1 or less.
    const int32_t nx = int32_t(std::min(std::max(wantedX, -1.0), double(kMaxGraphSamples)));
    const int32_t ny = int32_t(std::min(std::max(wantedY, -1.0), double(kMaxGraphSamples)));
    // Every sample is the surface's formula evaluated: the frame pays for them before they are.
    if (nx > 1 && ny > 1
        && !TakeSamples(
            double(nx) * double(ny), "surface colour map", 1 + EvaluationWork(m_viewer->GetSurface().GetValue())))
        return;
    const Core::C2DSize have = m_bitmap.GetSize();
    // The bitmap must hold the widget's size as well as the grid, because bands are spread in
    // place. It only grows: 400x300 for a 500x200 widget becomes 500x300.
    if (have.cx < std::max(nx, m_size.cx) || have.cy < std::max(ny, m_size.cy)) {
        const Core::C2DSize needed(std::max({nx, m_size.cx, have.cx}), std::max({ny, m_size.cy, have.cy}));
        if (!ReserveBitmap(m_bitmap, needed, "surface colour map"))
            return;
    }
    // Rows lie a full bitmap width apart, which may exceed nx after earlier, larger frames.
    const int32_t stride = m_bitmap.GetSize().cx;
    uint32_t* pixels = reinterpret_cast<uint32_t*>(m_bitmap.GetData());
    // The part of the bitmap shown: a stepped axis's bands are spread over the widget.
    int32_t columns = nx, rows = ny;
    if (nx > 1 && ny > 1 && pixels != nullptr) {
        // Dividing by nx - 1 puts samples on both edges: 5 columns step by 0.25 from 0 to 1. The
        // guard above keeps the divisor from being zero.
        const float stepX = 1.0f / float(nx - 1), stepY = 1.0f / float(ny - 1);
        float x = 0.0f;
        for (int32_t i = 0; i < nx; ++i, x += stepX) {
            float y = 0.0f;
            for (int32_t j = 0; j < ny; ++j, y += stepY) {
                uint8_t rgb[3];
                m_gradient.GetColorBytes(m_viewer->GetSurfacePosition(x, y, true), rgb);
                // Row 0 is the top of the bitmap, so y = 0 goes to row ny - 1.
                pixels[size_t(ny - 1 - j) * size_t(stride) + size_t(i)]
                    = (255u << 24) | (uint32_t(rgb[0]) << 16) | (uint32_t(rgb[1]) << 8) | rgb[2];
            }
        }
        // 16 positions on a 400 pixel widget become 400 columns here, so the final stretch no
        // longer scales that axis. Columns go first, as the row pass works on the widened rows.
        if (IsStepped(m_viewer->GetXConfig()) && nx < m_size.cx) {
            SpreadColumns(pixels, stride, ny, nx, m_size.cx);
            columns = m_size.cx;
        }
        if (IsStepped(m_viewer->GetYConfig()) && ny < m_size.cy) {
            SpreadRows(pixels, stride, columns, ny, m_size.cy);
            rows = m_size.cy;
        }
    }
    if (nx <= 0 || ny <= 0 || pixels == nullptr)
        return;
    surface.DrawBitmapStretched(m_bitmap, Core::C2DRectangle(0, 0, columns, rows), destination);
}

void CGUISurfaceColorMapDrawer::SetLowColor(uint8_t r, uint8_t g, uint8_t b)
{
    if (m_low[0] == r && m_low[1] == g && m_low[2] == b)
        return;
    m_low[0] = r, m_low[1] = g, m_low[2] = b;
    m_gradient.SetLowColor(r, g, b);
    m_settingsChanged.Notify();
}

void CGUISurfaceColorMapDrawer::SetHighColor(uint8_t r, uint8_t g, uint8_t b)
{
    if (m_high[0] == r && m_high[1] == g && m_high[2] == b)
        return;
    m_high[0] = r, m_high[1] = g, m_high[2] = b;
    m_gradient.SetHighColor(r, g, b);
    m_settingsChanged.Notify();
}

void CGUISurfaceColorMapDrawer::SetAntiAlias(bool antiAlias)
{
    if (antiAlias == m_antiAlias)
        return;
    m_antiAlias = antiAlias;
    m_settingsChanged.Notify();
}

void CGUISurfaceColorMapDrawer::SetSampleRate(float rate)
{
    // Neither smaller nor larger means equal or NaN, so a NaN rate is ignored.
    if (!(rate < m_sampleRate) && !(rate > m_sampleRate))
        return;
    m_sampleRate = rate;
    m_settingsChanged.Notify();
}

float CGUISurfaceColorMapDrawer::GetXExtraPixels() const
{
    // Zoom 1 gives 0; zoom 2.5 on 400 pixels gives 600.
    return (m_viewer->GetXConfig().GetZoom() - 1.0f) * float(m_size.cx);
}

float CGUISurfaceColorMapDrawer::GetYExtraPixels() const
{
    return (m_viewer->GetYConfig().GetZoom() - 1.0f) * float(m_size.cy);
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
