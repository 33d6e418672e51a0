/*
 * Reduces the values behind a ValuesIterator to one float and lets callers choose the reduction by
 * name. Each reduction starts with First, so an earlier position does not matter, and leaves the
 * iterator moved. The extremes share one loop and the order tests another, each taking its
 * comparison as a template argument; order tests answer 1 for true and 0 for false.
 */
#include "framework/math/ValuesAggregates.h"

#include "framework/math/FunctionsLibrary.h"

#include <cstring>

namespace Morvik {
namespace Math {

namespace {

// Running maximum (minimum): the new value replaces the running one unless
// the running one is strictly above (below) it.
template <bool Keeps(float running, float value)>
float Extreme(ValuesIterator& values)
{
    values.First();
    if (values.IsAtEnd())
        return 0.0f;
    float result = values.Get().GetValue();
    // Nothing has advanced yet, so the first value is compared with itself, which leaves the
    // result unchanged.
    for (; !values.IsAtEnd(); values.Next()) {
        const float value = values.Get().GetValue();
        // A comparison with NaN is false, so NaN replaces the running value and is itself replaced
        // by the next: the maximum of 3, NaN, 1 is 1.
        if (!Keeps(result, value))
            result = value;
    }
    return result;
}

bool KeepsMax(float running, float value)
{
    return running > value;
}
bool KeepsMin(float running, float value)
{
    return running < value;
}

// Tests every neighbouring pair with Passes, stopping at the first failure.
template <bool Passes(float previous, float value)>
float Ordered(ValuesIterator& values)
{
    values.First();
    // No caller passes an empty sequence; answer it without reading.
    if (values.IsAtEnd())
        return 0.0f;
    float previous = values.Get().GetValue();
    values.Next();
    // Stays true for a single value, which has no neighbour to fail against, so the answer is 1.
    bool ok = true;
    while (!values.IsAtEnd() && ok) {
        const float value = values.Get().GetValue();
        ok = Passes(previous, value);
        values.Next();
        previous = value;
    }
    return ok ? 1.0f : 0.0f;
}

bool PassesIncreasing(float previous, float value)
{
    // Written as a negation so that a pair containing NaN passes; the two decreasing tests compare
    // directly and fail it.
    return !(previous >= value);
}
bool PassesNonDecreasing(float previous, float value)
{
    return !(previous > value);
}
bool PassesDecreasing(float previous, float value)
{
    return previous > value;
}
bool PassesNonIncreasing(float previous, float value)
{
    return previous >= value;
}
bool PassesEqual(float previous, float value)
{
    return !(previous < value || previous > value);
}

} // namespace

float MaxOfValues(ValuesIterator& values)
{
    return Extreme<KeepsMax>(values);
}
float MinOfValues(ValuesIterator& values)
{
    return Extreme<KeepsMin>(values);
}

float MeanOfValues(ValuesIterator& values)
{
    float sum = 0.0f;
    float count = 0.0f;
    for (values.First(); !values.IsAtEnd(); values.Next()) {
        sum = sum + values.Get().GetValue();
        count = count + 1.0f;
    }
    // Avoids 0/0, which would give NaN; an empty sequence yields 0.
    if (count == 0.0f)
        return sum;
    return sum / count;
}

float NegMaxOfValues(ValuesIterator& values)
{
    return FunctionsLibrary::Negate(MaxOfValues(values));
}
float NegMinOfValues(ValuesIterator& values)
{
    return FunctionsLibrary::Negate(MinOfValues(values));
}
float NegMeanOfValues(ValuesIterator& values)
{
    return FunctionsLibrary::Negate(MeanOfValues(values));
}

float AreIncreasing(ValuesIterator& values)
{
    // For 1, 2, 2 the pair (2, 2) fails here and gives 0, while AreNonDecreasing gives 1.
    return Ordered<PassesIncreasing>(values);
}
float AreNonDecreasing(ValuesIterator& values)
{
    return Ordered<PassesNonDecreasing>(values);
}
float AreDecreasing(ValuesIterator& values)
{
    return Ordered<PassesDecreasing>(values);
}
float AreNonIncreasing(ValuesIterator& values)
{
    return Ordered<PassesNonIncreasing>(values);
}
float AreEqual(ValuesIterator& values)
{
    return Ordered<PassesEqual>(values);
}

ValuesAggregateFunction FindValuesAggregate(const char* name)
{
    static const struct
    {
        const char* name;
        ValuesAggregateFunction function;
    } kNamed[] = {
        {"max", MaxOfValues},
        {"min", MinOfValues},
        {"mean", MeanOfValues},
        {"-max", NegMaxOfValues},
        {"-min", NegMinOfValues},
        {"-mean", NegMeanOfValues},
        {"<", AreIncreasing},
        {"<=", AreNonDecreasing},
        {">", AreDecreasing},
        {">=", AreNonIncreasing},
        {"=", AreEqual},
    };
    if (name != nullptr) {
        for (const auto& entry : kNamed) {
            if (std::strcmp(entry.name, name) == 0)
                return entry.function;
        }
    }
    // A null or unknown name falls back to the mean. Matching is exact and case-sensitive, so
    // "Max" also ends here.
    return MeanOfValues;
}

} // namespace Math
} // namespace Morvik
