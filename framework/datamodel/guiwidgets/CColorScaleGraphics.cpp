/*
 * Paints a colour bar by filling a bitmap one pixel thick and stretching it across the drawer.
 * Each Draw takes the number of samples from the configuration or the bar's length, turns each
 * sample's normalized place into a value and then a gradient colour, and spreads the samples if
 * they are fewer than the pixels. A change of the configuration, a colour or the direction asks
 * for a redraw.
 */
#include "framework/datamodel/guiwidgets/CColorScaleGraphics.h"

#include <algorithm>
#include <cmath>

#include "framework/datamodel/IConstParamInfo.h"
#include "framework/datamodel/guiwidgets/GraphDrawing.h"
#include "framework/graphics/IDrawSurface.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

CColorScaleGraphics::CColorScaleGraphics(Controls::IParamViewerConfig& config)
    : m_invalidate(this, &CColorScaleGraphics::OnConfigChanged), m_config(&config), m_bitmap(Core::C2DSize(0, 0), 32)
{
    m_config->GetConfigChangedEvents().AddListener(&m_invalidate);
}

CColorScaleGraphics::~CColorScaleGraphics()
{
    // The listener is a member, so it has to leave the configuration's list before it is
    // destroyed.
    m_config->GetConfigChangedEvents().RemoveListener(&m_invalidate);
}

void CColorScaleGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    const Core::C2DRectangle destination(0, 0, m_size.cx, m_size.cy);
    surface.ClipToRect(destination);
    double wanted = m_vertical ? m_size.cy : m_size.cx;
    const float count = m_config->GetVisiblePositionsCount();
    // A count of -1 keeps one sample per pixel; another count is rounded and gives one sample per
    // position.
    if (count != -1.0f)
        wanted = std::trunc(double(count) + 0.5);
    if (!TakeSamples(wanted, "colour scale"))
        return;
    const int32_t n = int32_t(wanted);
    const int32_t extent = m_vertical ? m_size.cy : m_size.cx;
    // Pixels shown along the bar: one band per position is spread over the bar.
    int32_t shown = n;
    if (n >= 2) {
        // Long enough for the samples and for the whole bar, because the spreading below widens
        // them within the same bitmap.
        const Core::C2DSize needed
            = m_vertical ? Core::C2DSize(1, std::max(n, m_size.cy)) : Core::C2DSize(std::max(n, m_size.cx), 1);
        if (!ReserveBitmap(m_bitmap, needed, "colour scale"))
            return;
        const Core::C2DSize size = m_bitmap.GetSize();
        uint32_t* pixels = reinterpret_cast<uint32_t*>(m_bitmap.GetData());
        const Objects::IConstParamInfo& info = m_config->GetParamInfo();
        const float min = info.GetMin(), max = info.GetMax();
        const float step = 1.0f / float(n - 1);
        // Row 0 is the top, so a vertical bar starts at the high end and walks down. With n = 5
        // the step is 0.25 and p runs 1, 0.75, 0.5, 0.25, 0.
        float p = m_vertical ? 1.0f : 0.0f;
        for (int32_t i = 0; i < n; ++i) {
            const float value = m_config->NormalizedToValue(p);
            // An empty range would divide by 0, so the plain difference is used for it.
            const float t = max == min ? value - min : (value - min) / (max - min);
            uint8_t rgb[3];
            m_gradient.GetColorBytes(t, rgb);
            // Alpha is in the top byte, always opaque, then red, green and blue: (255, 128, 0)
            // gives 0xFFFF8000.
            const uint32_t word = (255u << 24) | (uint32_t(rgb[0]) << 16) | (uint32_t(rgb[1]) << 8) | rgb[2];
            // Going down one row skips the bitmap's actual width, read after the reservation, not
            // the requested width of 1.
            pixels[m_vertical ? size_t(i) * size_t(size.cx) : size_t(i)] = word;
            p = m_vertical ? p - step : p + step;
        }
        if (n < extent) {
            if (m_vertical)
                SpreadRows(pixels, size.cx, 1, n, extent);
            else
                SpreadColumns(pixels, size.cx, 1, n, extent);
            shown = extent;
        }
    }
    if (n < 1 || m_bitmap.GetSize().cx <= 0)
        return;
    // Covers just the pixels filled above, as the bitmap can be longer. More samples than pixels
    // are shrunk by the stretch.
    const Core::C2DRectangle source
        = m_vertical ? Core::C2DRectangle(0, 0, 1, shown) : Core::C2DRectangle(0, 0, shown, 1);
    surface.DrawBitmapStretched(m_bitmap, source, destination);
}

void CColorScaleGraphics::SetLowColor(uint8_t r, uint8_t g, uint8_t b)
{
    m_gradient.SetLowColor(r, g, b);
    Redraw();
}

void CColorScaleGraphics::SetHighColor(uint8_t r, uint8_t g, uint8_t b)
{
    m_gradient.SetHighColor(r, g, b);
    Redraw();
}

void CColorScaleGraphics::SetVertical(bool vertical)
{
    if (vertical == m_vertical)
        return;
    m_vertical = vertical;
    Redraw();
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
