#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "framework/foundation/system/CPollingTimer.h"
#include "framework/foundation/tests/ThreadTestSupport.h"

using Morvik::Core::ICommand;
using Morvik::System::CPollingTimer;
using Morvik::System::ITimerProvider;

namespace {

// Records the one registration a poll keeps.
class CRecordingTimer : public ITimerProvider
{
public:
    void AddTimer(int32_t periodMs, ICommand* command) override
    {
        EXPECT_EQ(registered, nullptr) << "registered twice";
        registered = command;
        period = periodMs;
    }
    // Nulls the pointer it is handed, as a provider may.
    void RemoveTimer(ICommand*& command, bool) override
    {
        if (command == registered)
            registered = nullptr;
        command = nullptr;
    }
    void Wake(ICommand* command) override { woken.push_back(command); }
    ICommand* registered = nullptr;
    int32_t period = -1;
    std::vector<ICommand*> woken;
};

struct SPoll
{
    explicit SPoll(int32_t refreshMs, CPollingTimer::EWake wake = CPollingTimer::kPolled)
        : poll(&timer, tick, refreshMs, wake)
    {
        poll.Start();
    }
    ~SPoll()
    {
        poll.Stop();
        delete tick;
    }
    // Ticks that find nothing for that long, one period after another.
    void Empty(int32_t ms)
    {
        for (int32_t spent = 0; spent < ms; spent += timer.period)
            poll.Polled(false);
    }
    CRecordingTimer timer;
    ICommand* tick = ThreadTest::MakeCommand([] {});
    CPollingTimer poll;
};

} // namespace

// An idle window or worker thread sleeps: a poll that found nothing for a second ticks at the idle period only.
TEST(PollingTimer, TicksThatFindNothingForASecondSlowThePoll)
{
    SPoll s(50);
    EXPECT_EQ(s.timer.period, 50);
    s.Empty(CPollingTimer::kIdleAfterMs - 50);
    EXPECT_EQ(s.timer.period, 50) << "not idle yet";
    s.poll.Polled(false);
    EXPECT_EQ(s.timer.period, CPollingTimer::kIdlePeriodMs);
    EXPECT_EQ(s.timer.registered, s.tick);
    s.Empty(10000);
    EXPECT_EQ(s.timer.period, CPollingTimer::kIdlePeriodMs);
}

// What comes while idle waits one idle period; from then on the poll runs at its refresh period again, and a
// change of that period while idle is kept for then.
TEST(PollingTimer, ATickThatFindsWorkBringsTheRefreshPeriodBack)
{
    SPoll s(50);
    s.Empty(CPollingTimer::kIdleAfterMs);
    ASSERT_EQ(s.timer.period, CPollingTimer::kIdlePeriodMs);
    s.poll.Polled(true);
    EXPECT_EQ(s.timer.period, 50);
    // Work now and then keeps it quick.
    s.Empty(CPollingTimer::kIdleAfterMs - 50);
    s.poll.Polled(true);
    s.Empty(CPollingTimer::kIdleAfterMs - 50);
    EXPECT_EQ(s.timer.period, 50);
    s.poll.SetRefreshTime(20);
    EXPECT_EQ(s.timer.period, 20);
    EXPECT_EQ(s.timer.registered, s.tick);
}

// A poll slower than the idle period, or stopped, keeps what it has.
TEST(PollingTimer, ASlowOrStoppedPollIsLeftAsItIs)
{
    SPoll slow(CPollingTimer::kIdlePeriodMs * 2);
    slow.Empty(10 * CPollingTimer::kIdleAfterMs);
    EXPECT_EQ(slow.timer.period, CPollingTimer::kIdlePeriodMs * 2);

    SPoll stopped(50);
    stopped.poll.Stop();
    stopped.poll.Polled(true);
    stopped.poll.Polled(false);
    EXPECT_EQ(stopped.timer.registered, nullptr);
    EXPECT_FALSE(stopped.poll.IsStarted());
}

// A provider may null the pointer it is handed on removal: the poll keeps its tick through every new registration
// (a period change, an idle slow-down, a restart).
TEST(PollingTimer, AProviderThatNullsWhatItIsHandedLeavesTheTickRegistered)
{
    SPoll s(50);
    s.poll.SetRefreshTime(20);
    EXPECT_EQ(s.timer.registered, s.tick);
    s.Empty(CPollingTimer::kIdleAfterMs);
    EXPECT_EQ(s.timer.period, CPollingTimer::kIdlePeriodMs);
    EXPECT_EQ(s.timer.registered, s.tick);
    s.poll.Stop();
    EXPECT_EQ(s.timer.registered, nullptr);
    s.poll.Start();
    EXPECT_EQ(s.timer.registered, s.tick);
}

// A source that wakes its poll (its writers are not the audio thread): idle, the poll hardly ticks, and the first
// work the source notes brings a tick at once, from any thread. While the poll runs at its refresh period the next
// tick reads the work, so a stream of changes is read no more often than that; a stopped poll and a polled source
// wake nothing.
TEST(PollingTimer, AnIdlePollTicksAtOnceWhenItsSourceWakesIt)
{
    SPoll woken(50, CPollingTimer::kWoken);
    woken.poll.Wake();
    EXPECT_TRUE(woken.timer.woken.empty()) << "at its refresh period";
    woken.Empty(CPollingTimer::kIdleAfterMs);
    EXPECT_EQ(woken.timer.period, CPollingTimer::kWokenIdlePeriodMs);
    std::thread([&] { woken.poll.Wake(); }).join();
    EXPECT_EQ(woken.timer.woken, std::vector<ICommand*>{woken.tick});
    woken.poll.Polled(true);
    EXPECT_EQ(woken.timer.period, 50);
    woken.poll.Wake();
    EXPECT_EQ(woken.timer.woken.size(), 1u);
    woken.Empty(CPollingTimer::kIdleAfterMs);
    woken.poll.Stop();
    woken.poll.Wake();
    EXPECT_EQ(woken.timer.woken.size(), 1u);

    SPoll polled(50);
    polled.Empty(CPollingTimer::kIdleAfterMs);
    EXPECT_EQ(polled.timer.period, CPollingTimer::kIdlePeriodMs);
    polled.poll.Wake();
    EXPECT_TRUE(polled.timer.woken.empty());
}
