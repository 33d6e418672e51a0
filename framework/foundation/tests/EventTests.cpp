/*
 * Separates two kinds of event by what a wait does to the signal: CEvent stays set until Reset and
 * so releases any number of waits, while CWaitableEvent gives each signal to one wait. Blocking is
 * checked with a second thread that sets a flag or counter after its wait, while the test watches
 * that nothing changes before the next Signal. Waits without a limit must also outlast bare
 * wake-ups, and WaitDeadline must lie on the monotonic clock.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>
#include <vector>

#include "framework/foundation/system/CEvent.h"
#include "framework/foundation/system/CWaitableEvent.h"
#include "framework/foundation/system/WaitDeadline.h"
#include "framework/foundation/tests/ThreadTestSupport.h"

using Morvik::System::CEvent;
using Morvik::System::CWaitableEvent;
using ThreadTest::StaysTrue;

namespace Morvik {
namespace System {

// Wakes an event's waiters without signalling it, as the platform may do.
struct SWaitProbe
{
    // Broadcasts under the event's own mutex, so the wake-up cannot fall between a waiter's check
    // under that mutex and its going to sleep. The event's state is left as it was.
    template <class E>
    static void WakeSpuriously(E& event)
    {
        pthread_mutex_lock(&event.m_mutex);
        pthread_cond_broadcast(&event.m_condition);
        pthread_mutex_unlock(&event.m_mutex);
    }
};

} // namespace System
} // namespace Morvik

using Morvik::System::SWaitProbe;

namespace {

// An untimed wait must end only on a signal, however often it is woken.
template <class E>
void ExpectUntimedWaitSurvivesSpuriousWakeUps()
{
    E event(false);
    std::atomic<bool> entering(false);
    std::atomic<bool> signalled(false);
    std::atomic<bool> returnedEarly(false);
    std::atomic<bool> returned(false);
    std::thread waiter([&] {
        entering = true;
        EXPECT_TRUE(event.Wait(-1));
        // signalled is set before Signal is called, so finding it false here means the wait ended
        // without a signal.
        returnedEarly = !signalled.load();
        returned = true;
    });
    while (!entering)
        std::this_thread::yield();
    // Many bare wake-ups; most of them land while the waiter sleeps.
    for (int i = 0; i < 100000 && !returned; ++i) {
        SWaitProbe::WakeSpuriously(event);
        std::this_thread::yield();
    }
    signalled = true;
    event.Signal();
    waiter.join();
    EXPECT_FALSE(returnedEarly.load());
}

} // namespace

// A timed wait keeps the monotonic clock: a wall clock set back would stretch a worker's wait for its next timer
// by as much, one set forward would cut it short.
TEST(WaitDeadline, LiesTheTimeOutAheadOnTheMonotonicClock)
{
    const auto nanoseconds = [](const timespec& t) { return int64_t(t.tv_sec) * 1000000000 + t.tv_nsec; };
    for (int32_t timeoutMs : {0, 1, 999, 1000, 1500, 60000}) {
        timespec before;
        clock_gettime(CLOCK_MONOTONIC, &before);
        // Taken between two clock readings, the deadline has to lie between those readings plus
        // the time-out, however slowly the test runs.
        const timespec deadline = Morvik::System::WaitDeadline(timeoutMs);
        timespec after;
        clock_gettime(CLOCK_MONOTONIC, &after);
        const int64_t ahead = int64_t(timeoutMs) * 1000000;
        EXPECT_GE(nanoseconds(deadline), nanoseconds(before) + ahead) << timeoutMs;
        EXPECT_LE(nanoseconds(deadline), nanoseconds(after) + ahead) << timeoutMs;
        // A timed pthread wait rejects a tv_nsec of a full second or more. With 1500 ms the extra
        // 500000000 ns can pass that limit and must carry into tv_sec.
        EXPECT_LT(deadline.tv_nsec, 1000000000) << timeoutMs;
    }
}

TEST(Event, SignalledEventStaysSetUntilReset)
{
    CEvent event(false);
    EXPECT_TRUE(event.Signal());
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(event.Wait(-1)); // would block if a wait had cleared it
        EXPECT_TRUE(event.Wait(0));
        EXPECT_TRUE(event.Wait(1000));
    }
    EXPECT_TRUE(event.Reset());

    std::atomic<bool> done(false);
    std::thread waiter([&] {
        event.Wait(-1);
        done = true;
    });
    EXPECT_TRUE(StaysTrue([&] { return !done.load(); })) << "a reset event must block";
    event.Signal();
    waiter.join();
    EXPECT_TRUE(done.load());
}

TEST(Event, ConstructedSignalledReleasesWaitsAtOnce)
{
    CEvent manual(true);
    EXPECT_TRUE(manual.Wait(-1));
    EXPECT_TRUE(manual.Wait(-1));
    // Waited on once only: the wait uses up the signal, and a second one would block for good.
    CWaitableEvent automatic(true);
    EXPECT_TRUE(automatic.Wait(-1));
}

TEST(Event, SignalWakesEveryWaiter)
{
    CEvent event(false);
    std::atomic<int> woken(0);
    std::vector<std::thread> waiters;
    for (int i = 0; i < 4; ++i)
        waiters.emplace_back([&] {
            EXPECT_TRUE(event.Wait(-1));
            ++woken;
        });
    // There is no need to wait until all four sleep; a thread that comes late finds the event
    // still set.
    event.Signal();
    for (std::thread& waiter : waiters)
        waiter.join();
    EXPECT_EQ(woken.load(), 4);
}

TEST(Event, ZeroTimeOutOnUnsignalledEventCountsAsSuccess)
{
    CEvent manual(false);
    CWaitableEvent automatic(false);
    for (int32_t timeout : {0, 1}) {
        // A wait that runs out also returns true, so the result cannot tell a time-out from a
        // signal.
        EXPECT_TRUE(manual.Wait(timeout)) << timeout;
        EXPECT_TRUE(automatic.Wait(timeout)) << timeout;
    }
}

TEST(Event, UntimedWaitSurvivesSpuriousWakeUps)
{
    ExpectUntimedWaitSurvivesSpuriousWakeUps<CEvent>();
}

TEST(WaitableEvent, UntimedWaitSurvivesSpuriousWakeUps)
{
    ExpectUntimedWaitSurvivesSpuriousWakeUps<CWaitableEvent>();
}

TEST(WaitableEvent, OneSignalReleasesExactlyOneWait)
{
    CWaitableEvent event(false);
    EXPECT_TRUE(event.Signal());
    EXPECT_TRUE(event.Wait(-1)); // consumes it

    std::atomic<bool> done(false);
    std::thread waiter([&] {
        EXPECT_TRUE(event.Wait(-1));
        done = true;
    });
    EXPECT_TRUE(StaysTrue([&] { return !done.load(); })) << "the signal was consumed";
    event.Signal();
    waiter.join();
    EXPECT_TRUE(done.load());
}

TEST(WaitableEvent, SignalWakesOneWaiterAtATime)
{
    CWaitableEvent event(false);
    std::atomic<int> woken(0);
    std::thread first([&] {
        event.Wait(-1);
        ++woken;
    });
    std::thread second([&] {
        event.Wait(-1);
        ++woken;
    });
    event.Signal();
    // Either thread may take the first signal. The second signal is sent only after that, which
    // keeps the two releases apart.
    while (woken.load() == 0)
        std::this_thread::yield();
    EXPECT_TRUE(StaysTrue([&] { return woken.load() == 1; }));
    event.Signal();
    first.join();
    second.join();
    EXPECT_EQ(woken.load(), 2);
}

TEST(WaitableEvent, TimedWaitConsumesASignal)
{
    CWaitableEvent event(false);
    event.Signal();
    // A time-out would return true as well, so the proof that the signal was used up is the
    // blocked wait below.
    EXPECT_TRUE(event.Wait(5000));
    std::atomic<bool> done(false);
    std::thread waiter([&] {
        event.Wait(-1);
        done = true;
    });
    EXPECT_TRUE(StaysTrue([&] { return !done.load(); }));
    event.Signal();
    waiter.join();
}
