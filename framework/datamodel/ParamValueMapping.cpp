/*
 * Maps a value from one parameter's range to another's through a curve, and limits values to a
 * range.
 */
#include "framework/datamodel/ParamValueMapping.h"

#include "framework/math/FunctionsLibrary.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

float MapParamValue(float x, const Math::IFunction& f, const IConstParamInfo& from, const IConstParamInfo& to,
    bool normalized, bool reverse)
{
    if (normalized) {
        float t = f.Evaluate(Math::FunctionsLibrary::Normalize(x, from.GetMin(), from.GetMax()));
        if (reverse)
            t = 1.0f - t;
        // The negated test also turns a NaN into 0, so it lands on the minimum.
        if (!(t >= 0.0f))
            t = 0.0f;
        else if (t > 1.0f)
            t = 1.0f;
        // With t = 0.25 and a range of 10 to 30 this gives 15.
        return to.GetMin() + t * (to.GetMax() - to.GetMin());
    }
    const float y = f.Evaluate(x);
    // Not clamped; reversed in 10 to 30, y = 12 becomes 28.
    return reverse ? to.GetMin() + (to.GetMax() - y) : y;
}

float ClampToParamRange(float value, const IConstParamInfo& info)
{
    if (value > info.GetMax())
        return info.GetMax();
    if (!(value >= info.GetMin()))
        return info.GetMin();
    return value;
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
