#pragma once

#include "framework/graphics/ISimple2DRegion.h"
#include "platform/nativegraphics/NativeShape.h"

namespace Morvik {
namespace Graphics {

// An exact region over a native shape.
class CSimple2DRegion : public virtual ISimple2DRegion
{
public:
    // The region covering the rectangle (empty for a zero width or height).
    explicit CSimple2DRegion(const Core::C2DRectangle& rect);
    // Releases the shape.
    ~CSimple2DRegion() override;
    CSimple2DRegion(const CSimple2DRegion&) = delete;
    CSimple2DRegion& operator=(const CSimple2DRegion&) = delete;

    // The operations of ISimple2DRegion over the shape; a region without a
    // shape is empty and cannot change.
    Core::C2DRectangle GetBounds() const override;
    bool IsEmpty() const override;
    ISimple2DRegion* Clone() const override;
    void Intersect(const Core::C2DRectangle& rect) override;
    void Offset(const Core::C2DPoint& delta) override;
    Core::C2DRectangle GetIntersectionBounds(const Core::C2DRectangle& rect) const override;
    // Adds the rectangle to the region.
    virtual void Union(const Core::C2DRectangle& rect);

private:
    // Adopts a shape.
    explicit CSimple2DRegion(NativeShapeRef shape);

    NativeShapeRef m_shape;
    int m_ownsShape;
};

} // namespace Graphics
} // namespace Morvik
