#pragma once

#include <cstdint>

#include "framework/foundation/core/C2DPoint.h"
#include "framework/foundation/core/C2DRectangle.h"
#include "framework/graphics/CColor.h"

namespace Morvik {
namespace Graphics {

class IBitmap;
class IDrawSurface;
class IImage;
class ISharedImage;

// The whole image at the destination.
void DrawImageAt(IImage& image, IDrawSurface& surface, const Core::C2DPoint& destination);
// The whole image at the destination with an opacity.
void DrawImageAtWithAlpha(IImage& image, IDrawSurface& surface, const Core::C2DPoint& destination, uint8_t alpha);
// The part of the image inside source (clipped to the image) at the destination.
void DrawImagePart(
    IImage& image, IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& destination);
// The same with an opacity.
void DrawImagePartWithAlpha(IImage& image, IDrawSurface& surface, const Core::C2DRectangle& source,
    const Core::C2DPoint& destination, uint8_t alpha);
// Fills the area with unscaled copies of the image, one with its top-left
// corner at origin, with a constant opacity (255 opaque), in one operation of
// the surface's context: a small picture tiled over a large area costs the
// area, not its copies. The frame pays for the area inside the clip.
void DrawImageTiled(
    IImage& image, IDrawSurface& surface, const Core::C2DRectangle& area, const Core::C2DPoint& origin, uint8_t alpha);
// Draws the whole image into the bitmap at the destination (nothing without a surface).
void DrawImageIntoBitmap(IImage& image, IBitmap& bitmap, int surfaceArgument, const Core::C2DPoint& destination);
// The colour of a pixel; (0, 0, 0) outside the bitmap or without pixel access.
CColor GetBitmapPixel(IBitmap& bitmap, const Core::C2DPoint& point);
// A new 32-bit bitmap: the colour bitmap premultiplied by the mask's
// luminance, which is also its alpha; null unless both are 32-bit and the
// mask covers the colour bitmap. The caller owns it.
IBitmap* CreateMaskedBitmap(IBitmap& color, IBitmap& mask);
// A new image: the image with the mask's luminance as alpha; owned by the caller.
ISharedImage* CreateMaskedImage(IImage& image, IImage& mask, int surfaceArgument);

} // namespace Graphics
} // namespace Morvik
