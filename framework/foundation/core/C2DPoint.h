#pragma once

#include <cstdint>

namespace Morvik {
namespace Core {

class C2DRectangle;

// An integer point in pixel coordinates.
class C2DPoint
{
public:
    // The point (x, y).
    C2DPoint(int32_t x = 0, int32_t y = 0);

    // Stores both coordinates.
    void Set(int32_t x, int32_t y);
    // True when both coordinates are equal.
    bool operator==(const C2DPoint& other) const;
    // True when either coordinate differs.
    bool operator!=(const C2DPoint& other) const;
    // Adds the other point's coordinates.
    C2DPoint& operator+=(const C2DPoint& other);
    // Negates both coordinates.
    C2DPoint& Negate();
    // True when the point lies in the rectangle; its right column and bottom row are outside.
    bool IsInside(const C2DRectangle& rectangle) const;

    int32_t x;
    int32_t y;
};

} // namespace Core
} // namespace Morvik
