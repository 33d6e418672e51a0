/*
 * Checks the containers for parameter values: fixed and resizable vectors, a series of value sets
 * that can be shortened, and a view that joins two vectors into one index range. For the fixed
 * vector, out-of-range access is part of the contract: reads give 0 and writes are dropped.
 */
#include "framework/audio/CConstParamsValuesMux.h"
#include "framework/audio/CDynamicParamsVariations.h"
#include "framework/audio/CParamsValues.h"

#include <gtest/gtest.h>

using namespace Morvik::Audio::DSP;

TEST(ParamsValues, FixedLengthWithSafeEnds)
{
    CParamsValues zeros(3);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(0.0f, zeros.GetAt(i));
    EXPECT_EQ(0.0f, zeros.GetAt(3));
    zeros.SetAt(3, 1.0f);
    zeros.SetAt(-1, 1.0f);
    EXPECT_EQ(0.0f, zeros.GetAt(3));
    EXPECT_EQ(0.0f, zeros.GetAt(-1));

    const float values[2] = {1.5f, 2.5f};
    // The count of 0 decides, so nothing is taken from the pointer.
    CParamsValues none(0, values);
    EXPECT_EQ(0, none.GetCount());
    EXPECT_EQ(0.0f, none.GetAt(0));

    CParamsValues two(2, values);
    CParamsValues copy(static_cast<const Morvik::Containers::TIConstValueVector<float>&>(two));
    EXPECT_EQ(2.5f, copy.GetAt(1));
}

TEST(ParamsValues, TrimZeroSets)
{
    // Zero sets are removed from the end, but set 0 stays even when it is zero. With increments 0
    // and second 1 the zero set in the middle stays too, because set 2 after it is not zero, hence
    // 3.
    struct SCase
    {
        float increments;
        float second;
        int expected;
    } cases[] = {{0.0f, 0.0f, 1}, {0.0f, 1.0f, 3}, {1.0f, 0.0f, 2}, {1.0f, 1.0f, 3}};
    for (const SCase& c : cases) {
        CDynamicParamsVariations variations(3, 4);
        for (int i = 0; i < 4; ++i) {
            variations.GetSet(0).SetAt(i, 0.0f);
            variations.GetSet(1).SetAt(i, 0.0f);
            variations.GetSet(2).SetAt(i, 0.0f);
        }
        // The values sit at the last index of one set and the first of the other, so a scan that
        // misses either end would fail.
        variations.GetSet(1).SetAt(3, c.increments);
        variations.GetSet(2).SetAt(0, c.second);
        variations.TrimZeroSets();
        EXPECT_EQ(c.expected, variations.GetCount()) << c.increments << " " << c.second;
    }
    CDynamicParamsVariations empty(2, 0);
    // Sets of length 0 count as zero sets, so two of them shrink to one; Resize can then grow the
    // object again.
    empty.TrimZeroSets();
    EXPECT_EQ(1, empty.GetCount());
    empty.Resize(2, 3);
    EXPECT_EQ(2, empty.GetCount());
    EXPECT_EQ(3, empty.GetAt(1).GetCount());
}

TEST(ParamsValues, MuxConcatenates)
{
    float a[8], b[8];
    for (int i = 0; i < 8; ++i) {
        a[i] = float(i);
        b[i] = float(100 + i);
    }
    CParamsValues first(8, a), second(8, b);
    CConstParamsValuesMux mux(&first, &second);
    EXPECT_EQ(16, mux.GetCount());
    // Index 8 is value 8 - 8 = 0 of the second source, and index 7 the last of the first. After
    // the swap, index 8 reaches a[0].
    EXPECT_EQ(100.0f, mux.GetAt(8));
    EXPECT_EQ(7.0f, mux.GetAt(7));
    mux.SetSources(&second, &first);
    EXPECT_EQ(0.0f, mux.GetAt(8));

    CDynamicParamsValues dynamic(2, a);
    CDynamicParamsValues other;
    // Assign takes over the length as well as the values, as other was built without a size.
    other.Assign(dynamic);
    EXPECT_EQ(2, other.GetCount());
    EXPECT_EQ(1.0f, other.GetAt(1));
}
