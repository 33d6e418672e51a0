#pragma once

#include <cstdint>

#include "framework/graphics/CImageElement.h"

namespace Morvik {
namespace Graphics {

// An element blended through its alpha channel and a global opacity.
class CAlphaImageElement : public CImageElement
{
public:
    // Takes ownership of the shares.
    CAlphaImageElement(ISharedImage* image, ISharedBitmap* mask, uint8_t alpha);

    // The whole picture, blended.
    void Draw(IDrawSurface& surface, const Core::C2DPoint& destination) override;
    // A part of the picture, blended.
    void DrawPart(IDrawSurface& surface, const Core::C2DRectangle& source, const Core::C2DPoint& destination) override;
    // Copies of the picture over the area, blended.
    void DrawTiled(IDrawSurface& surface, const Core::C2DRectangle& area, const Core::C2DPoint& origin) override;
    // True.
    bool IsTransparent() const override;
    // The global opacity.
    uint8_t GetAlpha() const { return m_alpha; }

private:
    uint8_t m_alpha;
};

} // namespace Graphics
} // namespace Morvik
