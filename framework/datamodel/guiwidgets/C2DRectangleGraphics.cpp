/*
 * Draws a single-colour frame along the drawer's current size and requests a redraw only when the
 * colour really changes.
 */
#include "framework/datamodel/guiwidgets/C2DRectangleGraphics.h"

#include "framework/graphics/IDrawSurface.h"

namespace Morvik {
namespace Graphics {

void C2DRectangleGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion*)
{
    Core::C2DRectangle rect(0, 0, m_size.cx, m_size.cy);
    // Skipped only when both sides are zero; 5 x 0 still reaches DrawRect.
    if (rect.cx == 0 && rect.cy == 0)
        return;
    surface.SetColor(m_color);
    surface.SetPenStyle(m_penStyle);
    surface.DrawRect(rect);
}

bool C2DRectangleGraphics::HitTest(const Core::C2DPoint&) const
{
    return false;
}

void C2DRectangleGraphics::SetColor(const CColor& color)
{
    if (color == m_color)
        return;
    m_color = color;
    Redraw();
}

} // namespace Graphics
} // namespace Morvik
