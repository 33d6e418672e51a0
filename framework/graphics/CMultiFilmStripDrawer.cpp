/*
 * Shows one frame of a strip picture by shifting coordinates. GetFrameOffset finds where the
 * current frame starts in the current strip, and both Draw and HitTest add that offset, so
 * painting and hit testing agree on the frame. The owner fills the public catalog and layout
 * fields directly, which triggers no redraw here.
 */
#include "framework/graphics/CMultiFilmStripDrawer.h"

#include "framework/graphics/ISimple2DRegion.h"

namespace Morvik {
namespace Graphics {

CMultiFilmStripDrawer::CMultiFilmStripDrawer() : m_framesCount(1), m_vertical(1), m_stripIndex(0), m_frameIndex(0)
{
}

int CMultiFilmStripDrawer::GetFramesCount() const
{
    return m_framesCount > 0 ? m_framesCount : 1;
}

void CMultiFilmStripDrawer::SetImageIndex(int strip)
{
    if (strip == m_stripIndex)
        return;
    // Must be compared before m_stripIndex is overwritten, or the new slot would be compared with
    // itself.
    const bool same = m_catalog.IsSameImage(strip, m_stripIndex);
    m_stripIndex = strip;
    if (!same)
        Redraw();
}

void CMultiFilmStripDrawer::SetFrameIndex(int frame)
{
    if (frame == m_frameIndex)
        return;
    m_frameIndex = frame;
    Redraw();
}

Core::C2DSize CMultiFilmStripDrawer::GetMaxImageSize() const
{
    return GetLargestImageSize(m_catalog);
}

void CMultiFilmStripDrawer::SizeToLargestFrame()
{
    Core::C2DSize size = GetMaxImageSize();
    // Only the stacking direction is divided: a largest size of 40x300 with 10 vertical frames
    // gives 40x30.
    if (m_vertical)
        size.cy /= GetFramesCount();
    else
        size.cx /= GetFramesCount();
    SetSize(size);
}

Core::C2DPoint CMultiFilmStripDrawer::GetFrameOffset() const
{
    const Core::C2DSize size = m_catalog.GetImageSize(m_stripIndex);
    const int64_t frames = GetFramesCount();
    // Multiplying before dividing keeps uneven strips from drifting: height 101 with 3 frames puts
    // frame 2 at 202 / 3 = 67, not 2 * 33 = 66. The 64-bit product cannot overflow.
    if (m_vertical)
        return Core::C2DPoint(0, static_cast<int32_t>(int64_t(size.cy) * m_frameIndex / frames));
    return Core::C2DPoint(static_cast<int32_t>(int64_t(size.cx) * m_frameIndex / frames), 0);
}

void CMultiFilmStripDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion)
{
    const Core::C2DRectangle R
        = updateRegion ? updateRegion->GetBounds() : Core::C2DRectangle(Core::C2DPoint(), m_size);
    Core::C2DRectangle source = R;
    source.Offset(GetFrameOffset());
    m_catalog.Draw(m_stripIndex, surface, source, Core::C2DPoint(R.x, R.y));
}

bool CMultiFilmStripDrawer::HitTest(const Core::C2DPoint& point) const
{
    Core::C2DPoint p = point;
    p += GetFrameOffset();
    return m_catalog.HitTest(m_stripIndex, p, 0.2f, Core::C2DPoint());
}

bool CMultiFilmStripDrawer::IsTransparent() const
{
    return m_catalog.IsTransparent(m_stripIndex);
}

} // namespace Graphics
} // namespace Morvik
