#include "framework/datamodel/controls/NumberConversions.h"

#include <climits>
#include <cmath>
#include <cstdlib>
#include <locale.h>

namespace Morvik {
namespace DataModel {
namespace Controls {

int SaturatingTruncate(double x)
{
    if (std::isnan(x))
        return 0;
    if (x >= static_cast<double>(INT_MAX))
        return INT_MAX;
    if (x <= static_cast<double>(INT_MIN))
        return INT_MIN;
    return static_cast<int>(x);
}

bool ParseNumberInCLocale(const char* text, double& value)
{
    if (!text)
        return false;
    // Made once; a thread-safe static.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    char* end = nullptr;
    double parsed = 0.0;
    if (cLocale != static_cast<locale_t>(0)) {
        parsed = strtod_l(text, &end, cLocale);
    } else {
        parsed = std::strtod(text, &end);
    }
    // "nan" reads as a number, but is none: it would pass every clamp.
    if (end == text || std::isnan(parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace Controls
} // namespace DataModel
} // namespace Morvik
