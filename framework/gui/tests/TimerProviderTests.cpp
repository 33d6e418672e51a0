#include <gtest/gtest.h>

#include <memory>
#include <thread>
#include <vector>

#include "framework/gui/CLockedObjectList.h"
#include "framework/foundation/core/CLoadRound.h"
#include "framework/gui/COSXTimerProvider.h"
#include "platform/desktop/ManualClock.h"
#include "platform/desktop/RunLoop.h"

using namespace Morvik;
using namespace Morvik::GUI;
using Platform::Desktop::ManualClock;
using Platform::Desktop::RunLoop;

namespace {

struct CDeletionCounter : Core::ICommand
{
    explicit CDeletionCounter(int* deleted = nullptr) : deleted(deleted) { }
    ~CDeletionCounter() override
    {
        if (deleted)
            ++*deleted;
    }
    void Execute() override { ++count; }
    int count = 0;
    int* deleted;
};

// Leaves its list when deleted, as a widget adapter leaves the program's list.
struct CRecordingAdapter : IObjectAdapter
{
    CRecordingAdapter(std::vector<int>& log, int id, CLockedObjectList& list) : log(log), id(id), list(list) { }
    ~CRecordingAdapter() override
    {
        log.push_back(-id);
        list.Remove(this);
    }
    void ReleaseObject() override { log.push_back(id); }
    std::vector<int>& log;
    int id;
    CLockedObjectList& list;
};

} // namespace

TEST(TimerProvider, AddingACommandAgainMovesItsPeriod)
{
    ManualClock clock;
    COSXTimerProvider provider(RunLoop::Current());
    CDeletionCounter command;
    provider.AddTimer(100, &command);
    provider.AddTimer(40, &command);
    EXPECT_EQ(provider.GetTimerCount(), 1u);
    RunLoop::Current()->AdvanceAndRun(200);
    EXPECT_EQ(command.count, 5);
    Core::ICommand* pointer = &command;
    provider.RemoveTimer(pointer, false);
    EXPECT_EQ(RunLoop::Current()->GetTimerCount(), 0u);
}

// A command's timer woken from another thread fires at the run loop's next turn, however long its period, without
// the clock moving; a command without a timer is not run.
TEST(TimerProvider, AWokenTimerFiresAtTheNextTurn)
{
    ManualClock clock;
    COSXTimerProvider provider(RunLoop::Current());
    CDeletionCounter command, none;
    provider.AddTimer(60000, &command);
    RunLoop::Current()->RunPending();
    std::thread([&] {
        provider.Wake(&command);
        provider.Wake(&none);
    }).join();
    RunLoop::Current()->RunPending();
    EXPECT_EQ(command.count, 1);
    EXPECT_EQ(none.count, 0);
    Core::ICommand* pointer = &command;
    provider.RemoveTimer(pointer, false);
}

TEST(TimerProvider, APeriodOfZeroOrLessBecomesOneMillisecond)
{
    ManualClock clock;
    COSXTimerProvider provider(RunLoop::Current());
    CDeletionCounter command;
    provider.AddTimer(-5, &command);
    RunLoop::Current()->AdvanceAndRun(3);
    EXPECT_EQ(command.count, 3);
    Core::ICommand* pointer = &command;
    provider.RemoveTimer(pointer, false);
}

TEST(TimerProvider, RemovalCanDeleteACommandWithoutTimer)
{
    COSXTimerProvider provider(RunLoop::Current());
    int deleted = 0;
    Core::ICommand* command = new CDeletionCounter(&deleted);
    provider.RemoveTimer(command, true);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(command, nullptr);
    COSXTimerProvider withoutLoop(nullptr);
    command = new CDeletionCounter(&deleted);
    withoutLoop.AddTimer(10, command);
    EXPECT_EQ(withoutLoop.GetTimerCount(), 0u);
    withoutLoop.RemoveTimer(command, true);
    EXPECT_EQ(deleted, 2);
}

TEST(TimerProvider, DestroyingTheProviderStopsItsTimers)
{
    ManualClock clock;
    CDeletionCounter a, b;
    {
        COSXTimerProvider provider(RunLoop::Current());
        provider.AddTimer(10, &a);
        provider.AddTimer(20, &b);
    }
    EXPECT_EQ(RunLoop::Current()->GetTimerCount(), 0u);
    RunLoop::Current()->AdvanceAndRun(50);
    EXPECT_EQ(a.count + b.count, 0);
}

// A widget's timers fire in the skin load round the widget holds when they fire (a reload gives it a new one),
// so that what they set off (a recorder's sample, an animation) belongs to its skin; a provider of no widget fires
// outside every round.
TEST(TimerProvider, TimersFireInTheRoundTheirWidgetHoldsThen)
{
    struct CRoundRecorder : Core::ICommand
    {
        void Execute() override { rounds.push_back(Core::CLoadRound::Entered()); }
        std::vector<std::shared_ptr<Core::CLoadRound>> rounds;
    };
    ManualClock clock;
    const std::shared_ptr<Core::CLoadRound> first = Core::CLoadRound::Begin();
    const std::shared_ptr<Core::CLoadRound> second = Core::CLoadRound::Begin();
    std::shared_ptr<Core::CLoadRound> held = first;
    COSXTimerProvider widgets(RunLoop::Current(), &held);
    COSXTimerProvider plain(RunLoop::Current());
    CRoundRecorder ofWidget, ofNone;
    plain.AddTimer(10, &ofNone);
    {
        // Set while another load's work runs: still the widget's round when it fires.
        const Core::CLoadRound::CScope loading(second);
        widgets.AddTimer(10, &ofWidget);
    }
    RunLoop::Current()->AdvanceAndRun(10);
    held = second;
    RunLoop::Current()->AdvanceAndRun(10);
    const std::vector<std::shared_ptr<Core::CLoadRound>> expected = {first, second};
    EXPECT_EQ(expected, ofWidget.rounds);
    EXPECT_EQ(std::vector<std::shared_ptr<Core::CLoadRound>>(2, nullptr), ofNone.rounds);
    Core::ICommand* pointer = &ofWidget;
    widgets.RemoveTimer(pointer, false);
    pointer = &ofNone;
    plain.RemoveTimer(pointer, false);
}

TEST(LockedObjectList, RemoveTakesEveryEntryAndReleaseAllGoesInOrder)
{
    std::vector<int> log;
    CLockedObjectList list;
    CRecordingAdapter* twice = new CRecordingAdapter(log, 1, list);
    list.Add(twice);
    list.Add(twice);
    list.Remove(twice);
    EXPECT_EQ(list.GetCount(), 0u);
    delete twice;
    log.clear();
    // Each adapter removes itself from the list as it is deleted during the walk.
    for (int id = 2; id <= 4; ++id)
        list.Add(new CRecordingAdapter(log, id, list));
    list.ReleaseAll();
    EXPECT_EQ(log, (std::vector<int>{2, -2, 3, -3, 4, -4}));
    EXPECT_EQ(list.GetCount(), 0u);
}
