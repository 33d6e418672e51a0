#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <thread>
#include <vector>

#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/CWorkBudget.h"
#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/Limits.h"

using Morvik::Core::CEventProvider;
using Morvik::Core::CWorkBudget;
using Morvik::Core::ICommand;

namespace {

// A listener that counts its runs and notifies next (when set) in each.
class CRelay : public ICommand
{
public:
    void Execute() override
    {
        ++runs;
        if (next)
            next->Notify();
    }
    CEventProvider* next = nullptr;
    int64_t runs = 0;
};

// A formula's operations cost a unit of work for each whole kFormulaOperationsPerWork of them, rounded down,
// up to 2^40, which NaN and anything larger count as.
TEST(WorkBudgetTest, OperationsWorkIsAUnitPerWholeShareRoundedDownAndBounded)
{
    const double per = Morvik::Limits::kFormulaOperationsPerWork;
    const int64_t most = int64_t(1) << 40;
    const struct
    {
        double operations;
        int64_t work;
    } cases[] = {{0.0, 0}, {1.0, 0}, {per - 0.5, 0}, {per, 1}, {2 * per - 1, 1}, {2 * per, 2}, {1000 * per + 3, 1000},
        {per * double(most - 1), most - 1}, {per * double(most), most}, {per * double(most) * 4, most}, {1e300, most},
        {INFINITY, most}, {NAN, most}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.operations);
        EXPECT_EQ(c.work, CWorkBudget::OperationsWork(c.operations));
    }
}

TEST(WorkBudgetTest, AtTheLimitEveryStepIsTakenAndOneMoreIsRefused)
{
    const struct
    {
        int64_t limit;
        int64_t steps;
        bool taken;
    } cases[] = {{1, 1, true}, {1, 2, false}, {10, 10, true}, {10, 11, false},
        {CWorkBudget::kMaxChangeSteps, CWorkBudget::kMaxChangeSteps, true},
        {CWorkBudget::kMaxChangeSteps, CWorkBudget::kMaxChangeSteps + 1, false}};
    for (const auto& c : cases) {
        const int64_t dropped = CWorkBudget::GetDroppedWork();
        CWorkBudget change(c.limit);
        EXPECT_TRUE(CWorkBudget::Take(c.steps - 1)) << c.limit;
        EXPECT_EQ(c.taken, CWorkBudget::Take()) << c.limit << " " << c.steps;
        EXPECT_EQ(c.taken ? dropped : dropped + 1, CWorkBudget::GetDroppedWork());
    }
}

TEST(WorkBudgetTest, ASpentBudgetRefusesEvenASmallerStepUntilItCloses)
{
    {
        CWorkBudget change(5);
        EXPECT_FALSE(CWorkBudget::Take(6));
        EXPECT_FALSE(CWorkBudget::Take(1));
    }
    CWorkBudget next(5);
    EXPECT_TRUE(CWorkBudget::Take(5));
}

TEST(WorkBudgetTest, OutsideABudgetNothingIsCounted)
{
    EXPECT_TRUE(CWorkBudget::Take(CWorkBudget::kMaxBatchSteps * 4));
}

TEST(WorkBudgetTest, ABudgetOpenedInsideAnotherSharesIt)
{
    CWorkBudget outer(3);
    {
        CWorkBudget inner(100);
        EXPECT_TRUE(CWorkBudget::Take(3));
    }
    EXPECT_FALSE(CWorkBudget::Take());
}

// What a budget took is what its opener is charged for (a load its links' first transfers): the steps taken, all of
// them once spent; a budget opened inside another tells none, its opener telling them.
TEST(WorkBudgetTest, TheOpenerTellsTheStepsTakenAndAnInnerOneNone)
{
    CWorkBudget outer(10);
    EXPECT_EQ(0, outer.GetTaken());
    EXPECT_TRUE(CWorkBudget::Take(3));
    {
        CWorkBudget inner(100);
        EXPECT_TRUE(CWorkBudget::Take(4));
        EXPECT_EQ(0, inner.GetTaken());
    }
    EXPECT_EQ(7, outer.GetTaken());
    EXPECT_FALSE(CWorkBudget::Take(4));
    EXPECT_EQ(10, outer.GetTaken());
}

TEST(WorkBudgetTest, EachThreadHasABudgetOfItsOwn)
{
    CWorkBudget change(1);
    EXPECT_TRUE(CWorkBudget::Take());
    bool taken = false;
    std::thread other([&taken] {
        CWorkBudget own(1);
        taken = CWorkBudget::Take();
    });
    other.join();
    EXPECT_TRUE(taken);
    EXPECT_FALSE(CWorkBudget::Take());
}

// Events fanning out two ways at each of twenty levels: a million runs unbounded.
TEST(WorkBudgetTest, AnEventCascadeStopsAtItsBudgetAndTheNextChangeRunsWhole)
{
    const int kLevels = 20;
    CEventProvider events[kLevels];
    CRelay relays[kLevels][2];
    for (int level = 0; level < kLevels; ++level) {
        for (CRelay& relay : relays[level]) {
            relay.next = level + 1 < kLevels ? &events[level + 1] : nullptr;
            events[level].AddListener(relay);
        }
    }
    auto runs = [&] {
        int64_t total = 0;
        for (auto& pair : relays)
            total += pair[0].runs + pair[1].runs;
        return total;
    };
    {
        CWorkBudget change(1000);
        events[0].Notify();
    }
    EXPECT_EQ(1000, runs());
    // A change of its own starts with a whole budget.
    {
        CWorkBudget change(1000);
        events[kLevels - 1].Notify();
    }
    EXPECT_EQ(1002, runs());
}

// Listeners each of which adds the next to their event as it runs: a walk that told every entry added meanwhile
// would run them all.
struct SAddingListeners
{
    class CAdder : public ICommand
    {
    public:
        void Execute() override
        {
            ++owner->runs;
            if (this + 1 != owner->adders.data() + owner->adders.size())
                owner->event.AddListener(this + 1);
        }
        SAddingListeners* owner = nullptr;
    };

    explicit SAddingListeners(size_t count) : adders(count)
    {
        for (CAdder& adder : adders)
            adder.owner = this;
        event.AddListener(adders.front());
    }

    CEventProvider event;
    std::vector<CAdder> adders;
    int64_t runs = 0;
};

// Outside any change a notification is one: what it sets off, the listeners added meanwhile included, runs no
// more than a change's budget.
TEST(WorkBudgetTest, ANotificationOutsideAnyChangeIsOneOfItsOwn)
{
    SAddingListeners listeners(size_t(CWorkBudget::kMaxChangeSteps) + 10);
    listeners.event.Notify();
    EXPECT_EQ(CWorkBudget::kMaxChangeSteps, listeners.runs);
}

} // namespace
