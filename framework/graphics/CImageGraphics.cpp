/*
 * Draws a single picture, held in slot 0 of a one-slot catalog, in one of three ways. Draw takes
 * the bounds of the update region, or the whole drawer without one, then tiles, stretches or
 * copies. Stretching asks UpdateStretchedBitmap for a scaled copy and scales directly when it gets
 * none. A mode other than tiled or stretched is drawn as normal.
 */
#include "framework/graphics/CImageGraphics.h"

#include <memory>

#include "framework/graphics/IDrawSurface.h"
#include "framework/graphics/ISimple2DRegion.h"

namespace Morvik {
namespace Graphics {

CImageGraphics::CImageGraphics() : m_catalog(1), m_drawMode(kNormal)
{
}

Core::C2DSize CImageGraphics::GetImageSize() const
{
    return m_catalog.GetImageSize(0);
}

void CImageGraphics::SetImage(ISharedImage& image, ISharedBitmap* mask)
{
    m_catalog.SetImage(0, image, mask);
}

void CImageGraphics::SetAlphaImage(ISharedImage& image, ISharedBitmap* mask, uint8_t alpha)
{
    m_catalog.SetAlphaImage(0, image, mask, alpha);
}

void CImageGraphics::SetDrawMode(int mode)
{
    if (mode == m_drawMode)
        return;
    m_drawMode = mode;
    Redraw();
}

void CImageGraphics::SizeToImage()
{
    SetSize(GetImageSize());
}

void CImageGraphics::Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion)
{
    const Core::C2DRectangle R
        = updateRegion ? updateRegion->GetBounds() : Core::C2DRectangle(Core::C2DPoint(), m_size);
    if (m_drawMode == kTiled) {
        // The copies line up with the drawer's origin, wherever the region starts.
        m_catalog.DrawTiled(0, surface, R, Core::C2DPoint());
        return;
    }
    if (m_drawMode == kStretched) {
        ISharedImage* picture = m_catalog.GetImage(0);
        if (!picture)
            return;
        IBitmap* cache = UpdateStretchedBitmap();
        if (!cache) {
            // Only the region, as the cache would give it.
            surface.SaveState();
            surface.ClipToRect(R);
            // The target is the drawer's full size, not R, so the scale stays the same whichever
            // part is repainted. The clip limits the output and the restored state removes it.
            CScaledPicture::DrawScaled(*picture, surface, GetSize());
            surface.RestoreState();
            return;
        }
        // The copy already has the drawer's size, so one point serves as source and destination: a
        // region at (10, 20) is read from (10, 20) of the bitmap.
        const Core::C2DPoint origin(R.x, R.y);
        const Core::C2DSize size(R.cx, R.cy);
        if (m_catalog.IsTransparent(0))
            surface.DrawBitmapAlpha(*cache, origin, origin, size, 255);
        else
            surface.DrawBitmap(*cache, origin, origin, size);
        return;
    }
    m_catalog.Draw(0, surface, R, Core::C2DPoint(R.x, R.y));
}

IBitmap* CImageGraphics::UpdateStretchedBitmap()
{
    ISharedImage* picture = m_catalog.GetImage(0);
    if (!picture) {
        m_scaled.reset();
        return nullptr;
    }
    // Checked on each call, so SetImage and a resize need not drop the old copy; the next draw
    // replaces it.
    if (!m_scaled || !m_scaled->Shows(*picture, GetSize()))
        m_scaled = CScaledPicture::Of(*picture, GetSize());
    return m_scaled ? m_scaled->Get() : nullptr;
}

bool CImageGraphics::HitTest(const Core::C2DPoint& point) const
{
    if (m_drawMode == kTiled) {
        const Core::C2DSize tile = GetImageSize();
        if (tile.cx <= 0 || tile.cy <= 0)
            return false;
        // Folds the point into the first tile, matching the origin used by Draw: with 32x32 tiles,
        // (70, 25) tests (6, 25).
        return m_catalog.HitTest(0, Core::C2DPoint(point.x % tile.cx, point.y % tile.cy), 0.2f, Core::C2DPoint());
    }
    // The whole stretched area counts as hit; the mask is not consulted.
    if (m_drawMode == kStretched)
        return true;
    return m_catalog.HitTest(0, point, 0.2f, Core::C2DPoint());
}

bool CImageGraphics::IsTransparent() const
{
    return m_catalog.IsTransparent(0);
}

} // namespace Graphics
} // namespace Morvik
