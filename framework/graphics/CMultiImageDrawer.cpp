/*
 * Shows one picture out of a catalog, chosen by an index that drawing, hit testing and
 * transparency all pass on unchecked by this class. The catalog handles an index outside its
 * slots.
 */
#include "framework/graphics/CMultiImageDrawer.h"

#include <algorithm>

#include "framework/graphics/ISimple2DRegion.h"

namespace Morvik {
namespace Graphics {

CMultiImageDrawer::CMultiImageDrawer() : m_imageIndex(0)
{
}

void CMultiImageDrawer::SetImageIndex(int index)
{
    if (index == m_imageIndex)
        return;
    // Unlike the film strip drawer, this redraws even when both slots hold the same picture.
    m_imageIndex = index;
    Redraw();
}

Core::C2DSize CMultiImageDrawer::GetMaxImageSize() const
{
    return GetLargestImageSize(m_catalog);
}

void CMultiImageDrawer::SizeToLargestImage()
{
    SetSize(GetMaxImageSize());
}

void CMultiImageDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion)
{
    const Core::C2DRectangle R
        = updateRegion ? updateRegion->GetBounds() : Core::C2DRectangle(Core::C2DPoint(), m_size);
    // Source and destination use the same corner, so a partial update repaints the picture in
    // place.
    m_catalog.Draw(m_imageIndex, surface, R, Core::C2DPoint(R.x, R.y));
}

bool CMultiImageDrawer::HitTest(const Core::C2DPoint& point) const
{
    return m_catalog.HitTest(m_imageIndex, point, 0.2f, Core::C2DPoint());
}

bool CMultiImageDrawer::IsTransparent() const
{
    return m_catalog.IsTransparent(m_imageIndex);
}

} // namespace Graphics
} // namespace Morvik
