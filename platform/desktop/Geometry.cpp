/*
 * Computes rectangles from their edges, with the far edge as origin plus size, and returns new
 * values without changing the operands.
 */
#include "platform/desktop/Geometry.h"

#include <algorithm>

namespace Platform {
namespace Desktop {

Rect Rect::Intersect(const Rect& other) const
{
    int32_t left = std::max(x, other.x);
    int32_t top = std::max(y, other.y);
    int32_t right = std::min(x + width, other.x + other.width);
    int32_t bottom = std::min(y + height, other.y + other.height);
    // Spans 0 to 10 and 20 to 25 give left 20 and right 10; the clamp makes that width 0.
    return Rect{left, top, std::max(0, right - left), std::max(0, bottom - top)};
}

Rect Rect::Union(const Rect& other) const
{
    if (other.IsEmpty())
        return *this;
    if (IsEmpty())
        return other;
    int32_t left = std::min(x, other.x);
    int32_t top = std::min(y, other.y);
    int32_t right = std::max(x + width, other.x + other.width);
    int32_t bottom = std::max(y + height, other.y + other.height);
    return Rect{left, top, right - left, bottom - top};
}

Rect Rect::CentredOn(const Rect& other) const
{
    return Rect{other.x + (other.width - width) / 2, other.y + (other.height - height) / 2, width, height};
}

Rect Rect::KeptIn(const Rect& area) const
{
    // The far edge is limited first and the origin last, so the origin wins: width 30 in an area 0
    // to 20 lands at 0, not -10.
    return Rect{std::max(area.x, std::min(x, area.x + area.width - width)),
        std::max(area.y, std::min(y, area.y + area.height - height)), width, height};
}

} // namespace Desktop
} // namespace Platform
