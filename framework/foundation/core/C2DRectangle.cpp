#include "framework/foundation/core/C2DRectangle.h"

#include <algorithm>
#include <limits>

namespace Morvik {
namespace Core {

namespace {

// Edges are summed in 64 bits so that rectangles near the end of the range
// cannot overflow; results are brought back into the 32-bit range.
int32_t Clamp32(int64_t v)
{
    return int32_t(std::min<int64_t>(
        std::max<int64_t>(v, std::numeric_limits<int32_t>::min()), std::numeric_limits<int32_t>::max()));
}

// Cuts the part of [start, start + length) that [cutStart, cutEnd) covers
// from one end, when the cut reaches that end; a band inside changes nothing.
void CutAxis(int32_t& start, int32_t& length, int64_t cutStart, int64_t cutEnd)
{
    const int64_t end = int64_t(start) + length;
    if (cutStart <= start) {
        const int64_t overlap = cutEnd - start;
        if (overlap > 0) {
            start = Clamp32(cutEnd);
            length = Clamp32(length - overlap);
        }
    } else if (cutEnd >= end && end - cutStart > 0) {
        length = Clamp32(cutStart - start);
    }
}

} // namespace

C2DRectangle::C2DRectangle(int32_t x, int32_t y, int32_t cx, int32_t cy) : x(x), y(y), cx(cx), cy(cy)
{
}

C2DRectangle::C2DRectangle(const C2DPoint& origin, const C2DSize& size)
    : x(origin.x), y(origin.y), cx(size.cx), cy(size.cy)
{
}

C2DRectangle::C2DRectangle(const C2DPoint& corner1, const C2DPoint& corner2)
    : x(corner1.x)
    , y(corner1.y)
    , cx(Clamp32(int64_t(corner2.x) - corner1.x + 1))
    , cy(Clamp32(int64_t(corner2.y) - corner1.y + 1))
{
}

C2DRectangle& C2DRectangle::Offset(const C2DPoint& by)
{
    x += by.x;
    y += by.y;
    return *this;
}

C2DRectangle& C2DRectangle::Normalize()
{
    if (cx < 0) {
        x = Clamp32(int64_t(x) + cx);
        cx = Clamp32(-int64_t(cx));
    }
    if (cy < 0) {
        y = Clamp32(int64_t(y) + cy);
        cy = Clamp32(-int64_t(cy));
    }
    return *this;
}

C2DRectangle C2DRectangle::Intersection(const C2DRectangle& other) const
{
    const int32_t left = std::max(x, other.x);
    const int32_t top = std::max(y, other.y);
    const int64_t right = std::min(int64_t(x) + cx, int64_t(other.x) + other.cx);
    const int64_t bottom = std::min(int64_t(y) + cy, int64_t(other.y) + other.cy);
    return C2DRectangle(
        left, top, Clamp32(std::max<int64_t>(0, right - left)), Clamp32(std::max<int64_t>(0, bottom - top)));
}

C2DRectangle& C2DRectangle::Subtract(const C2DRectangle& other)
{
    const int64_t right = int64_t(x) + cx, bottom = int64_t(y) + cy;
    const int64_t otherRight = int64_t(other.x) + other.cx, otherBottom = int64_t(other.y) + other.cy;
    if (other.x <= x && otherRight >= right)
        CutAxis(y, cy, other.y, otherBottom);
    else if (other.y <= y && otherBottom >= bottom)
        CutAxis(x, cx, other.x, otherRight);
    return *this;
}

} // namespace Core
} // namespace Morvik
