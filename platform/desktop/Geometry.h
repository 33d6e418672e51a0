#pragma once
// Integer geometry of the offscreen desktop: top-left origin, y downwards.
#include <cstdint>

namespace Platform {
namespace Desktop {

// A point in pixels.
struct Point
{
    int32_t x = 0;
    int32_t y = 0;
};

// A size in pixels.
struct Size
{
    int32_t width = 0;
    int32_t height = 0;
};

// A rectangle: origin and size; empty when a side is 0 or less.
struct Rect
{
    int32_t x = 0;
    int32_t y = 0;
    int32_t width = 0;
    int32_t height = 0;

    // Whether the rectangle covers no pixel.
    bool IsEmpty() const { return width <= 0 || height <= 0; }
    // Whether the point lies inside (right column and bottom row outside).
    bool Contains(Point p) const { return p.x >= x && p.y >= y && p.x < x + width && p.y < y + height; }
    // The common part; empty (size 0) when disjoint.
    Rect Intersect(const Rect& other) const;
    // The smallest rectangle holding both; an empty side is ignored.
    Rect Union(const Rect& other) const;
    // The rectangle moved by (dx, dy).
    Rect Offset(int32_t dx, int32_t dy) const { return Rect{x + dx, y + dy, width, height}; }
    // The rectangle moved so its centre lies on the other's (same size).
    Rect CentredOn(const Rect& other) const;
    // The rectangle moved (never resized) to lie inside the area; when larger than the area its top-left corner
    // is kept in it.
    Rect KeptIn(const Rect& area) const;
};

} // namespace Desktop
} // namespace Platform
