/*
 * Draws images whole, in part or tiled, and combines a picture with a mask into one that carries
 * alpha. The plain drawing helpers only work out source rectangles and leave the painting to the
 * surface, while tiling works on the surface's native context directly. Masking runs in stages:
 * both images are drawn into 32-bit bitmaps of equal size, their pixels are merged word by word,
 * and the result becomes a new image.
 */
#include "framework/graphics/ImageFunctions.h"

#include <memory>

#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/CFrameDrawBudget.h"
#include "framework/graphics/CSharedImage.h"
#include "framework/graphics/IDrawSurface.h"
#include "framework/graphics/IImage.h"
#include "framework/graphics/IRGBPixelAccess.h"
#include "platform/nativegraphics/NativeTiling.h"

namespace Morvik {
namespace Graphics {

void DrawImageAt(IImage& image, IDrawSurface& surface, const Core::C2DPoint& destination)
{
    surface.DrawImage(image, Core::C2DPoint(), destination, image.GetSize());
}

void DrawImageAtWithAlpha(IImage& image, IDrawSurface& surface, const Core::C2DPoint& destination, uint8_t alpha)
{
    surface.DrawImageAlpha(image, Core::C2DPoint(), destination, image.GetSize(), alpha);
}

void DrawImagePart(
    IImage& image, IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& destination)
{
    // Clipping the source does not move the destination: for a 10x10 image, a source at (-2, 0)
    // sized 6x4 becomes (0, 0) sized 4x4, still drawn at destination.
    const Core::C2DRectangle r = Core::C2DRectangle(Core::C2DPoint(), image.GetSize()).Intersection(source);
    surface.DrawImage(image, Core::C2DPoint(r.x, r.y), destination, Core::C2DSize(r.cx, r.cy));
}

void DrawImagePartWithAlpha(IImage& image, IDrawSurface& surface, const Core::C2DRectangle& source,
    const Core::C2DPoint& destination, uint8_t alpha)
{
    const Core::C2DRectangle r = Core::C2DRectangle(Core::C2DPoint(), image.GetSize()).Intersection(source);
    surface.DrawImageAlpha(image, Core::C2DPoint(r.x, r.y), destination, Core::C2DSize(r.cx, r.cy), alpha);
}

void DrawImageTiled(
    IImage& image, IDrawSurface& surface, const Core::C2DRectangle& area, const Core::C2DPoint& origin, uint8_t alpha)
{
    NativeContextRef context = surface.GetNativeHandle();
    NativeImageRef native = image.GetNativeHandle();
    const Core::C2DSize size = image.GetSize();
    if (!context || !native || size.cx <= 0 || size.cy <= 0 || area.cx <= 0 || area.cy <= 0)
        return;
    const Core::C2DRectangle shown = area.Intersection(surface.GetClipBox());
    // Charged before SaveState, so a refusal leaves nothing to restore. The product is taken in 64
    // bits because two large sides can overflow 32.
    if (!CFrameDrawBudget::TakePixels(shown.cx > 0 && shown.cy > 0 ? int64_t(shown.cx) * int64_t(shown.cy) : 0))
        return;
    surface.SaveState();
    surface.ScaleOpacity(alpha);
    surface.ClipToRect(area);
    // A local flip keeps the copies upright in the y-down system.
    NativeContextTranslateCTM(context, 0, double(origin.y) + double(size.cy));
    NativeContextScaleCTM(context, 1, -1);
    // The y here is 0 because the translation already holds the position: with origin.y 10 and
    // height 20, local 0 to 20 lands on 30 down to 10.
    NativeContextDrawTiledImage(context, {double(origin.x), 0.0, double(size.cx), double(size.cy)}, native);
    surface.RestoreState();
}

void DrawImageIntoBitmap(IImage& image, IBitmap& bitmap, int surfaceArgument, const Core::C2DPoint& destination)
{
    std::unique_ptr<IDrawSurface> surface(bitmap.CreateDrawSurface(surfaceArgument));
    if (surface)
        surface->DrawImage(image, Core::C2DPoint(), destination, image.GetSize());
}

CColor GetBitmapPixel(IBitmap& bitmap, const Core::C2DPoint& point)
{
    const Core::C2DSize size = bitmap.GetSize();
    // The pixel access checks no bounds, so this test must come first.
    if (point.x < 0 || point.y < 0 || point.x >= size.cx || point.y >= size.cy)
        return CColor();
    std::unique_ptr<IRGBPixelAccess> access(static_cast<const IBitmap&>(bitmap).CreatePixelAccess());
    return access ? access->GetPixel(point) : CColor();
}

IBitmap* CreateMaskedBitmap(IBitmap& color, IBitmap& mask)
{
    // Masks of another depth or smaller than the colour bitmap are refused
    // rather than read out of bounds.
    const Core::C2DSize size = color.GetSize();
    const Core::C2DSize maskSize = mask.GetSize();
    if (color.GetBitsPerPixel() != 32 || mask.GetBitsPerPixel() != 32 || maskSize.cx < size.cx || maskSize.cy < size.cy
        || !color.GetData() || !mask.GetData())
        return nullptr;
    std::unique_ptr<CDIBBitmap> result(new CDIBBitmap(size, 32));
    uint32_t* out = reinterpret_cast<uint32_t*>(result->GetData());
    if (!out)
        return nullptr;
    const uint32_t* colorWords = reinterpret_cast<const uint32_t*>(color.GetData());
    const uint32_t* maskWords = reinterpret_cast<const uint32_t*>(mask.GetData());
    for (int y = 0; y < size.cy; ++y) {
        for (int x = 0; x < size.cx; ++x) {
            // The mask may be wider than the colour bitmap, so each is indexed with its own row
            // width.
            const uint32_t m = maskWords[y * maskSize.cx + x];
            const uint32_t p = colorWords[y * size.cx + x];
            // Green counts twice and the sum is divided by 4: white gives 1020 >> 2 = 255, pure
            // green 510 >> 2 = 127.
            const uint32_t l = (((m >> 16) & 0xFF) + 2 * ((m >> 8) & 0xFF) + (m & 0xFF)) >> 2;
            // Each colour channel is scaled by l / 255, rounding down: 200 with l 127 gives 99.
            // The top byte of p is not used; l becomes the alpha.
            out[y * size.cx + x] = ((p & 0xFF) * l / 255) | ((((p >> 8) & 0xFF) * l / 255) << 8)
                | ((((p >> 16) & 0xFF) * l / 255) << 16) | (l << 24);
        }
    }
    return result.release();
}

ISharedImage* CreateMaskedImage(IImage& image, IImage& mask, int surfaceArgument)
{
    const Core::C2DSize size = image.GetSize();
    CDIBBitmap picture(size, 32);
    // Sized like the image rather than the mask, so the size check in CreateMaskedBitmap holds; a
    // larger mask is cut off.
    CDIBBitmap maskBitmap(size, 32);
    DrawImageIntoBitmap(image, picture, surfaceArgument, Core::C2DPoint());
    DrawImageIntoBitmap(mask, maskBitmap, surfaceArgument, Core::C2DPoint());
    std::unique_ptr<IBitmap> masked(CreateMaskedBitmap(picture, maskBitmap));
    if (!masked)
        return nullptr;
    IImage* result = masked->CreateImage();
    // ISharedImage inherits IImage virtually, so a static_cast down to it would not compile.
    return dynamic_cast<ISharedImage*>(result);
}

} // namespace Graphics
} // namespace Morvik
