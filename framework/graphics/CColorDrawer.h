#pragma once

#include "framework/graphics/C2DGraphicsBase.h"
#include "framework/graphics/CColor.h"

namespace Morvik {
namespace Graphics {

// Fills its rectangle with one colour.
class CColorDrawer : public C2DGraphicsBase
{
public:
    // A drawer of the colour whose hit test always answers hitTestable.
    CColorDrawer(const CColor& color, bool hitTestable);

    // Stores the colour and redraws when it changed.
    void SetColor(const CColor& color);
    // The colour.
    const CColor& GetColor() const { return m_color; }
    // Fills the bounds of the region, or the whole rectangle.
    void Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion) override;
    // The hit-testable flag; the point is not examined.
    bool HitTest(const Core::C2DPoint& point) const override;
    // Always false.
    bool IsTransparent() const override;

private:
    CColor m_color;
    bool m_hitTestable;
};

} // namespace Graphics
} // namespace Morvik
