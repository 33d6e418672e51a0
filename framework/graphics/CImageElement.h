#pragma once

#include <memory>

#include "framework/foundation/core/C2DPoint.h"
#include "framework/foundation/core/C2DRectangle.h"
#include "framework/graphics/ISharedBitmap.h"
#include "framework/graphics/ISharedImage.h"

namespace Morvik {
namespace Graphics {

class IDrawSurface;

// One slot of an image catalog: a picture share and an optional hit-test mask share.
class CImageElement
{
public:
    // Deletes both shares.
    virtual ~CImageElement();
    CImageElement(const CImageElement&) = delete;
    CImageElement& operator=(const CImageElement&) = delete;

    // The whole picture with its top-left corner at the destination.
    virtual void Draw(IDrawSurface& surface, const Core::C2DPoint& destination) = 0;
    // The part of the picture in source (clipped to it) at the destination.
    virtual void DrawPart(IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& destination)
        = 0;
    // Fills the area with copies of the picture, one with its top-left corner at origin.
    virtual void DrawTiled(IDrawSurface& surface, const Core::C2DRectangle& area, const Core::C2DPoint& origin) = 0;
    // Whether the element blends.
    virtual bool IsTransparent() const = 0;

    // The picture.
    ISharedImage* GetImage() const { return m_image.get(); }
    // The mask, or null.
    ISharedBitmap* GetMask() const { return m_mask.get(); }

protected:
    // Takes ownership of the shares (the mask may be null).
    CImageElement(ISharedImage* image, ISharedBitmap* mask);

private:
    std::unique_ptr<ISharedImage> m_image;
    std::unique_ptr<ISharedBitmap> m_mask;
};

} // namespace Graphics
} // namespace Morvik
