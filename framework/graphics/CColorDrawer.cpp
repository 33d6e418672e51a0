/*
 * Paints one solid colour and asks for a redraw only when SetColor brings a different one.
 */
#include "framework/graphics/CColorDrawer.h"

#include "framework/graphics/IDrawSurface.h"
#include "framework/graphics/ISimple2DRegion.h"

namespace Morvik {
namespace Graphics {

CColorDrawer::CColorDrawer(const CColor& color, bool hitTestable) : m_color(color), m_hitTestable(hitTestable)
{
}

void CColorDrawer::SetColor(const CColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Redraw();
}

void CColorDrawer::Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion)
{
    // A region is filled as its bounding box, so gaps between its parts are painted too.
    const Core::C2DRectangle target
        = updateRegion ? updateRegion->GetBounds() : Core::C2DRectangle(Core::C2DPoint(), m_size);
    surface.SetFillColor(m_color);
    surface.FillRect(target);
}

bool CColorDrawer::HitTest(const Core::C2DPoint&) const
{
    return m_hitTestable;
}

bool CColorDrawer::IsTransparent() const
{
    // The fill is opaque, so nothing behind it shows through.
    return false;
}

} // namespace Graphics
} // namespace Morvik
