#include "framework/audio/ParamValueClamp.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

float ClampParamValue(float value, const DataModel::Objects::IConstParamInfo& info)
{
    if (value != value)
        value = info.GetDefault();
    const float min = info.GetMin();
    const float max = info.GetMax();
    if (value > max)
        value = max;
    // Also catches a NaN default: the result is always a number when min is.
    if (!(value >= min))
        value = min;
    return value;
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
