/*
 * Keeps a width and height exactly as given, zero and negative values included, and compares sizes
 * by both dimensions.
 */
#include "framework/foundation/core/C2DSize.h"

namespace Morvik {
namespace Core {

C2DSize::C2DSize(int32_t cx, int32_t cy) : cx(cx), cy(cy)
{
}

void C2DSize::Set(int32_t newCx, int32_t newCy)
{
    cx = newCx;
    cy = newCy;
}

bool C2DSize::operator==(const C2DSize& other) const
{
    return cx == other.cx && cy == other.cy;
}

bool C2DSize::operator!=(const C2DSize& other) const
{
    return !(*this == other);
}

} // namespace Core
} // namespace Morvik
