/*
 * Combines a sequence of values into one float: an extreme, a mean, or a 1 or 0 telling whether
 * the values are in order. MuxFunctionFromName turns a text into a function pointer, and that
 * function then walks the iterator it is given. The order checks share one template that compares
 * neighbours, and the negated forms flip the sign of the plain ones. No state is kept between
 * calls, but the caller's iterator is moved.
 */
#include "framework/datamodel/MuxFunctions.h"

#include "framework/math/ValuesAggregates.h"

#include <cstring>

namespace Morvik {
namespace DataModel {
namespace Objects {

namespace {

// Whether every consecutive pair satisfies Test; no value or one gives 1.
template <bool (*Test)(float, float)>
float Ordered(FloatValues& values)
{
    values.First();
    if (values.IsAtEnd())
        return 1.0f;
    // The first value has no predecessor, so it only seeds the comparison.
    float previous = values.Get().GetValue();
    for (values.Next(); !values.IsAtEnd(); values.Next()) {
        const float v = values.Get().GetValue();
        if (!Test(previous, v))
            return 0.0f;
        // A NaN becomes the next predecessor and so splits the sequence: 3, NaN, 1 passes
        // MuxIncreasing although 3 is above 1.
        previous = v;
    }
    return 1.0f;
}

// Written as negations so that a NaN passes.
bool NotGreaterOrEqual(float a, float b)
{
    return !(a >= b);
}
// Equal neighbours pass here but fail NotGreaterOrEqual, so 1, 2, 2 is non-decreasing but not
// increasing.
bool NotGreater(float a, float b)
{
    return !(a > b);
}
bool NotDifferent(float a, float b)
{
    return !(a < b || a > b);
}
// Plain comparisons: a NaN fails.
bool IsGreater(float a, float b)
{
    return a > b;
}
bool IsGreaterOrEqual(float a, float b)
{
    return a >= b;
}

} // namespace

// The math layer's running extremes are the same rule.
float MuxMax(FloatValues& values)
{
    return Math::MaxOfValues(values);
}
float MuxMin(FloatValues& values)
{
    return Math::MinOfValues(values);
}

float MuxMean(FloatValues& values)
{
    float sum = 0.0f;
    int count = 0;
    for (values.First(); !values.IsAtEnd(); values.Next()) {
        sum += values.Get().GetValue();
        ++count;
    }
    // Without the count test an empty sequence would divide 0 by 0 and give NaN; 1, 2 and 6 give 9
    // / 3 = 3.
    return count == 0 ? 0.0f : sum / float(count);
}

float MuxNegatedMax(FloatValues& values)
{
    return -MuxMax(values);
}
float MuxNegatedMin(FloatValues& values)
{
    return -MuxMin(values);
}
float MuxNegatedMean(FloatValues& values)
{
    return -MuxMean(values);
}
float MuxIncreasing(FloatValues& values)
{
    return Ordered<&NotGreaterOrEqual>(values);
}
float MuxNonDecreasing(FloatValues& values)
{
    return Ordered<&NotGreater>(values);
}
float MuxDecreasing(FloatValues& values)
{
    return Ordered<&IsGreater>(values);
}
float MuxNonIncreasing(FloatValues& values)
{
    return Ordered<&IsGreaterOrEqual>(values);
}
float MuxEqual(FloatValues& values)
{
    return Ordered<&NotDifferent>(values);
}

MuxFunction MuxFunctionFromName(const char* name)
{
    static const struct
    {
        const char* name;
        MuxFunction function;
    } kTable[] = {
        {"max", &MuxMax},
        {"min", &MuxMin},
        {"mean", &MuxMean},
        {"-max", &MuxNegatedMax},
        {"-min", &MuxNegatedMin},
        {"-mean", &MuxNegatedMean},
        {"<", &MuxIncreasing},
        {"<=", &MuxNonDecreasing},
        {">", &MuxDecreasing},
        {">=", &MuxNonIncreasing},
        {"=", &MuxEqual},
    };
    // strcmp needs a valid string, so null is answered before the search.
    if (!name)
        return nullptr;
    for (const auto& entry : kTable)
        if (std::strcmp(entry.name, name) == 0)
            return entry.function;
    return nullptr;
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
