/*
 * Checks a table that samples a function at evenly spaced points over a range and interpolates
 * linearly between them. Arguments outside the range read the value at the nearer end. The other
 * tests cover degenerate tables, a NaN argument and a change of the count.
 */
#include "framework/foundation/containers/TLinearInterpolator.h"
#include "framework/foundation/containers/TLookupTable.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using Morvik::Core::TLinearInterpolator;
using Morvik::Core::TLookupTable;

namespace {

typedef TLookupTable<float, TLinearInterpolator<float, float>> CTable;

float FromdB(float x)
{
    // The factor 0.05 is 1/20: -60 dB gives 0.001 and 60 dB gives 1000.
    return std::pow(10.0f, 0.05f * x);
}

} // namespace

TEST(LookupTableTest, DecibelTable)
{
    const CTable table(1024, FromdB, -60.0f, 60.0f);
    EXPECT_EQ(1024, table.GetCount());
    EXPECT_EQ(FromdB(-60.0f), table.Lookup(-80.0f));
    EXPECT_EQ(FromdB(-60.0f), table.Lookup(-60.0f));
    // At the maximum the read lands (within rounding) on the last point.
    EXPECT_NEAR(1000.0f, table.Lookup(60.0f), 1e-2f);
    EXPECT_EQ(table.Lookup(60.0f), table.Lookup(1000.0f));
    // Index 1024 is one past the 1024 counted points, yet readable: it holds the function at the
    // maximum.
    EXPECT_EQ(FromdB(60.0f), table.GetEntry(1024));
    EXPECT_NEAR(1000.0f, table.GetEntry(1023), 1e-2f);
    // Points 120/1023 dB apart, sampled in single precision.
    const float step = 120.0f * (1.0f / 1023.0f);
    EXPECT_EQ(FromdB(step * 512.0f - 60.0f), table.GetEntry(512));
    // Inside: between the neighbouring entries and close to the function.
    for (float x = -59.5f; x < 60.0f; x += 7.3f) {
        const float y = table.Lookup(x);
        // The lower neighbour's index: -59.5 lies 0.5 dB above the minimum, 0.5 * 8.525 is about
        // 4.26, so entries 4 and 5 enclose the result. The order of the bounds relies on FromdB
        // rising with x.
        const int i = static_cast<int>((x + 60.0f) * (1023.0f / 120.0f));
        EXPECT_GE(y, table.GetEntry(i)) << x;
        EXPECT_LE(y, table.GetEntry(i + 1)) << x;
        EXPECT_NEAR(FromdB(x), y, FromdB(x) * 1e-3f) << x;
    }
}

TEST(LookupTableTest, LinearFunctionIsExactAtMidpoints)
{
    const CTable table(
        5, [](float x) { return 2.0f * x; }, 0.0f, 4.0f);
    // Five points over 0 to 4 lie 1 apart, so 1.5 is halfway between the entries 2 and 4, which
    // gives 3.
    EXPECT_FLOAT_EQ(3.0f, table.Lookup(1.5f));
    EXPECT_FLOAT_EQ(7.0f, table.Lookup(3.5f));
}

TEST(LookupTableTest, DegenerateTablesStayInside)
{
    const CTable flat(
        4, [](float) { return 1.0f; }, 2.0f, 2.0f);
    EXPECT_EQ(1.0f, flat.Lookup(5.0f));
    const CTable single(
        1, [](float x) { return x; }, 0.0f, 1.0f);
    EXPECT_EQ(0.0f, single.Lookup(0.5f));
    const CTable empty(0, nullptr, 0.0f, 1.0f);
    EXPECT_EQ(0.0f, empty.Lookup(0.5f));
    const CTable unset(3, nullptr, 0.0f, 1.0f);
    EXPECT_EQ(0.0f, unset.Lookup(0.5f));
    const CTable table(
        3, [](float x) { return x; }, 0.0f, 1.0f);
    EXPECT_TRUE(std::isnan(table.Lookup(std::numeric_limits<float>::quiet_NaN())));
}

TEST(LookupTableTest, SetCountKeepsWhatFits)
{
    CTable table(
        3, [](float x) { return x + 1.0f; }, 0.0f, 2.0f);
    Morvik::Containers::ICount& count = table;
    count.SetCount(5);
    EXPECT_EQ(5, count.GetCount());
    EXPECT_EQ(1.0f, table.GetEntry(0));
    EXPECT_EQ(3.0f, table.GetEntry(2));
    // Growing from 3 to 5 keeps the old samples, while the entry one past the new count reads
    // zero.
    EXPECT_EQ(0.0f, table.GetEntry(5));
    EXPECT_EQ(1.0f, table.Lookup(0.0f));
}
