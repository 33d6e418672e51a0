#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <future>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "framework/foundation/core/CAutoLock.h"
#include "framework/foundation/core/TSingletonInstance.h"
#include "framework/foundation/system/CCriticalSection.h"
#include "framework/foundation/system/CEvent.h"
#include "framework/foundation/system/CMessageLoop.h"
#include "framework/foundation/system/CMessageLoopThread.h"
#include "framework/foundation/tests/ThreadTestSupport.h"
#include "platform/clock/MonotonicClock.h"

using Morvik::Core::ICommand;
using Morvik::System::CEvent;
using Morvik::System::CMessageLoop;
using Morvik::System::CMessageLoopThread;
using ThreadTest::CLatch;
using ThreadTest::MakeCommand;
using ThreadTest::StaysTrue;

namespace Morvik {
namespace System {

// Counts what a loop holds, so tests know a caller has been queued.
struct SMessageLoopProbe
{
    static size_t QueuedCount(CMessageLoop& loop)
    {
        Core::CAutoLock lock(&loop.m_queueLock);
        return loop.m_queue.size();
    }
    static size_t TimerCount(CMessageLoop& loop)
    {
        Core::CAutoLock lock(&loop.m_timerLock);
        return loop.m_timers.size();
    }
    static int32_t WaitMsFor(std::chrono::nanoseconds left) { return CMessageLoop::WaitMsFor(left); }
};

} // namespace System
} // namespace Morvik

using Morvik::System::SMessageLoopProbe;

namespace {

// An order record that several threads append to.
class CTrace
{
public:
    void Add(const std::string& step)
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_steps.push_back(step);
    }
    std::vector<std::string> Steps()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_steps;
    }

private:
    std::mutex m_mutex;
    std::vector<std::string> m_steps;
};

void WaitUntilQueued(CMessageLoop& loop, size_t count)
{
    while (SMessageLoopProbe::QueuedCount(loop) < count)
        std::this_thread::yield();
}

// Holds the loop thread inside a command until opened.
struct SGate
{
    CEvent entered{false};
    CEvent open{false};
    ICommand* Command()
    {
        return MakeCommand([this] {
            entered.Signal();
            open.Wait(-1);
        });
    }
};

// Runs body on a thread and fails (ending the run) when it does not finish:
// a deadlock must not hang the whole suite.
template <class F>
void FinishesOrAbort(F body, const char* what)
{
    std::packaged_task<void()> task(body);
    std::future<void> done = task.get_future();
    std::thread runner(std::move(task));
    if (done.wait_for(ThreadTest::kGuard) != std::future_status::ready) {
        ADD_FAILURE() << what << " did not finish: deadlock";
        std::abort();
    }
    runner.join();
}

} // namespace

TEST(MessageLoop, AsyncCommandsRunInOrderOnTheLoopThread)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CTrace trace;
    CLatch done;
    const pthread_t self = pthread_self();
    std::atomic<bool> onOtherThread(true);
    for (const char* name : {"a", "b", "c"})
        EXPECT_TRUE(loop.InvokeAsync(MakeCommand([&, name] {
            onOtherThread = onOtherThread && !pthread_equal(pthread_self(), self);
            trace.Add(name);
            done.Arrive();
        }),
            true));
    ASSERT_TRUE(done.WaitFor(3));
    EXPECT_EQ(trace.Steps(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_TRUE(onOtherThread.load());
}

TEST(MessageLoop, SyncCallFromAnotherThreadRunsBeforeQueuedAsyncCommands)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    SGate gate;
    CTrace trace;
    loop.InvokeAsync(gate.Command(), true);
    gate.entered.Wait(-1);
    for (const char* name : {"a", "b", "c"})
        loop.InvokeAsync(MakeCommand([&, name] { trace.Add(name); }), true);
    std::thread caller([&] {
        EXPECT_TRUE(loop.InvokeSync(MakeCommand([&] { trace.Add("sync"); }), true));
        trace.Add("returned");
    });
    WaitUntilQueued(loop, 4);
    gate.open.Signal();
    caller.join();
    CEvent drained(false); // queued last, so the others have run
    loop.InvokeAsync(MakeCommand([&] { drained.Signal(); }), true);
    drained.Wait(-1);
    const std::vector<std::string> steps = trace.Steps();
    ASSERT_EQ(steps.size(), 5u);
    EXPECT_EQ(steps[0], "sync");
    std::vector<std::string> rest(steps.begin() + 1, steps.end());
    rest.erase(std::find(rest.begin(), rest.end(), "returned"));
    EXPECT_EQ(rest, (std::vector<std::string>{"a", "b", "c"}));
}

TEST(MessageLoop, TwoQueuedSyncCallsRunLastComeFirst)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    SGate gate;
    CTrace trace;
    loop.InvokeAsync(gate.Command(), true);
    gate.entered.Wait(-1);
    std::thread first([&] { loop.InvokeSync(MakeCommand([&] { trace.Add("first"); }), true); });
    WaitUntilQueued(loop, 1);
    std::thread second([&] { loop.InvokeSync(MakeCommand([&] { trace.Add("second"); }), true); });
    WaitUntilQueued(loop, 2);
    gate.open.Signal();
    first.join();
    second.join();
    EXPECT_EQ(trace.Steps(), (std::vector<std::string>{"second", "first"}));
}

TEST(MessageLoop, SyncCallOnTheLoopThreadRunsInline)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CTrace trace;
    std::atomic<int> innerDeleted(0);
    EXPECT_TRUE(loop.InvokeSync(MakeCommand([&] {
        trace.Add("outer begins");
        EXPECT_TRUE(loop.InvokeSync(MakeCommand([&] { trace.Add("inner"); }, &innerDeleted), true));
        trace.Add("outer ends");
    }),
        true));
    EXPECT_EQ(trace.Steps(), (std::vector<std::string>{"outer begins", "inner", "outer ends"}));
    EXPECT_EQ(innerDeleted.load(), 1);
}

TEST(MessageLoop, SyncCallBeforeStartWaitsForTheLoop)
{
    CMessageLoop loop;
    std::atomic<bool> ran(false);
    std::atomic<bool> returned(false);
    std::thread caller([&] {
        EXPECT_TRUE(loop.InvokeSync(MakeCommand([&] { ran = true; }), true));
        returned = true;
    });
    WaitUntilQueued(loop, 1);
    EXPECT_TRUE(StaysTrue([&] { return !returned.load(); }));
    ASSERT_TRUE(loop.Start());
    caller.join();
    EXPECT_TRUE(ran.load());
}

TEST(MessageLoop, NullCommandsAreRefused)
{
    CMessageLoopThread loop;
    EXPECT_FALSE(loop.InvokeSync(nullptr, true));
    EXPECT_FALSE(loop.InvokeAsync(nullptr, true));
    EXPECT_EQ(SMessageLoopProbe::QueuedCount(loop), 0u);
    loop.AddTimer(10, nullptr);
    EXPECT_EQ(SMessageLoopProbe::TimerCount(loop), 0u);
}

TEST(MessageLoop, LoopThreadStartsWithTheObject)
{
    CMessageLoopThread loop;
    EXPECT_TRUE(loop.IsStarted());
    std::atomic<bool> elsewhere(false);
    const pthread_t self = pthread_self();
    EXPECT_TRUE(loop.InvokeSync(MakeCommand([&] { elsewhere = !pthread_equal(pthread_self(), self); }), true));
    EXPECT_TRUE(elsewhere.load());
    EXPECT_TRUE(loop.Start()) << "starting a running loop changes nothing";
}

TEST(MessageLoop, TimerTicksOnTheLoopThreadUntilRemoved)
{
    CMessageLoopThread loop;
    CLatch ticks;
    std::atomic<int> deleted(0);
    const pthread_t self = pthread_self();
    std::atomic<bool> elsewhere(true);
    ICommand* timer = MakeCommand(
        [&] {
            elsewhere = elsewhere && !pthread_equal(pthread_self(), self);
            ticks.Arrive();
        },
        &deleted);
    loop.AddTimer(1, timer);
    ASSERT_TRUE(ticks.WaitFor(3));
    loop.RemoveTimer(timer, true);
    EXPECT_EQ(timer, nullptr);
    EXPECT_EQ(deleted.load(), 1);
    EXPECT_EQ(SMessageLoopProbe::TimerCount(loop), 0u);
    EXPECT_TRUE(elsewhere.load());
}

// A timer woken from another thread (an idle poll whose source has work) ticks at once whatever its period, on
// the loop itself and through the loop's serializer.
TEST(MessageLoop, AWokenTimerTicksAtOnce)
{
    CMessageLoopThread loop;
    CLatch ticks;
    ICommand* timer = MakeCommand([&] { ticks.Arrive(); });
    ICommand* serialized = MakeCommand([&] { ticks.Arrive(); });
    loop.AddTimer(3600000, timer);
    loop.GetTimerProvider()->AddTimer(3600000, serialized);
    loop.Wake(timer);
    EXPECT_TRUE(ticks.WaitFor(1));
    loop.GetTimerProvider()->Wake(serialized);
    EXPECT_TRUE(ticks.WaitFor(2));
    loop.RemoveTimer(timer, true);
    loop.GetTimerProvider()->RemoveTimer(serialized, true);
}

// A host may drive the process's monotonic clock in steps (its desktop's virtual time) and let it stand while it
// sleeps: the loop's timers keep the system's time all the same.
TEST(MessageLoop, TimersTickWhileADrivenClockStandsStill)
{
    Platform::SetMonotonicClockSource([]() -> uint64_t { return 1000000000ull; });
    CMessageLoopThread loop;
    CLatch ticks;
    ICommand* timer = MakeCommand([&] { ticks.Arrive(); });
    loop.AddTimer(1, timer);
    const bool ticked = ticks.WaitFor(2);
    loop.RemoveTimer(timer, true);
    Platform::SetMonotonicClockSource(nullptr);
    EXPECT_TRUE(ticked);
}

// The loop sleeps until its next timer is due, not a moment less: waking early would only wake it again.
TEST(MessageLoop, TheWaitForATimerIsRoundedUpToWholeMilliseconds)
{
    using std::chrono::milliseconds;
    using std::chrono::nanoseconds;
    const struct
    {
        nanoseconds left;
        int32_t waitMs;
    } kCases[] = {
        {nanoseconds(0), 0},
        {nanoseconds(-5), 0},
        {nanoseconds(1), 1},
        {nanoseconds(999999), 1},
        {milliseconds(1), 1},
        {milliseconds(1) + nanoseconds(1), 2},
        {nanoseconds(49200000), 50},
        {milliseconds(INT32_MAX) + milliseconds(1000), INT32_MAX},
    };
    for (const auto& c : kCases)
        EXPECT_EQ(SMessageLoopProbe::WaitMsFor(c.left), c.waitMs) << c.left.count() << " ns";
}

TEST(MessageLoop, AddingAKnownTimerChangesItsPeriodAndKeepsOneEntry)
{
    CMessageLoopThread loop;
    CLatch ticks;
    auto* timer = MakeCommand([&] { ticks.Arrive(); });
    loop.AddTimer(100000000, timer); // would not tick during the test
    loop.AddTimer(1, timer);
    EXPECT_EQ(SMessageLoopProbe::TimerCount(loop), 1u);
    ASSERT_TRUE(ticks.WaitFor(2));
    ICommand* command = timer;
    loop.RemoveTimer(command, true);
    EXPECT_EQ(SMessageLoopProbe::TimerCount(loop), 0u);
}

// Also when the running tick has replaced its own entry (removed and re-added itself).
TEST(MessageLoop, RemovingATimerWaitsForItsRunningTick)
{
    for (bool readd : {false, true}) {
        CMessageLoopThread loop;
        SGate gate;
        std::atomic<bool> tickFinished(false);
        std::atomic<int> ticks(0);
        ICommand* timer = nullptr;
        timer = MakeCommand([&] {
            if (++ticks == 1 && readd) {
                ICommand* self = timer;
                loop.RemoveTimer(self, false);
                loop.AddTimer(1, timer);
            }
            gate.entered.Signal();
            gate.open.Wait(-1);
            tickFinished = true;
        });
        loop.AddTimer(1, timer);
        gate.entered.Wait(-1);
        std::atomic<bool> removed(false);
        std::atomic<bool> finishedBeforeReturn(false);
        std::thread remover([&] {
            ICommand* command = timer;
            loop.RemoveTimer(command, false);
            finishedBeforeReturn = tickFinished.load();
            removed = true;
        });
        EXPECT_TRUE(StaysTrue([&] { return !removed.load(); })) << readd;
        gate.open.Signal();
        remover.join();
        EXPECT_TRUE(finishedBeforeReturn.load()) << readd;
        EXPECT_EQ(SMessageLoopProbe::TimerCount(loop), 0u);
        loop.Stop(); // no tick can still use the command
        delete timer;
    }
}

TEST(MessageLoop, StopFromACommandEndsTheLoopAfterIt)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CTrace trace;
    CEvent stopped(false);
    loop.InvokeAsync(MakeCommand([&] {
        loop.Stop(); // must not wait for itself
        trace.Add("stopper");
        stopped.Signal();
    }),
        true);
    loop.InvokeAsync(MakeCommand([&] { trace.Add("after"); }), true);
    stopped.Wait(-1);
    loop.Stop(); // reaps the thread that ended itself
    EXPECT_FALSE(loop.IsStarted());
    EXPECT_EQ(trace.Steps(), (std::vector<std::string>{"stopper"}));
    // Queued commands survive a stop and run after the next start.
    ASSERT_TRUE(loop.Start());
    CEvent drained(false);
    loop.InvokeAsync(MakeCommand([&] { drained.Signal(); }), true);
    drained.Wait(-1);
    EXPECT_EQ(trace.Steps(), (std::vector<std::string>{"stopper", "after"}));
}

TEST(MessageLoop, StartAfterTheLoopStoppedItselfStartsANewThread)
{
    CMessageLoop loop;
    ASSERT_TRUE(loop.Start());
    CEvent stopped(false);
    loop.InvokeAsync(MakeCommand([&] {
        loop.Stop();
        stopped.Signal();
    }),
        true);
    stopped.Wait(-1);
    ASSERT_TRUE(loop.Start()); // without a Stop from the owner in between
    std::atomic<bool> ran(false);
    EXPECT_TRUE(loop.InvokeSync(MakeCommand([&] { ran = true; }), true));
    EXPECT_TRUE(ran.load());
}

TEST(MessageLoop, DestroyingDeletesQueuedOwnedCommandsWithoutRunningThem)
{
    std::atomic<int> deleted(0);
    std::atomic<int> runs(0);
    {
        CMessageLoop loop;
        for (int i = 0; i < 3; ++i)
            loop.InvokeAsync(MakeCommand([&] { ++runs; }, &deleted), true);
    }
    EXPECT_EQ(runs.load(), 0);
    EXPECT_EQ(deleted.load(), 3);
}

// A caller waiting on a loop that discards its command is released with a failure.
TEST(MessageLoop, WaitingSyncCallerIsReleasedWhenTheLoopIsClearedOrDestroyed)
{
    for (bool destroy : {false, true}) {
        std::unique_ptr<CMessageLoop> loop(new CMessageLoop);
        std::atomic<int> deleted(0);
        std::atomic<bool> ran(false);
        std::promise<bool> result;
        std::thread caller(
            [&] { result.set_value(loop->InvokeSync(MakeCommand([&] { ran = true; }, &deleted), true)); });
        WaitUntilQueued(*loop, 1);
        if (destroy)
            loop.reset();
        else
            loop->Clear();
        std::future<bool> answer = result.get_future();
        ASSERT_EQ(answer.wait_for(ThreadTest::kGuard), std::future_status::ready) << "caller still waiting";
        EXPECT_FALSE(answer.get()) << destroy;
        caller.join();
        EXPECT_FALSE(ran.load());
        EXPECT_EQ(deleted.load(), 1);
    }
}

TEST(MessageLoop, ClearDiscardsTimersWithoutDeletingTheirCommands)
{
    CMessageLoopThread loop;
    std::atomic<int> deleted(0);
    CLatch ticks;
    auto* timer = MakeCommand([&] { ticks.Arrive(); }, &deleted);
    loop.AddTimer(1, timer);
    ASSERT_TRUE(ticks.WaitFor(1));
    loop.Clear();
    EXPECT_EQ(SMessageLoopProbe::TimerCount(loop), 0u);
    EXPECT_EQ(deleted.load(), 0);
    delete timer;
}

// Timer commands that add and remove timers of their own loop, themselves
// included, while other threads do the same: nothing is freed under a
// running tick and no lock order deadlocks.
TEST(MessageLoop, TickThatAddsOrRemovesTimersIsSafe)
{
    CMessageLoopThread loop;

    // Removes itself (deleting itself) on its third tick.
    std::atomic<int> selfDeleted(0);
    std::atomic<int> selfTicks(0);
    CEvent selfGone(false);
    ICommand* self = nullptr;
    self = MakeCommand(
        [&] {
            if (++selfTicks == 3) {
                selfGone.Signal(); // before: the removal deletes this closure
                ICommand* me = self;
                loop.RemoveTimer(me, true);
            }
        },
        &selfDeleted);
    loop.AddTimer(0, self);
    selfGone.Wait(-1);
    loop.InvokeSync(MakeCommand([] {}), true); // served once that tick has returned
    EXPECT_EQ(selfDeleted.load(), 1);
    EXPECT_EQ(selfTicks.load(), 3);

    // A juggler adds and removes a partner while the test thread re-adds and
    // removes the juggler itself.
    CLatch partnerTicks;
    auto* partner = MakeCommand([&] { partnerTicks.Arrive(); });
    std::atomic<int> juggles(0);
    auto* juggler = MakeCommand([&] {
        ICommand* other = partner;
        if (++juggles % 2)
            loop.AddTimer(0, partner);
        else
            loop.RemoveTimer(other, false);
        loop.AddTimer(0, partner); // re-adding changes its period only
    });
    FinishesOrAbort(
        [&] {
            for (int i = 0; i < 300; ++i) {
                loop.AddTimer(0, juggler);
                ICommand* command = juggler;
                loop.RemoveTimer(command, false);
            }
            loop.AddTimer(0, juggler);
        },
        "adding and removing timers against ticks that do the same");
    EXPECT_TRUE(partnerTicks.WaitFor(1));
    ICommand* command = juggler;
    loop.RemoveTimer(command, true);
    command = partner;
    loop.RemoveTimer(command, true);
    EXPECT_EQ(SMessageLoopProbe::TimerCount(loop), 0u);
}

TEST(MessageLoop, SerializedTimersRunOnTheLoopThread)
{
    CMessageLoopThread loop;
    CLatch ticks;
    const pthread_t self = pthread_self();
    std::atomic<bool> elsewhere(true);
    auto* timer = MakeCommand([&] {
        elsewhere = elsewhere && !pthread_equal(pthread_self(), self);
        ticks.Arrive();
    });
    loop.GetTimerProvider()->AddTimer(10, timer);
    ASSERT_TRUE(ticks.WaitFor(2));
    ICommand* command = timer;
    loop.GetTimerProvider()->RemoveTimer(command, true);
    EXPECT_TRUE(elsewhere.load());
    EXPECT_EQ(SMessageLoopProbe::TimerCount(loop), 0u) << "the serializer unregistered itself";
}

// A serialized timer whose tick changes the serializer's base period makes the
// serializer re-register with the loop from inside its own loop tick.
TEST(MessageLoop, SerializedTickThatChangesTheBasePeriodIsSafe)
{
    CMessageLoopThread loop;
    Morvik::System::ITimerProvider* serializer = loop.GetTimerProvider();
    CLatch fastTicks;
    auto* fast = MakeCommand([&] { fastTicks.Arrive(); });
    std::atomic<int> changes(0);
    CEvent changedEnough(false);
    auto* changer = MakeCommand([&] {
        const int n = ++changes;
        if (n <= 6) {
            ICommand* command = fast;
            if (n % 2)
                serializer->AddTimer(10, fast); // base 40 -> 10
            else
                serializer->RemoveTimer(command, false); // base 10 -> 40
        }
        if (n == 7)
            changedEnough.Signal();
    });
    FinishesOrAbort(
        [&] {
            serializer->AddTimer(40, changer);
            changedEnough.Wait(-1);
        },
        "re-arming the serializer from its own tick");
    serializer->AddTimer(10, fast);
    EXPECT_TRUE(fastTicks.WaitFor(2));
    ICommand* command = changer;
    serializer->RemoveTimer(command, true);
    command = fast;
    serializer->RemoveTimer(command, true);
}

// Two threads change the serializer's timers at once: one removes the last
// timer while the other adds a new one. The serializer must end registered
// with the loop, never unregistered by the stale removal.
TEST(MessageLoop, SerializedTimersChangedFromTwoThreadsKeepTheRegistration)
{
    CMessageLoopThread loop;
    Morvik::System::ITimerProvider* serializer = loop.GetTimerProvider();
    CLatch ticks;
    ICommand* timers[2] = {MakeCommand([&] { ticks.Arrive(); }), MakeCommand([&] { ticks.Arrive(); })};
    serializer->AddTimer(10, timers[0]);
    for (int round = 0; round < 150; ++round) {
        ICommand* leaving = timers[round % 2];
        ICommand* coming = timers[(round + 1) % 2];
        std::atomic<bool> go(false);
        std::thread remover([&] {
            while (!go)
                std::this_thread::yield();
            serializer->RemoveTimer(leaving, false);
        });
        std::thread adder([&] {
            while (!go)
                std::this_thread::yield();
            serializer->AddTimer(10 + 10 * (round % 3), coming);
        });
        go = true;
        remover.join();
        adder.join();
        ASSERT_EQ(SMessageLoopProbe::TimerCount(loop), 1u) << "round " << round;
    }
    const int before = ticks.Count();
    EXPECT_TRUE(ticks.WaitFor(before + 2)) << "the remaining timer ticks";
    for (ICommand*& timer : timers)
        serializer->RemoveTimer(timer, true);
    EXPECT_EQ(SMessageLoopProbe::TimerCount(loop), 0u);
}

// The loop that plug-in instances share: one thread for all handles, gone
// with the last one.
TEST(MessageLoop, SharedLoopThreadServesEveryHandle)
{
    typedef Morvik::Core::TSingletonInstance<CMessageLoopThread, Morvik::System::CCriticalSection> CSharedLoop;
    std::unique_ptr<CSharedLoop> first(new CSharedLoop);
    std::unique_ptr<CSharedLoop> second(new CSharedLoop);
    CMessageLoopThread* loop = first->Acquire();
    ASSERT_NE(loop, nullptr);
    EXPECT_EQ(second->Acquire(), loop);
    pthread_t seen[2] = {};
    first->Get()->InvokeSync(MakeCommand([&] { seen[0] = pthread_self(); }), true);
    second->Get()->InvokeSync(MakeCommand([&] { seen[1] = pthread_self(); }), true);
    EXPECT_TRUE(pthread_equal(seen[0], seen[1]));
    first.reset();
    std::atomic<bool> ran(false);
    EXPECT_TRUE(second->Get()->InvokeSync(MakeCommand([&] { ran = true; }), true)) << "still alive";
    EXPECT_TRUE(ran.load());
    second.reset(); // stops and joins the loop thread
}
