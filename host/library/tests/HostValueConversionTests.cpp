#include <gtest/gtest.h>

#include "host/library/HostValueConversions.h"

#include <cmath>
#include <limits>

namespace {
constexpr int32_t kLo = INT32_MIN;
constexpr int32_t kHi = INT32_MAX;
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const double kInf = std::numeric_limits<double>::infinity();
} // namespace

TEST(HostValueConversions, DoubleToHostValue)
{
    struct
    {
        double x, min, max;
        int32_t expected;
    } cases[] = {
        {0.0, 0.0, 1.0, kLo},
        {1.0, 0.0, 1.0, kHi},
        {0.5, 0.0, 1.0, 0},
        {0.5 - 0x1p-33, 0.0, 1.0, -1}, // just below the middle: rounded down, not toward 0
        {0.5 + 0x1p-33, 0.0, 1.0, 0},
        {-3.0, 0.0, 1.0, kLo}, // below the range
        {7.0, 0.0, 1.0, kHi}, // above the range
        {-24.0, -24.0, 24.0, kLo},
        {24.0, -24.0, 24.0, kHi},
        {0.0, 1.0, 0.0, kHi}, // reversed bounds: x = max is the top of t
        {1.0, 1.0, 0.0, kLo},
        {5.0, 1.0, 0.0, kLo}, // clamped into the reversed range
        {0.5, 0.5, 0.5, kLo}, // zero range
        {kNaN, 0.0, 1.0, kLo}, // no place in the range
        {0.5, kNaN, 1.0, kLo},
        {kInf, 0.0, 1.0, kHi},
        {-kInf, 0.0, 1.0, kLo},
    };
    for (const auto& c : cases)
        EXPECT_EQ(HostValueFromDouble(c.x, c.min, c.max), c.expected) << c.x << " in " << c.min << ".." << c.max;
}

TEST(HostValueConversions, HostValueToDouble)
{
    EXPECT_DOUBLE_EQ(DoubleFromHostValue(kLo, 0.0, 1.0), 0.0);
    EXPECT_DOUBLE_EQ(DoubleFromHostValue(kHi, 0.0, 1.0), 1.0);
    EXPECT_DOUBLE_EQ(DoubleFromHostValue(kLo, -24.0, 24.0), -24.0);
    EXPECT_DOUBLE_EQ(DoubleFromHostValue(kHi, -24.0, 24.0), 24.0);
    EXPECT_DOUBLE_EQ(DoubleFromHostValue(0, 2.0, 2.0), 2.0); // zero range: the bound
}

TEST(HostValueConversions, RoundTripStaysWithinOneStep)
{
    const double min = -60.0, max = 12.0;
    const double step = (max - min) / 4294967295.0;
    for (int i = 0; i <= 100; ++i) {
        const double x = min + (max - min) * i / 100.0;
        EXPECT_NEAR(DoubleFromHostValue(HostValueFromDouble(x, min, max), min, max), x, step);
    }
}

TEST(HostValueConversions, IntegerConversions)
{
    EXPECT_EQ(HostValueFromInteger(1, 0, 2), 0); // truncation of -0.5
    EXPECT_EQ(HostValueFromInteger(0, 0, 2), kLo);
    EXPECT_EQ(HostValueFromInteger(2, 0, 2), kHi);
    EXPECT_EQ(HostValueFromInteger(-5, 0, 2), kLo);
    EXPECT_EQ(HostValueFromInteger(9, 0, 2), kHi);
    EXPECT_EQ(HostValueFromInteger(4, 4, 4), kLo); // zero range
    EXPECT_EQ(IntegerFromHostValue(0, 0, 2), 1);
    EXPECT_EQ(IntegerFromHostValue(kLo, 0, 2), 0);
    EXPECT_EQ(IntegerFromHostValue(kHi, 0, 2), 2);
    EXPECT_EQ(IntegerFromHostValue(kHi, kLo, kHi), kHi);
    EXPECT_EQ(IntegerFromHostValue(kLo, kLo, kHi), kLo);
    for (int n = 0; n <= 10; ++n)
        EXPECT_EQ(IntegerFromHostValue(HostValueFromInteger(n, 0, 10), 0, 10), n);
}
