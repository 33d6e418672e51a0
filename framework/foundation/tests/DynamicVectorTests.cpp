/*
 * Pins down how resizing a vector changes its count, its capacity and its content. The growth
 * strategies are asked directly for a new capacity from a requested count and the current
 * capacity, and vectors built on them go through sequences of Resize calls. Tracked elements and
 * marked values tell whether a reallocation carried elements over or built them anew.
 * TDynamicVector must keep content across a reallocation, while TNCDynamicVector drops it and can
 * also hand its block over.
 */
#include "framework/foundation/core/TDynamicVector.h"

#include <gtest/gtest.h>

#include <climits>
#include <stdexcept>
#include <vector>

using namespace Morvik::Core;

namespace {

// One resize and the capacity and count it must leave.
struct ResizeStep
{
    int count;
    // With false the capacity must stay, even when the count falls far below it.
    bool allowShrink;
    int capacity;
};

// Steps run on one vector, so each expected capacity depends on what the step before left. Counts
// are compared as given, so a negative count cannot be used here: it would read back as 0.
template <class Vector>
void RunSteps(Vector& v, const std::vector<ResizeStep>& steps)
{
    for (const ResizeStep& s : steps) {
        v.Resize(s.count, s.allowShrink);
        EXPECT_EQ(s.count, v.GetCount()) << "resize to " << s.count;
        EXPECT_EQ(s.capacity, v.GetCapacity()) << "resize to " << s.count << " shrink " << s.allowShrink;
        // Holding no block and having capacity 0 must go together.
        EXPECT_EQ(s.capacity == 0, v.GetData() == nullptr);
    }
}

// Counts live instances so leaks and double deletes show up.
struct Tracked
{
    static int live;
    // Stays -1 until a test writes it, which tells a freshly built element from a carried one.
    int value = -1;
    Tracked() { ++live; }
    Tracked(const Tracked& o) : value(o.value) { ++live; }
    Tracked& operator=(const Tracked& o) = default;
    virtual ~Tracked() { --live; }
};
// Shared by the tests and compared with absolute numbers, so a test must leave it at 0 for the
// next one.
int Tracked::live = 0;

} // namespace

TEST(GrowthStrategyTest, ExpCapacities)
{
    const CExpGrowthStrategy s;
    // The expected capacities are multiples of 4. Growth can go past the rounded count: 13 on 12
    // gives 20, not 16. Shrinking waits until the count is well below: 5 on 8 stays at 8, while 3
    // on 8 drops to 4.
    const struct
    {
        int count, capacity, expected;
    } cases[] = {
        {0, 0, 0},
        {1, 0, 4},
        {4, 0, 4},
        {5, 0, 8},
        {5, 4, 8},
        {9, 8, 12},
        {13, 12, 20},
        {6, 8, 8},
        {5, 8, 8},
        {3, 8, 4},
        {0, 8, 0},
        {8, 8, 8},
        {7, 12, 8},
        {100, 8, 100},
        {101, 8, 104},
        {19, 12, 20},
        {2, 4, 4},
        {1, 4, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, s.GetNewCapacity(c.count, c.capacity)) << c.count << " on " << c.capacity;
}

TEST(GrowthStrategyTest, CapacitiesNearTheIntLimitNeverOverflow)
{
    const CExpGrowthStrategy exp;
    const int top = CExpGrowthStrategy::kMaxCapacity;
    EXPECT_EQ(top, exp.GetNewCapacity(top - 1, 2000000000));
    // Growing 1600000000 by half would give 2400000000, past INT_MAX, so the result has to stop at
    // kMaxCapacity.
    EXPECT_EQ(top, exp.GetNewCapacity(1600000001, 1600000000));
    // A request past the largest block answers less than the request.
    EXPECT_LT(exp.GetNewCapacity(INT_MAX, 0), INT_MAX);
    EXPECT_LT(exp.GetNewCapacity(INT_MAX, top), INT_MAX);

    const CStepGrowthStrategy step(1000);
    // Adding the step of 1000 would overflow, so growth stops at INT_MAX.
    EXPECT_EQ(INT_MAX, step.GetNewCapacity(INT_MAX - 5, INT_MAX - 10));
    EXPECT_EQ(5, step.GetNewCapacity(5, INT_MAX - 10));
    EXPECT_EQ(INT_MAX - 10, step.GetNewCapacity(INT_MAX - 500, INT_MAX - 10));
}

TEST(DynamicVectorTest, RequestPastTheLargestBlockThrowsAndChangesNothing)
{
    TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>> v;
    v.Resize(3, true);
    v[0] = 'a';
    // The request must fail before anything changes: the count of 3, the capacity of 4 and the
    // element are read back below.
    EXPECT_THROW(v.Resize(INT_MAX, true), std::length_error);
    EXPECT_EQ(3, v.GetCount());
    EXPECT_EQ(4, v.GetCapacity());
    EXPECT_EQ('a', v[0]);
}

TEST(GrowthStrategyTest, StepCapacities)
{
    const CStepGrowthStrategy one;
    EXPECT_EQ(1, one.GetStep());
    // Growth takes the larger of the count and the capacity plus one step: 10 on 3 gives 10. A
    // count one step below keeps the capacity (2 on 3 stays 3); further below, it drops to the
    // count itself (1 on 3 gives 1).
    const struct
    {
        int count, capacity, expected;
    } cases[] = {
        {1, 0, 1},
        {2, 1, 2},
        {10, 3, 10},
        {2, 3, 3},
        {1, 3, 1},
        {3, 3, 3},
        {0, 1, 1},
        {0, 2, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, one.GetNewCapacity(c.count, c.capacity)) << c.count << " on " << c.capacity;

    const CStepGrowthStrategy four(4);
    EXPECT_EQ(4, four.GetNewCapacity(1, 0));
    EXPECT_EQ(9, four.GetNewCapacity(9, 4));
    EXPECT_EQ(4, four.GetNewCapacity(1, 4));
    EXPECT_EQ(2, four.GetNewCapacity(2, 8));
}

TEST(DynamicVectorTest, StartsEmpty)
{
    TDynamicVector<int> v;
    EXPECT_EQ(nullptr, v.GetData());
    EXPECT_EQ(0, v.GetCount());
    EXPECT_EQ(0, v.GetCapacity());
}

TEST(DynamicVectorTest, ExpGrowthSequence)
{
    TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>> v;
    RunSteps(v, {{1, true, 4}, {5, true, 8}, {9, true, 12}, {13, true, 20}});
}

TEST(DynamicVectorTest, ExpShrinkOnlyWhenAllowedAndWellBelow)
{
    TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>> v;
    RunSteps(v, {{8, true, 8}, {6, true, 8}, {3, false, 8}, {3, true, 4}, {0, true, 0}});
}

TEST(DynamicVectorTest, StepGrowthSequence)
{
    TDynamicVector<int> v;
    RunSteps(v, {{1, true, 1}, {2, true, 2}, {3, true, 3}, {10, true, 10}});
    TDynamicVector<int> w;
    // The last step allows shrinking, yet 0 is just one step below 1, so the block stays.
    RunSteps(w, {{3, true, 3}, {2, true, 3}, {1, true, 1}, {0, false, 1}, {0, true, 1}});
}

TEST(DynamicVectorTest, CountFollowsRequestWhenCapacityStays)
{
    TDynamicVector<float, CStepGrowthStrategy, TMemoryCopier<float>> v;
    RunSteps(v, {{5, true, 5}, {4, true, 5}, {1, false, 5}, {5, false, 5}});
}

TEST(DynamicVectorTest, NegativeCountReadsAsEmpty)
{
    TDynamicVector<int> v;
    v.Resize(3, true);
    // -2 counts as 0, which is more than one step below 3, so the block is released.
    v.Resize(-2, true);
    EXPECT_EQ(0, v.GetCount());
    EXPECT_EQ(0, v.GetCapacity());
    EXPECT_EQ(nullptr, v.GetData());
}

// Both copiers must carry the same elements over.
template <class Vector>
class KeepingVectorTest : public ::testing::Test
{
};
typedef ::testing::Types<TDynamicVector<float, CStepGrowthStrategy, TMemoryCopier<float>>,
    TDynamicVector<float, CStepGrowthStrategy, TEqualOperatorCopier<float>>,
    TDynamicVector<float, CExpGrowthStrategy, TMemoryCopier<float>>>
    KeepingVectors;
TYPED_TEST_SUITE(KeepingVectorTest, KeepingVectors);

TYPED_TEST(KeepingVectorTest, GrowthKeepsContent)
{
    TypeParam v;
    v.Resize(3, true);
    for (int i = 0; i < 3; ++i)
        v[i] = 1.5f * static_cast<float>(i);
    v.Resize(40, true);
    ASSERT_GE(v.GetCapacity(), 40);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(1.5f * static_cast<float>(i), v[i]);
}

TYPED_TEST(KeepingVectorTest, ShrinkKeepsWhatFits)
{
    TypeParam v;
    v.Resize(20, true);
    for (int i = 0; i < 20; ++i)
        v[i] = static_cast<float>(i);
    v.Resize(2, true);
    ASSERT_LT(v.GetCapacity(), 20);
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(static_cast<float>(i), v[i]);
}

TEST(DynamicVectorTest, OnlyTheLoweredCountIsCarriedOver)
{
    TDynamicVector<Tracked> v;
    v.Resize(4, true);
    for (int i = 0; i < 4; ++i)
        v[i].value = i;
    v.Resize(2, false); // capacity stays 4
    ASSERT_EQ(4, v.GetCapacity());
    v.Resize(6, true); // reallocates, carrying only the two in use
    EXPECT_EQ(0, v[0].value);
    EXPECT_EQ(1, v[1].value);
    // Slots 2 and 3 held 2 and 3 in the old block, so -1 shows they were built anew instead of
    // copied.
    for (int i = 2; i < 6; ++i)
        EXPECT_EQ(-1, v[i].value) << i;
}

TEST(DynamicVectorTest, ClassElementsAreConstructedAndDestroyedExactlyOnce)
{
    {
        TDynamicVector<Tracked> v;
        v.Resize(3, true);
        EXPECT_EQ(3, Tracked::live);
        v.Resize(10, true);
        EXPECT_EQ(10, Tracked::live);
        v.Resize(0, true);
        EXPECT_EQ(0, Tracked::live);
        // Left in place so that the vector's destructor has five elements to destroy.
        v.Resize(5, true);
    }
    EXPECT_EQ(0, Tracked::live);
}

TEST(NCDynamicVectorTest, ReallocationDiscardsContentButSameCapacityKeepsIt)
{
    TNCDynamicVector<Tracked> v;
    v.Resize(2, true);
    v[0].value = 7;
    v[1].value = 8;
    v.Resize(1, true); // within one step: same block
    EXPECT_EQ(2, v.GetCapacity());
    EXPECT_EQ(7, v[0].value);
    v.Resize(5, true);
    EXPECT_EQ(5, v.GetCapacity());
    for (int i = 0; i < 5; ++i)
        EXPECT_EQ(-1, v[i].value);
}

TEST(NCDynamicVectorTest, DetachAndAttachMoveTheBlock)
{
    TNCDynamicVector<int> v;
    v.Resize(3, true);
    v[2] = 42;
    int* block = v.Detach();
    EXPECT_EQ(nullptr, v.GetData());
    EXPECT_EQ(0, v.GetCount());
    EXPECT_EQ(0, v.GetCapacity());
    TNCDynamicVector<int> w;
    w.Resize(1, true);
    w.Attach(block, 3, 3);
    EXPECT_EQ(42, w[2]);
    EXPECT_EQ(3, w.GetCount());
    w.Attach(w.GetData(), 2, 3); // its own block: kept, not freed
    EXPECT_EQ(42, w[2]);
    EXPECT_EQ(2, w.GetCount());
    w.Attach(nullptr, 0, 0);
    EXPECT_EQ(nullptr, w.GetData());
}

TEST(NCDynamicVectorTest, ResizeIsVirtual)
{
    TDynamicVector<int> v;
    TNCDynamicVector<int>& base = v;
    v.Resize(1, true);
    v[0] = 9;
    // 3 on 1 reallocates. The 9 survives only if the call through the base reaches
    // TDynamicVector's Resize, since the base version drops content.
    base.Resize(3, true);
    EXPECT_EQ(9, v[0]);
}
