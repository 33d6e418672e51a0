#include <gtest/gtest.h>

#include "framework/gui/CLockedObjectList.h"
#include "framework/gui/COSXTimerProvider.h"
#include "platform/desktop/ManualClock.h"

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

struct CRecordingAdapter : IObjectAdapter
{
    CRecordingAdapter(std::vector<int>& log, int id) : log(log), id(id) { }
    ~CRecordingAdapter() override { log.push_back(-id); }
    void ReleaseObject() override { log.push_back(id); }
    std::vector<int>& log;
    int id;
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

TEST(LockedObjectList, RemoveTakesEveryEntryAndReleaseAllGoesInOrder)
{
    std::vector<int> log;
    CLockedObjectList list;
    CRecordingAdapter* twice = new CRecordingAdapter(log, 1);
    list.Add(twice);
    list.Add(twice);
    list.Remove(twice);
    EXPECT_EQ(list.GetCount(), 0u);
    delete twice;
    log.clear();
    list.Add(new CRecordingAdapter(log, 2));
    list.Add(new CRecordingAdapter(log, 3));
    list.ReleaseAll();
    EXPECT_EQ(log, (std::vector<int>{2, -2, 3, -3}));
}
