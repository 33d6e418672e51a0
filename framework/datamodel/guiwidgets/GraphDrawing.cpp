#include "framework/datamodel/guiwidgets/GraphDrawing.h"

#include <atomic>
#include <cmath>
#include <cstdio>

namespace Morvik {
namespace DataModel {
namespace GUIWidgets {

int32_t NearestPixel(double x)
{
    // A billion pixels is off every surface, and leaves room to add or
    // subtract extents without overflowing.
    const double limit = 1073741824.0;
    double r = std::trunc(x + 0.5);
    if (std::isnan(r))
        return 0;
    return int32_t(std::fmin(std::fmax(r, -limit), limit));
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
