/*
 * Checks functions that reduce a sequence of values, read through an iterator, to one float:
 * maximum, minimum, mean, their negations, and order tests that answer 1 or 0. The values come
 * from a list whose elements count their reads, so tests can also pin how often and how far an
 * aggregate reads. Results are compared with the sign of zero and NaN taken into account, because
 * the empty and NaN cases depend on both. A last test covers the lookup that turns a name into its
 * aggregate.
 */
#include "framework/math/ValuesAggregates.h"

#include "framework/foundation/containers/TStdConstIterator.h"
#include "framework/foundation/containers/TStdConverters.h"
#include "framework/foundation/core/TValue.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <list>
#include <vector>

using namespace Morvik::Math;
using Morvik::Core::TIConstValue;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// A value that counts how often it is read.
class CCountedValue : public Morvik::Core::TValue<float>
{
public:
    explicit CCountedValue(float value) : Morvik::Core::TValue<float>(value), reads(0) { }
    float GetValue() const override
    {
        // Reading is a const operation, so the counter has to be mutable.
        ++reads;
        return Morvik::Core::TValue<float>::GetValue();
    }
    mutable int reads;
};

// A list builds its elements in place and does not move them as it grows, so the read counts stay
// with the elements the tests look at.
typedef std::list<CCountedValue> Values;
// The converter presents the list's elements as the TIConstValue interface, so the aggregates read
// them through the overridden GetValue.
typedef Morvik::Containers::TStdConstIterator<TIConstValue<float>, Values,
    Morvik::Containers::TDirectConverter<TIConstValue<float>>>
    CValuesIterator;

// Runs function over the values given.
float Apply(ValuesAggregateFunction function, const std::vector<float>& input)
{
    Values values;
    for (float v : input)
        values.emplace_back(v);
    // The iterator is given the list's address, so the list must stay alive until the function
    // returns.
    CValuesIterator iterator(&values);
    return function(iterator);
}

::testing::AssertionResult SameFloat(float expected, float actual)
{
    // Plain equality fails for two NaNs and treats 0 and -0 as equal, so NaN is matched by kind
    // and the sign bit is compared as well.
    if ((std::isnan(expected) && std::isnan(actual))
        || (expected == actual && std::signbit(expected) == std::signbit(actual)))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << " got " << actual;
}

struct SCase
{
    const char* name;
    ValuesAggregateFunction function;
    std::vector<float> values;
    float expected;
};

// NaN separates the order tests. For (1,NaN,0) the tests <, <= and = answer 1, as if a pair failed
// only when the opposite comparison held, which it never does with NaN. The tests > and >= answer
// 0, as if their own comparison had to hold.
TEST(ValuesAggregatesTest, ReductionsAndOrderTests)
{
    // For max and min the later value wins unless the running one is strictly better. In max
    // (5,NaN,1), 5 > NaN is false, so NaN is taken; NaN > 1 is false, so 1 is taken and is the
    // result. The same rule makes max (0,-0) give -0. An empty input gives 0, which the negated
    // forms turn into -0, and an order test gives 0 when empty but 1 for a single value.
    const SCase cases[] = {
        {"max (-3,-5)", MaxOfValues, {-3.0f, -5.0f}, -3.0f},
        {"max ()", MaxOfValues, {}, 0.0f},
        {"-max ()", NegMaxOfValues, {}, -0.0f},
        {"min ()", MinOfValues, {}, 0.0f},
        {"-min ()", NegMinOfValues, {}, -0.0f},
        {"mean ()", MeanOfValues, {}, 0.0f},
        {"-mean ()", NegMeanOfValues, {}, -0.0f},
        {"max (5,NaN,1)", MaxOfValues, {5.0f, kNaN, 1.0f}, 1.0f},
        {"max (3,NaN)", MaxOfValues, {3.0f, kNaN}, kNaN},
        {"max (NaN,3)", MaxOfValues, {kNaN, 3.0f}, 3.0f},
        {"min (-1,NaN,4)", MinOfValues, {-1.0f, kNaN, 4.0f}, 4.0f},
        {"max (0,-0)", MaxOfValues, {0.0f, -0.0f}, -0.0f},
        {"max (-0,0)", MaxOfValues, {-0.0f, 0.0f}, 0.0f},
        {"min (1,2,0.5)", MinOfValues, {1.0f, 2.0f, 0.5f}, 0.5f},
        {"-max (1,2)", NegMaxOfValues, {1.0f, 2.0f}, -2.0f},
        {"-min (1,2)", NegMinOfValues, {1.0f, 2.0f}, -1.0f},
        {"mean (1,2)", MeanOfValues, {1.0f, 2.0f}, 1.5f},
        {"mean (1,NaN)", MeanOfValues, {1.0f, kNaN}, kNaN},
        {"-mean (1,2)", NegMeanOfValues, {1.0f, 2.0f}, -1.5f},
        {"-mean NaN", NegMeanOfValues, {kNaN}, kNaN},
        {"max (7)", MaxOfValues, {7.0f}, 7.0f},
        {"min (7)", MinOfValues, {7.0f}, 7.0f},
        {"mean (7)", MeanOfValues, {7.0f}, 7.0f},
        {"< (7)", AreIncreasing, {7.0f}, 1.0f},
        {"<= (7)", AreNonDecreasing, {7.0f}, 1.0f},
        {"> (7)", AreDecreasing, {7.0f}, 1.0f},
        {">= (7)", AreNonIncreasing, {7.0f}, 1.0f},
        {"= (7)", AreEqual, {7.0f}, 1.0f},
        {"< (1,2,3)", AreIncreasing, {1.0f, 2.0f, 3.0f}, 1.0f},
        {"<= (1,2,3)", AreNonDecreasing, {1.0f, 2.0f, 3.0f}, 1.0f},
        {"> (1,2,3)", AreDecreasing, {1.0f, 2.0f, 3.0f}, 0.0f},
        {">= (1,2,3)", AreNonIncreasing, {1.0f, 2.0f, 3.0f}, 0.0f},
        {"= (1,2,3)", AreEqual, {1.0f, 2.0f, 3.0f}, 0.0f},
        {"> (3,2,1)", AreDecreasing, {3.0f, 2.0f, 1.0f}, 1.0f},
        {"< (2,2)", AreIncreasing, {2.0f, 2.0f}, 0.0f},
        {"<= (2,2)", AreNonDecreasing, {2.0f, 2.0f}, 1.0f},
        {"> (2,2)", AreDecreasing, {2.0f, 2.0f}, 0.0f},
        {">= (2,2)", AreNonIncreasing, {2.0f, 2.0f}, 1.0f},
        {"= (2,2)", AreEqual, {2.0f, 2.0f}, 1.0f},
        {"< (1,NaN,0)", AreIncreasing, {1.0f, kNaN, 0.0f}, 1.0f},
        {"<= (1,NaN,0)", AreNonDecreasing, {1.0f, kNaN, 0.0f}, 1.0f},
        {"= (1,NaN,0)", AreEqual, {1.0f, kNaN, 0.0f}, 1.0f},
        {"> (1,NaN,0)", AreDecreasing, {1.0f, kNaN, 0.0f}, 0.0f},
        {">= (1,NaN,0)", AreNonIncreasing, {1.0f, kNaN, 0.0f}, 0.0f},
        {"= (0,-0)", AreEqual, {0.0f, -0.0f}, 1.0f},
        {"< (0,-0)", AreIncreasing, {0.0f, -0.0f}, 0.0f},
        {"< ()", AreIncreasing, {}, 0.0f},
        {"= ()", AreEqual, {}, 0.0f},
    };
    // The case's name goes into the message, since the loop reports the same source line for any
    // failure.
    for (const SCase& c : cases)
        EXPECT_TRUE(SameFloat(c.expected, Apply(c.function, c.values))) << c.name;
}

TEST(ValuesAggregatesTest, OrderTestStopsAtTheFirstFailingPair)
{
    Values values;
    values.emplace_back(3.0f);
    values.emplace_back(1.0f);
    values.emplace_back(2.0f);
    CValuesIterator iterator(&values);
    // The first pair, 3 and 1, already fails, so the answer is 0 and the third value must not be
    // read.
    EXPECT_EQ(0.0f, AreIncreasing(iterator));
    EXPECT_EQ(0, values.back().reads);
}

TEST(ValuesAggregatesTest, MaximumReadsTheFirstValueTwiceAndTheOthersOnce)
{
    Values values;
    values.emplace_back(1.0f);
    values.emplace_back(2.0f);
    CValuesIterator iterator(&values);
    // The first value is read twice, which fits a running maximum seeded from it before a pass
    // over the whole sequence. A change to how the maximum is started would show up in these
    // counts.
    EXPECT_EQ(2.0f, MaxOfValues(iterator));
    EXPECT_EQ(2, values.front().reads);
    EXPECT_EQ(1, values.back().reads);
}

TEST(ValuesAggregatesTest, MuxFunctionNamesSelectTheirAggregatesAndMeanOtherwise)
{
    // Names must match exactly: capitals, a trailing blank or a doubled equals sign select nothing
    // and fall back to the mean, and so does a null name.
    const struct
    {
        const char* name;
        ValuesAggregateFunction function;
    } cases[] = {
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
        {"MAX", MeanOfValues},
        {"", MeanOfValues},
        {nullptr, MeanOfValues},
        {"max ", MeanOfValues},
        {"==", MeanOfValues},
    };
    // Compares the function pointers themselves; no aggregate is run here.
    for (const auto& c : cases)
        EXPECT_EQ(c.function, FindValuesAggregate(c.name)) << (c.name ? c.name : "null");
}

} // namespace
