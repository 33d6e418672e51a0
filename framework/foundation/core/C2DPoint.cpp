#include "framework/foundation/core/C2DPoint.h"

#include "framework/foundation/core/C2DRectangle.h"

namespace Morvik {
namespace Core {

C2DPoint::C2DPoint(int32_t x, int32_t y) : x(x), y(y)
{
}

void C2DPoint::Set(int32_t newX, int32_t newY)
{
    x = newX;
    y = newY;
}

bool C2DPoint::operator==(const C2DPoint& other) const
{
    return x == other.x && y == other.y;
}

bool C2DPoint::operator!=(const C2DPoint& other) const
{
    return !(*this == other);
}

C2DPoint& C2DPoint::operator+=(const C2DPoint& other)
{
    x += other.x;
    y += other.y;
    return *this;
}

C2DPoint& C2DPoint::Negate()
{
    x = -x;
    y = -y;
    return *this;
}

bool C2DPoint::IsInside(const C2DRectangle& r) const
{
    // Edges in 64 bits: a rectangle near the end of the range must not overflow.
    return r.x <= x && int64_t(x) < int64_t(r.x) + r.cx && r.y <= y && int64_t(y) < int64_t(r.y) + r.cy;
}

} // namespace Core
} // namespace Morvik
