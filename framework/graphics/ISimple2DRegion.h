#pragma once

#include "framework/foundation/core/C2DPoint.h"
#include "framework/foundation/core/C2DRectangle.h"

namespace Morvik {
namespace Graphics {

// A set of pixels built from rectangles.
class ISimple2DRegion
{
public:
    // The bounding rectangle.
    virtual Core::C2DRectangle GetBounds() const = 0;
    // True when no pixel belongs to the region.
    virtual bool IsEmpty() const = 0;
    // An independent copy, owned by the caller.
    virtual ISimple2DRegion* Clone() const = 0;
    // Keeps only the part inside the rectangle.
    virtual void Intersect(const Core::C2DRectangle& rect) = 0;
    // Moves the region.
    virtual void Offset(const Core::C2DPoint& delta) = 0;
    // Bounds of the part inside the rectangle; the region is unchanged.
    virtual Core::C2DRectangle GetIntersectionBounds(const Core::C2DRectangle& rect) const = 0;
    // Destroys the region.
    virtual ~ISimple2DRegion() { }
};

} // namespace Graphics
} // namespace Morvik
