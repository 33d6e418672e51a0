/*
 * Tests CDivisorTree, which keeps the greatest common divisor of a changing set of numbers. Add
 * returns a slot, and that slot is what Remove needs to take the number out again. Worked cases
 * come first, then a long random run is compared with DivisorOf, which computes the answer afresh
 * from a map kept in step with the tree.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <numeric>
#include <random>

#include "framework/foundation/containers/CDivisorTree.h"

using Morvik::Containers::CDivisorTree;

namespace {

// The divisor worked out over every number held, as the tree must give it.
int32_t DivisorOf(const std::map<size_t, int32_t>& held)
{
    // gcd(0, x) is x, so 0 is the neutral start and also the answer for an empty map, as for an
    // empty tree.
    int32_t divisor = 0;
    for (const auto& slot : held)
        divisor = std::gcd(divisor, slot.second);
    return divisor;
}

} // namespace

TEST(DivisorTree, EmptyHoldsNoDivisor)
{
    CDivisorTree tree;
    EXPECT_EQ(tree.GetDivisor(), 0);
    EXPECT_EQ(tree.GetCount(), 0u);
    const size_t slot = tree.Add(40);
    EXPECT_EQ(tree.GetDivisor(), 40);
    tree.Remove(slot);
    EXPECT_EQ(tree.GetDivisor(), 0);
    EXPECT_EQ(tree.GetCount(), 0u);
}

TEST(DivisorTree, FollowsAddsAndRemovals)
{
    const struct
    {
        // Equal numbers take separate slots, so removing one 30 of three keeps 30. In the last row
        // the 10 hides the 30 shared by the others, which must return once it is removed.
        std::vector<int32_t> values;
        size_t removed; // index into values
        int32_t before, after;
    } cases[] = {
        {{20, 30}, 0, 10, 30},
        {{40, 60, 100}, 2, 20, 20},
        {{70, 2147483640}, 0, 10, 2147483640},
        {{30, 30, 30}, 1, 30, 30},
        {{60, 90, 150, 210, 10}, 4, 10, 30},
    };
    for (const auto& c : cases) {
        CDivisorTree tree;
        std::vector<size_t> slots;
        for (int32_t value : c.values)
            slots.push_back(tree.Add(value));
        EXPECT_EQ(tree.GetDivisor(), c.before) << c.values.size();
        tree.Remove(slots[c.removed]);
        EXPECT_EQ(tree.GetDivisor(), c.after) << c.values.size();
        EXPECT_EQ(tree.GetCount(), c.values.size() - 1);
    }
}

// Numbers come and go in a random order across many growths of the tree,
// freed slots taken again.
TEST(DivisorTree, MatchesTheDivisorOfWhatItHolds)
{
    // The fixed seed repeats the same sequence on each run, so a failing step can be reached
    // again.
    std::mt19937 random(7);
    CDivisorTree tree;
    std::map<size_t, int32_t> held;
    for (int step = 0; step < 5000; ++step) {
        // Three steps in five add, so the set grows by about one number per five steps, to roughly
        // 1000 at the end.
        const bool add = held.empty() || random() % 5 < 3;
        if (add) {
            // Mostly multiples of 60, sometimes another, so the divisor moves.
            const int32_t value
                = random() % 50 == 0 ? 10 * (1 + int32_t(random() % 9)) : 60 * (1 + int32_t(random() % 40));
            const size_t slot = tree.Add(value);
            ASSERT_EQ(held.count(slot), 0u) << "a slot in use was handed out";
            held[slot] = value;
        } else {
            auto victim = held.begin();
            std::advance(victim, random() % held.size());
            // The slot is read from the map entry, so the tree must be told before erase
            // invalidates the iterator.
            tree.Remove(victim->first);
            held.erase(victim);
        }
        ASSERT_EQ(tree.GetDivisor(), DivisorOf(held)) << "step " << step;
        ASSERT_EQ(tree.GetCount(), held.size());
    }
}
