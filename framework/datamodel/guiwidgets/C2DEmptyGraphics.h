#pragma once

#include "framework/graphics/C2DGraphicsBase.h"

namespace Morvik {
namespace Graphics {

// A drawer that paints nothing: invisible controls lie over a picture that
// already shows them.
class C2DEmptyGraphics : public C2DGraphicsBase
{
public:
    // Transparent and hit inside its rectangle unless told otherwise.
    explicit C2DEmptyGraphics(bool transparent = true, bool hitTestable = true)
        : m_transparent(transparent), m_hitTestable(hitTestable)
    {
    }

    // Paints nothing.
    void Draw(IDrawSurface&, const ISimple2DRegion*) override { }
    // Inside the rectangle when hit-testable; never otherwise.
    bool HitTest(const Core::C2DPoint& point) const override
    {
        return m_hitTestable && point.x >= 0 && point.y >= 0 && point.x < m_size.cx && point.y < m_size.cy;
    }
    // The transparent flag.
    bool IsTransparent() const override { return m_transparent; }

private:
    bool m_transparent;
    bool m_hitTestable;
};

} // namespace Graphics
} // namespace Morvik
