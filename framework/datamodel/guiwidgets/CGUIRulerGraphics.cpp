#include "framework/datamodel/guiwidgets/CGUIRulerGraphics.h"

#include <algorithm>
#include <cmath>

#include "framework/datamodel/guiwidgets/CGraduationWalk.h"
#include "framework/datamodel/guiwidgets/GraphDrawing.h"
#include "framework/graphics/IDrawSurface.h"

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

namespace {

// A label corner on the surface's pixel grid: a million pixels off the ruler at most, where the drawing system
// still places text (farther, it wrapped around onto the ruler).
int32_t Clamp(int64_t x)
{
    return int32_t(std::min<int64_t>(std::max<int64_t>(x, -(int64_t(1) << 20)), int64_t(1) << 20));
}

} // namespace

CGUIRulerGraphics::CGUIRulerGraphics(Controls::IParamViewerConfig& config)
    : m_config(config)
    , m_textViewer(m_label)
    , m_textDrawer(m_textViewer)
    , m_configListener(this, &CGUIRulerGraphics::OnConfigChanged)
{
    m_textDrawer.SetTransparent(true);
    m_textDrawer.SetAutoSizeBoth(true);
    m_config.GetConfigChangedEvents().AddListener(&m_configListener);
}

CGUIRulerGraphics::~CGUIRulerGraphics()
{
    m_config.GetConfigChangedEvents().RemoveListener(&m_configListener);
}

void CGUIRulerGraphics::Draw(Graphics::IDrawSurface& surface, const Graphics::ISimple2DRegion*)
{
    // Margins come from skins: the arithmetic runs in 64 bits.
    const int64_t w = m_size.cx, h = m_size.cy, m = m_margin;
    float n = m_config.GetVisiblePositionsCount();
    if (n == -1.0f)
        n = float(w);
    const float p0 = m_config.GetNormalizedDefault(false);
    if (!(n > 1.0f) || !AcceptSampleCount(n, "ruler")
        || !AcceptSampleCount(double(std::max(w, h)), "ruler", kMaxGraphExtent)
        || !AcceptSampleCount(std::fabs(double(m)), "ruler", kMaxGraphExtent) || !std::isfinite(p0))
        return;
    // Labels run from the default both ways over the positions from half a step before the range to half a
    // step past it; those short of it are passed over, however many.
    const float g = 1.0f / (n - 1.0f), low = -g / 2.0f, high = 1.0f + g / 2.0f;
    CGraduationWalk right(p0, g), left(p0, -g);
    int64_t rightCount = 0, leftCount = 0;
    right.FindInside([&](float p) { return p >= low; }, [&](float p) { return !(p <= high); }, rightCount);
    left.FindInside([&](float p) { return p <= high; }, [&](float p) { return !(p >= low); }, leftCount);
    // The frame pays for the labels drawn: the default's and those inside.
    if (!TakeSamples(double(1 + rightCount + leftCount), "ruler", kStrokeWork))
        return;
    m_label.GetParamInfo().CopyFrom(m_config.GetParamInfo());
    const bool vertical = m_orientation != 0;
    Core::C2DPoint previous(0, 0);
    int64_t shift = 0;
    bool first = true;
    auto label = [&](float p) {
        m_label.SetValue(m_config.NormalizedToValue(p));
        if (first)
            m_textViewer.Update();
        const Core::C2DSize text = m_textDrawer.GetSize();
        Core::C2DPoint corner;
        if (vertical) {
            if (first && m_centerText)
                shift = text.cy / 2;
            corner = Core::C2DPoint(
                Clamp(w - 1 - text.cx), Clamp(h - m - NearestPixel(double(p) * double(h - 1 - 2 * m)) - shift));
        } else {
            corner = Core::C2DPoint(
                Clamp(m + NearestPixel(double(p) * double(w - 1 - 2 * m)) - (m_centerText ? text.cx / 2 : 0)), 0);
        }
        first = false;
        surface.Translate(Core::C2DPoint(corner.x - previous.x, corner.y - previous.y));
        previous = corner;
        m_textDrawer.Draw(surface, nullptr);
    };
    label(p0);
    for (int64_t k = 0; k < rightCount; ++k, right.Step())
        label(right.GetPosition());
    for (int64_t k = 0; k < leftCount; ++k, left.Step())
        label(left.GetPosition());
}

void CGUIRulerGraphics::SetOrientation(int32_t orientation)
{
    if (StoreChanged(m_orientation, orientation))
        Redraw();
}

void CGUIRulerGraphics::SetMargin(int32_t margin)
{
    if (StoreChanged(m_margin, margin))
        Redraw();
}

void CGUIRulerGraphics::SetCenterText(bool center)
{
    if (StoreChanged(m_centerText, center))
        Redraw();
}

void CGUIRulerGraphics::SetColor(const Graphics::CColor& color)
{
    if (color == m_textDrawer.GetTextColor())
        return;
    m_textDrawer.SetTextColor(color);
    Redraw();
}

void CGUIRulerGraphics::SetFont(const Graphics::IFont& font)
{
    m_textDrawer.SetFont(font);
    Redraw();
}

void CGUIRulerGraphics::FitHeightToText()
{
    m_textDrawer.UpdateAutoSize();
    const int32_t height = m_textDrawer.GetSize().cy;
    if (height != 0)
        SetSize(Core::C2DSize(m_size.cx, height));
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
