#pragma once

#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CColor.h"

namespace Morvik {
namespace Graphics {

// A one-pixel frame around the drawer's own rectangle.
class C2DRectangleGraphics : public C2DGraphicsBase
{
public:
    // White, solid, size 0 x 0.
    C2DRectangleGraphics() = default;

    // Frames (0, 0) .. (width - 1, height - 1); a 0 x 0 drawer draws nothing.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion) override;
    // Never hit: the owner decides.
    bool HitTest(const Core::C2DPoint& point) const override;
    // The inside is never painted.
    bool IsTransparent() const override { return true; }
    // Sets the frame colour; a change redraws the whole rectangle once.
    void SetColor(const CColor& color);
    // The frame colour.
    const CColor& GetColor() const { return m_color; }

private:
    CColor m_color = CColor(255, 255, 255);
    int32_t m_penStyle = 0;
};

} // namespace Graphics
} // namespace Morvik
