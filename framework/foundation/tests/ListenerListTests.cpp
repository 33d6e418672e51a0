// Long listener lists: many widgets share one event, and tearing them down must keep
// every rule of a short list (order, every entry of a listener, changes during a walk).
#include <gtest/gtest.h>
#include <malloc.h>

#include <algorithm>
#include <functional>
#include <numeric>
#include <ostream>
#include <random>
#include <vector>

#include "framework/foundation/core/TListenerList.h"

using Morvik::Core::TListenerList;

namespace {

// A listener that is known by its number and may act when it runs.
struct SListener
{
    int id = 0;
    std::function<void()> action;
};

// Enough listeners for the list to be a long one.
constexpr int kLong = 300;

class ListenerListTest : public ::testing::Test
{
protected:
    ListenerListTest() : listeners(kLong)
    {
        for (int i = 0; i < kLong; ++i)
            listeners[i].id = i;
    }

    // The numbers one walk reaches, in order.
    std::vector<int> Walked()
    {
        std::vector<int> walked;
        list.Walk([&walked](SListener* listener) {
            walked.push_back(listener->id);
            if (listener->action)
                listener->action();
        });
        return walked;
    }

    void AddAll()
    {
        for (SListener& listener : listeners)
            list.Add(&listener);
    }

    std::vector<SListener> listeners;
    TListenerList<SListener> list;
};

// An order of removing the numbers 0 .. kLong-1.
struct SRemovalOrder
{
    const char* name;
    std::function<std::vector<int>()> order;
};

void PrintTo(const SRemovalOrder& order, std::ostream* out)
{
    *out << order.name;
}

std::vector<int> Ascending()
{
    std::vector<int> order(kLong);
    std::iota(order.begin(), order.end(), 0);
    return order;
}

const SRemovalOrder kRemovalOrders[] = {
    {"InOrder", Ascending},
    {"Reverse",
        [] {
            std::vector<int> order = Ascending();
            std::reverse(order.begin(), order.end());
            return order;
        }},
    {"Shuffled",
        [] {
            std::vector<int> order = Ascending();
            std::shuffle(order.begin(), order.end(), std::mt19937(7));
            return order;
        }},
    {"MiddleOut",
        [] {
            std::vector<int> order;
            for (int step = 0; step < kLong / 2; ++step) {
                order.push_back(kLong / 2 - 1 - step);
                order.push_back(kLong / 2 + step);
            }
            return order;
        }},
};

class ListenerListRemovalTest : public ListenerListTest, public ::testing::WithParamInterface<SRemovalOrder>
{
};

} // namespace

// After every removal a walk reaches exactly the listeners left, in insertion order; a
// listener entered twice (every seventh) loses both entries with one removal.
TEST_P(ListenerListRemovalTest, WalkReachesTheRestInOrder)
{
    std::vector<int> expected;
    for (int i = 0; i < kLong; ++i) {
        list.Add(&listeners[i]);
        expected.push_back(i);
    }
    for (int i = 0; i < kLong; i += 7) {
        list.Add(&listeners[i]);
        expected.push_back(i);
    }
    ASSERT_EQ(expected, Walked());
    for (int gone : GetParam().order()) {
        list.Remove(&listeners[gone]);
        expected.erase(std::remove(expected.begin(), expected.end(), gone), expected.end());
        ASSERT_EQ(expected, Walked()) << "after removing " << gone;
    }
    // The emptied list takes listeners again.
    list.Add(&listeners[5]);
    EXPECT_EQ(std::vector<int>{5}, Walked());
}

INSTANTIATE_TEST_SUITE_P(Orders, ListenerListRemovalTest, ::testing::ValuesIn(kRemovalOrders),
    [](const ::testing::TestParamInfo<SRemovalOrder>& info) { return info.param.name; });

// A long list that most listeners leave is laid out anew for the few left, inside the memory it
// had; it still finds each of them, and growing back past that layout keeps the order.
TEST_F(ListenerListTest, ALongListThatShrankFindsItsListenersAndGrowsAgain)
{
    for (int i = 0; i < kLong / 2; ++i)
        list.Add(&listeners[i]);
    std::vector<int> expected;
    for (int i = 0; i < kLong / 2; ++i) {
        if (i % 20 == 3)
            expected.push_back(i);
        else
            list.Remove(&listeners[i]);
    }
    ASSERT_EQ(expected, Walked());
    // Every one left is found again: removing one takes exactly that one.
    list.Remove(&listeners[expected[1]]);
    expected.erase(expected.begin() + 1);
    ASSERT_EQ(expected, Walked());
    for (int i = kLong / 2; i < kLong; ++i) {
        list.Add(&listeners[i]);
        expected.push_back(i);
    }
    ASSERT_EQ(expected, Walked());
    for (int i = kLong / 2; i < kLong; i += 2) {
        list.Remove(&listeners[i]);
        expected.erase(std::find(expected.begin(), expected.end(), i));
    }
    EXPECT_EQ(expected, Walked());
}

TEST_F(ListenerListTest, RemovalDuringAWalkOfALongListOnlyMarks)
{
    AddAll();
    // The tenth listener removes itself, every listener before it and every odd one after it.
    listeners[10].action = [this] {
        for (int i = 0; i < kLong; ++i) {
            if (i <= 10 || i % 2 == 1)
                list.Remove(&listeners[i]);
        }
    };
    std::vector<int> expected = Ascending();
    expected.resize(11);
    for (int i = 12; i < kLong; i += 2)
        expected.push_back(i);
    EXPECT_EQ(expected, Walked());
    expected.erase(expected.begin(), expected.begin() + 11);
    EXPECT_EQ(expected, Walked());
}

TEST_F(ListenerListTest, ListenerAddedDuringAWalkOfALongListRunsInIt)
{
    // Half the listeners, the first removed; the last one adds the other half and
    // enters itself again, which makes the block grow under the walk.
    for (int i = 0; i < kLong / 2; ++i)
        list.Add(&listeners[i]);
    list.Remove(&listeners[0]);
    SListener& last = listeners[kLong / 2 - 1];
    last.action = [this, &last] {
        last.action = nullptr;
        for (int i = kLong / 2; i < kLong; ++i)
            list.Add(&listeners[i]);
        list.Add(&last);
    };
    std::vector<int> expected = Ascending();
    expected.erase(expected.begin());
    expected.push_back(last.id);
    EXPECT_EQ(expected, Walked());
    // One removal takes both entries of the one entered twice, the others stay in order.
    list.Remove(&last);
    expected.erase(std::remove(expected.begin(), expected.end(), last.id), expected.end());
    EXPECT_EQ(expected, Walked());
}

TEST_F(ListenerListTest, NestedWalkOfALongListSkipsTheBusyListener)
{
    AddAll();
    int nested = 0;
    listeners[100].action = [this, &nested] {
        if (nested++ == 0) {
            list.Remove(&listeners[200]);
            std::vector<int> inner = Walked();
            EXPECT_EQ(static_cast<size_t>(kLong - 2), inner.size());
            EXPECT_EQ(inner.end(), std::find(inner.begin(), inner.end(), 100)) << "busy";
            EXPECT_EQ(inner.end(), std::find(inner.begin(), inner.end(), 200)) << "removed";
        }
    };
    EXPECT_EQ(static_cast<size_t>(kLong - 1), Walked().size());
}

namespace {

// What a lone listener does while it runs, and the numbers two walks reach.
struct SLoneCase
{
    const char* name;
    std::function<void(TListenerList<SListener>& list, SListener& lone, SListener& other)> action;
    std::vector<int> firstWalk;
    std::vector<int> secondWalk;
};

void PrintTo(const SLoneCase& lone, std::ostream* out)
{
    *out << lone.name;
}

const SLoneCase kLoneCases[] = {
    {"Nothing", [](TListenerList<SListener>&, SListener&, SListener&) {}, {0}, {0}},
    {"RemovesItself", [](TListenerList<SListener>& list, SListener& lone, SListener&) { list.Remove(&lone); }, {0}, {}},
    {"AddsAnother", [](TListenerList<SListener>& list, SListener&, SListener& other) { list.Add(&other); }, {0, 1},
        {0, 1}},
    {"RemovesItselfAndComesBack",
        [](TListenerList<SListener>& list, SListener& lone, SListener&) {
            list.Remove(&lone);
            list.Add(&lone);
        },
        {0, 0}, {0}},
    {"RemovesAStranger", [](TListenerList<SListener>& list, SListener&, SListener& other) { list.Remove(&other); }, {0},
        {0}},
};

class ListenerListLoneTest : public ListenerListTest, public ::testing::WithParamInterface<SLoneCase>
{
};

} // namespace

// A list of one listener keeps the rules of longer ones while that listener changes it,
// the walk it started included; a nested walk skips it.
TEST_P(ListenerListLoneTest, ChangesDuringItsWalk)
{
    const SLoneCase& change = GetParam();
    SListener& lone = listeners[0];
    SListener& other = listeners[1];
    bool done = false;
    int nested = -1;
    lone.action = [&] {
        if (done)
            return;
        done = true;
        nested = static_cast<int>(Walked().size());
        change.action(list, lone, other);
    };
    list.Add(&lone);
    EXPECT_EQ(change.firstWalk, Walked());
    EXPECT_EQ(0, nested) << "the running listener is busy";
    EXPECT_EQ(change.secondWalk, Walked());
}

INSTANTIATE_TEST_SUITE_P(Changes, ListenerListLoneTest, ::testing::ValuesIn(kLoneCases),
    [](const ::testing::TestParamInfo<SLoneCase>& info) { return info.param.name; });

// Most events of a widget get one listener: lists of one take no memory besides themselves, and
// a second listener, removing it or a walk keep every rule.
TEST_F(ListenerListTest, ALoneListenerTakesNoBlock)
{
    std::vector<TListenerList<SListener>> lists(1000);
    const size_t before = mallinfo2().uordblks;
    for (TListenerList<SListener>& lone : lists)
        lone.Add(&listeners[3]);
    EXPECT_EQ(before, mallinfo2().uordblks);
    lists[0].Remove(&listeners[4]);
    lists[1].Remove(&listeners[3]);
    lists[2].Add(&listeners[4]);
    std::vector<std::vector<int>> walked;
    for (int i = 0; i < 3; ++i) {
        walked.emplace_back();
        lists[i].Walk([&walked](SListener* listener) { walked.back().push_back(listener->id); });
    }
    EXPECT_EQ((std::vector<std::vector<int>>{{3}, {}, {3, 4}}), walked);
}

TEST(ListenerList, IsOnePointer)
{
    EXPECT_EQ(sizeof(void*), sizeof(TListenerList<SListener>));
}

namespace {

// Bytes the allocator hands out now, large blocks of their own included.
size_t BytesInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace

// A long list whose listeners come and go keeps only about as many entries as it has listeners: removed
// entries are dropped once they outnumber the live ones, so its memory does not grow with the churn.
TEST_F(ListenerListTest, ALongListThatListenersComeAndGoStaysItsSize)
{
    AddAll();
    SListener passing;
    passing.id = kLong;
    const size_t before = BytesInUse();
    for (int i = 0; i < 200000; ++i) {
        list.Add(&passing);
        list.Remove(&passing);
    }
    const size_t after = BytesInUse();
    EXPECT_LT(after, before + 256 * 1024) << "bytes in use grew from " << before << " to " << after;
    EXPECT_EQ(static_cast<size_t>(kLong), Walked().size());
}
