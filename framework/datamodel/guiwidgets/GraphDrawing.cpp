#include "framework/datamodel/guiwidgets/GraphDrawing.h"

#include <atomic>
#include <cmath>
#include <cstdio>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

int32_t NearestPixel(double x)
{
    double r = std::trunc(x + 0.5);
    if (!(r > -2147483648.0))
        return std::isnan(r) ? 0 : INT32_MIN;
    if (!(r < 2147483647.0))
        return INT32_MAX;
    return int32_t(r);
}

float FinitePixel(float x)
{
    if (std::isnan(x))
        return 0.0f;
    return std::fmin(std::fmax(x, -1.0e6f), 1.0e6f);
}

bool AcceptSampleCount(double count, const char* what, int64_t limit)
{
    if (count <= double(limit))
        return true;
    static std::atomic<bool> s_logged(false);
    if (!s_logged.exchange(true))
        std::fprintf(stderr, "%s: %g samples exceed the limit of %lld, nothing drawn\n", what, count,
            static_cast<long long>(limit));
    return false;
}

} // namespace GUIWidgets
} // namespace DataModel
} // namespace Morvik
