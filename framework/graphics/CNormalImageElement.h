#pragma once

#include "framework/graphics/CImageElement.h"

namespace Morvik {
namespace Graphics {

// An element drawn as an opaque copy.
class CNormalImageElement : public CImageElement
{
public:
    // Takes ownership of the shares.
    CNormalImageElement(ISharedImage* image, ISharedBitmap* mask);

    // The whole picture.
    void Draw(IDrawSurface& surface, const Core::C2DPoint& destination) override;
    // A part of the picture.
    void DrawPart(IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& destination) override;
    // Copies of the picture over the area.
    void DrawTiled(IDrawSurface& surface, const Core::C2DRectangle& area, const Core::C2DPoint& origin) override;
    // False.
    bool IsTransparent() const override;
};

} // namespace Graphics
} // namespace Morvik
