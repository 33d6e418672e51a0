#pragma once

#include <memory>

#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CImageCatalog.h"
#include "framework/graphics/CScaledPicture.h"

namespace Morvik {
namespace Graphics {

// One picture drawn unscaled, tiled or stretched over the drawer. A stretched
// picture is kept scaled to the drawer's size, a copy shared with the drawers
// of the same picture and size; past what kept bitmaps may hold it is scaled
// each time it is drawn, to the same pixels.
class CImageGraphics : public C2DGraphicsBase
{
public:
    // Draw modes.
    enum
    {
        kNormal = 0,
        kTiled = 1,
        kStretched = 2
    };

    // No picture, normal mode.
    CImageGraphics();

    // The picture's size; (0, 0) without one.
    Core::C2DSize GetImageSize() const;
    // Sets the picture as an opaque element; fires nothing.
    void SetImage(ISharedImage& image, ISharedBitmap* mask);
    // Sets the picture as a blended element; fires nothing.
    void SetAlphaImage(ISharedImage& image, ISharedBitmap* mask, uint8_t alpha);
    // Stores the mode and redraws when it changed.
    void SetDrawMode(int mode);
    // The draw mode.
    int GetDrawMode() const { return m_drawMode; }
    // Sizes the drawer to the picture.
    void SizeToImage();
    // Paints by mode.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion) override;
    // Hit test by mode.
    bool HitTest(const Core::C2DPoint& point) const override;
    // The element's transparency (true without a picture).
    bool IsTransparent() const override;
    // The picture's scaled copy at the drawer's size, made when the size or the picture changed; null when
    // there is no picture, no room to keep it or the frame skipped the scaling.
    IBitmap* UpdateStretchedBitmap();
    // Whether the stretched picture is kept.
    bool HasCache() const { return m_scaled && m_scaled->IsKept(); }

private:
    CImageCatalog m_catalog;
    int m_drawMode;
    std::shared_ptr<CScaledPicture> m_scaled;
};

} // namespace Graphics
} // namespace Morvik
