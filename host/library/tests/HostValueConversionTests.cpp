#include <gtest/gtest.h>

#include "host/library/HostValueConversions.h"

#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <vector>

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

namespace {
// The first of 0 to 12 decimals that maps back to the host value, else the straight conversion.
double FirstDecimalMappingBack(int32_t hostValue, double min, double max)
{
    const double exact = DoubleFromHostValue(hostValue, min, max);
    for (int decimals = 0; decimals <= 12; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        const double rounded = std::round(exact * scale) / scale;
        if (HostValueFromDouble(rounded, min, max) == hostValue)
            return rounded;
    }
    return exact;
}
} // namespace

TEST(HostValueConversions, SimplestDoubleIsTheFirstDecimalThatMapsBack)
{
    const struct
    {
        double min, max;
    } ranges[] = {{-20.0, 20.0}, {0.0, 100.0}, {0.0, 30.0}, {0.0, 20.0}, {0.0, 1.0}, {1.0, 0.0}, {-60.0, 12.0},
        {0.0, 1.0e6}, {0.0, 1.0e-3}, {0.1, 20.0}, {-1.0, 6.0}, {1000.0, 1001.0}, {-1.0e-6, 1.0e-6}, {-2.0e9, 2.0e9}};
    // Bit for bit, a zero keeps its sign; the float the adapters keep is the float of that decimal.
    const auto same = [](double a, double b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    const auto sameFloat = [](float a, float b) { return std::memcmp(&a, &b, sizeof(a)) == 0; };
    uint32_t seed = 12345u;
    for (const auto& r : ranges) {
        // Typed values and their neighbours (a typed 0 may have neighbours on both sides of 0), then
        // arbitrary host values; all inside the ends, where the clamp maps stretches of decimals back.
        std::vector<int64_t> hostValues;
        for (const double typed : {0.0, 0.5, -6.5, 12.34, 0.4})
            for (int near = -2; near <= 2; ++near)
                hostValues.push_back(int64_t(HostValueFromDouble(typed, r.min, r.max)) + near);
        for (int i = 0; i < 20000; ++i) {
            seed = seed * 1664525u + 1013904223u;
            hostValues.push_back(int32_t(seed));
        }
        for (const int64_t hostValue : hostValues) {
            if (hostValue <= kLo || hostValue >= kHi)
                continue;
            const double expected = FirstDecimalMappingBack(int32_t(hostValue), r.min, r.max);
            const double simplest = SimplestDoubleFromHostValue(int32_t(hostValue), r.min, r.max);
            ASSERT_TRUE(same(simplest, expected))
                << hostValue << " in " << r.min << ".." << r.max << ": " << simplest << " for " << expected;
            const float simplestFloat = SimplestFloatFromHostValue(int32_t(hostValue), r.min, r.max);
            ASSERT_TRUE(sameFloat(simplestFloat, float(expected)))
                << hostValue << " in " << r.min << ".." << r.max << ": " << simplestFloat << " for " << float(expected);
        }
    }
}

TEST(HostValueConversions, SimplestDoubleGivesTypedValuesAndStaysInTheRange)
{
    const struct
    {
        int32_t hostValue;
        double min, max, expected;
    } cases[] = {
        {HostValueFromDouble(0.0, -20.0, 20.0), -20.0, 20.0, 0.0},
        {HostValueFromDouble(-6.5, -20.0, 20.0), -20.0, 20.0, -6.5},
        {HostValueFromDouble(45.0, 0.0, 100.0), 0.0, 100.0, 45.0},
        {HostValueFromDouble(0.4, 0.0, 20.0), 0.0, 20.0, 0.4},
        {HostValueFromDouble(12.34, 0.0, 30.0), 0.0, 30.0, 12.34},
        {kLo, -20.0, 20.0, -20.0},
        {kHi, 0.0, 100.0, 100.0},
        // Ends of ranges whose bounds are not whole: the bound, not a whole number outside the range.
        {kLo, 0.1, 20.0, 0.1},
        {kLo, 0.25, 0.75, 0.25},
        {kHi, 0.25, 0.75, 0.75},
        {kLo, 0.5, 0.5, 0.5}, // zero range: its one value
        // A whole number about one host step outside an end maps back through the clamp; the search
        // reaches only half a step, so the simplest decimal inside the range is taken.
        {kLo, 1.0 + 0x1p-30, 5.0 + 0x1p-30, 1.000000001},
        {kHi, -5.0 - 0x1p-30, -1.0 - 0x1p-30, -1.000000001},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(SimplestDoubleFromHostValue(c.hostValue, c.min, c.max), c.expected)
            << c.hostValue << " in " << c.min << ".." << c.max;
        EXPECT_EQ(SimplestFloatFromHostValue(c.hostValue, c.min, c.max), float(c.expected))
            << c.hostValue << " in " << c.min << ".." << c.max;
    }
}
