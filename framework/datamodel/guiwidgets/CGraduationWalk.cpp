#include "framework/datamodel/guiwidgets/CGraduationWalk.h"

#include <cmath>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

int64_t CGraduationWalk::RunAhead(double& increment) const
{
    // Between two powers of two floats lie a fixed spacing apart, so a sum rounds by where it falls in that
    // spacing: the same each step, once a tie has settled on an even neighbour. Two equal steps inside one
    // power of two show it has.
    const float first = m_position, second = first + m_step, third = second + m_step;
    int exponent = 0, secondExponent = 0, thirdExponent = 0;
    std::frexp(first, &exponent);
    std::frexp(second, &secondExponent);
    std::frexp(third, &thirdExponent);
    if (!std::isnormal(first) || !std::isnormal(second) || !std::isnormal(third) || secondExponent != exponent
        || thirdExponent != exponent || std::signbit(first) != std::signbit(third))
        return 0;
    increment = double(second) - double(first);
    if (increment == 0.0 || double(third) - double(second) != increment)
        return 0;
    // Two steps from the edge the walk is headed for, no sum reaches past it (a step is at most one and a half
    // increments): there its rounding would change.
    const double size = std::fabs(double(first)), stride = std::fabs(increment);
    const bool outward = std::signbit(first) == std::signbit(m_step);
    const double room = outward ? std::ldexp(1.0, exponent) - size : size - std::ldexp(1.0, exponent - 1);
    const double run = std::floor(room / stride) - 2.0;
    return run >= 1.0 ? int64_t(run) : 0;
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
