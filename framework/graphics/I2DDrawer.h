#pragma once

#include "framework/foundation/core/C2DPoint.h"

namespace Morvik {
namespace Graphics {

class IDrawSurface;
class ISimple2DRegion;

// Something that paints a rectangle of pixels whose top-left is (0, 0).
class I2DDrawer
{
public:
    // Paints on the surface (its origin is the drawer's); the region, when
    // given, is the part that must be repainted, null meaning everything.
    virtual void Draw(IDrawSurface& surface, const ISimple2DRegion* updateRegion) = 0;
    // Whether the point belongs to the drawer's visible shape.
    virtual bool HitTest(const Core::C2DPoint& point) const = 0;
    // Destroys the drawer.
    virtual ~I2DDrawer() { }
};

} // namespace Graphics
} // namespace Morvik
