#pragma once

#include <cstdint>

#include "framework/foundation/core/C2DPoint.h"
#include "framework/foundation/core/C2DSize.h"

namespace Morvik {
namespace Core {

// An integer rectangle: origin (x, y) at the top left and size (cx, cy). It
// covers columns x .. x + cx - 1 and rows y .. y + cy - 1 and is empty when
// cx or cy is 0 or less.
class C2DRectangle
{
public:
    // The rectangle from its origin and size.
    C2DRectangle(int32_t x = 0, int32_t y = 0, int32_t cx = 0, int32_t cy = 0);
    // The rectangle from its origin and size.
    C2DRectangle(const C2DPoint& origin, const C2DSize& size);
    // The rectangle whose first and last covered pixels are the two corners.
    C2DRectangle(const C2DPoint& corner1, const C2DPoint& corner2);

    // Moves the origin by the point.
    C2DRectangle& Offset(const C2DPoint& by);
    // Makes a negative width or height positive, keeping the covered area.
    C2DRectangle& Normalize();
    // The common part; disjoint rectangles give size 0 at the clamped origin.
    C2DRectangle Intersection(const C2DRectangle& other) const;
    // Removes the part the other covers when what is left is one rectangle;
    // otherwise leaves this rectangle unchanged.
    C2DRectangle& Subtract(const C2DRectangle& other);

    int32_t x;
    int32_t y;
    int32_t cx;
    int32_t cy;
};

} // namespace Core
} // namespace Morvik
