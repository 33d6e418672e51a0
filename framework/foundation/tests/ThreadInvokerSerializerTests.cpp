/*
 * Checks a thread invoker that queues asynchronous commands and runs them when a timer ticks,
 * while synchronous ones go straight to a target invoker. The serializer registers itself with the
 * timer as a command, so a tick is a call of its Execute. A hand-driven timer stands in for the
 * real one: a test decides when a tick happens and reads back the registrations, periods and wakes
 * asked for. Commands append to a shared list, which shows both whether and in what order they
 * ran.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "framework/foundation/core/CRunningHandlers.h"
#include "framework/foundation/system/CPollingTimer.h"
#include "framework/foundation/system/CThreadInvokerSerializer.h"
#include "framework/foundation/tests/ThreadTestSupport.h"

using Morvik::Core::ICommand;
using Morvik::System::CThreadInvokerSerializer;
using Morvik::System::IThreadInvoker;
using Morvik::System::ITimerProvider;
using ThreadTest::MakeCommand;

namespace {

// A timer provider that records the registered command and its period.
class CManualTimer : public ITimerProvider
{
public:
    // The registration is stored before onAdd runs, so the callback meets a timer that already has
    // the new period. The callback is emptied before it is called, so a registration made from
    // inside it would not run it again.
    void AddTimer(int32_t periodMs, ICommand* command) override
    {
        registered = command;
        period = periodMs;
        ++adds;
        if (onAdd)
            std::exchange(onAdd, nullptr)();
    }
    // Every call is counted, but the registration is dropped only when it is this command's. The
    // caller's pointer is left as it was.
    void RemoveTimer(ICommand*& command, bool) override
    {
        if (command == registered)
            registered = nullptr;
        ++removes;
    }
    // Only notes the wake and runs nothing; a test has to call Tick itself afterwards.
    void Wake(ICommand* command) override { woken.push_back(command); }
    // Runs the registered command on the calling thread, or nothing when none is registered, as
    // after Stop.
    void Tick()
    {
        if (registered)
            registered->Execute();
    }
    ICommand* registered = nullptr;
    int32_t period = -1;
    int adds = 0;
    int removes = 0;
    std::vector<ICommand*> woken;
    // Runs once at the next registration (as another thread would meanwhile).
    std::function<void()> onAdd;
};

// A target invoker that runs synchronous calls inline and records them.
class CInlineInvoker : public IThreadInvoker
{
public:
    bool InvokeSync(ICommand* command, bool owned) override
    {
        ++syncCalls;
        command->Execute();
        if (owned)
            delete command;
        return true;
    }
    bool InvokeAsync(ICommand*, bool) override { return false; }
    int syncCalls = 0;
};

// The timer and the target come before the invoker because it is built with their addresses;
// members are destroyed in reverse order, so both outlive it.
class ThreadInvokerSerializerTest : public ::testing::Test
{
protected:
    CManualTimer timer;
    CInlineInvoker target;
    CThreadInvokerSerializer invoker{&target, &timer, 50};
    std::vector<std::string> ran;
};

} // namespace

TEST_F(ThreadInvokerSerializerTest, StartAndStopRegisterWithTheTimerAtTheRefreshTime)
{
    EXPECT_EQ(timer.registered, nullptr) << "not registered before Start";
    invoker.Start();
    // The cast gives the address of the serializer's ICommand part, which is what the timer was
    // handed.
    EXPECT_EQ(timer.registered, static_cast<ICommand*>(&invoker));
    EXPECT_EQ(timer.period, 50);
    invoker.Stop();
    EXPECT_EQ(timer.registered, nullptr);
}

TEST_F(ThreadInvokerSerializerTest, QueuedCommandsWaitForTheFirstTickAfterStart)
{
    invoker.InvokeAsync(MakeCommand([&] { ran.push_back("a"); }), true);
    invoker.InvokeAsync(MakeCommand([&] { ran.push_back("b"); }), true);
    invoker.Execute(); // a tick while stopped runs nothing
    // The ignored tick leaves both commands in the queue; the tick after Start runs them in the
    // order they were queued.
    EXPECT_TRUE(ran.empty());
    invoker.Start();
    EXPECT_TRUE(ran.empty()) << "nothing runs before a tick";
    timer.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"a", "b"}));
    invoker.Stop();
}

TEST_F(ThreadInvokerSerializerTest, CommandsQueuedByACommandRunInTheSameTick)
{
    invoker.Start();
    invoker.InvokeAsync(MakeCommand([&] {
        ran.push_back("outer");
        invoker.InvokeAsync(MakeCommand([&] { ran.push_back("inner"); }), true);
    }),
        true);
    // One tick is enough: the drain goes on until the queue is empty, including what its own
    // commands add.
    timer.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"outer", "inner"}));
    invoker.Stop();
}

// A queued call is a handler: what it hands over to be freed waits till the calls queued after it ran too.
TEST_F(ThreadInvokerSerializerTest, WhatAQueuedCallHandsOverIsFreedOnceTheDrainIsOver)
{
    using Morvik::Core::CRunningHandlers;
    invoker.Start();
    invoker.InvokeAsync(MakeCommand([&] {
        ran.push_back("hands over");
        CRunningHandlers::AfterOutermost([&] { ran.push_back("freed"); });
    }),
        true);
    invoker.InvokeAsync(MakeCommand([&] { ran.push_back("next"); }), true);
    timer.Tick();
    // The whole drain counts as one outermost handler, so "freed" comes after "next" although it
    // was handed over before "next" ran.
    EXPECT_EQ(ran, (std::vector<std::string>{"hands over", "next", "freed"}));
    EXPECT_FALSE(CRunningHandlers::Any());
    invoker.Stop();
}

TEST_F(ThreadInvokerSerializerTest, StopFromACommandEndsTheDrainAfterIt)
{
    invoker.Start();
    invoker.InvokeAsync(MakeCommand([&] {
        ran.push_back("stopper");
        invoker.Stop();
    }),
        true);
    invoker.InvokeAsync(MakeCommand([&] { ran.push_back("next"); }), true);
    timer.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"stopper"}));
    // Stopping kept "next" in the queue, so starting again and ticking once runs it.
    invoker.Start();
    timer.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"stopper", "next"}));
    invoker.Stop();
}

TEST_F(ThreadInvokerSerializerTest, SynchronousCallsGoStraightToTheTarget)
{
    // Hides the fixture's list of the same name. No tick is made here, so the flag can only have
    // been set by the direct call.
    bool ran = false;
    EXPECT_TRUE(invoker.InvokeSync(MakeCommand([&] { ran = true; }), true));
    EXPECT_TRUE(ran);
    EXPECT_EQ(target.syncCalls, 1);

    std::atomic<int> deleted(0);
    // Without a target a synchronous call is refused, but it still takes over an owned command.
    CThreadInvokerSerializer orphan(nullptr, &timer, 10);
    EXPECT_FALSE(orphan.InvokeSync(MakeCommand([] {}, &deleted), true));
    EXPECT_EQ(deleted.load(), 1) << "an owned command refused is deleted";
}

TEST_F(ThreadInvokerSerializerTest, RefreshTimeChangeReRegistersOnlyWhenRunning)
{
    invoker.SetRefreshTime(80);
    EXPECT_EQ(invoker.GetRefreshTime(), 80);
    // While stopped, only the stored time changes; Start then registers with the new 80.
    EXPECT_EQ(timer.adds, 0);
    invoker.Start();
    EXPECT_EQ(timer.period, 80);
    invoker.SetRefreshTime(80); // unchanged: nothing
    EXPECT_EQ(timer.adds, 1);
    invoker.SetRefreshTime(20);
    // A running timer is changed by removing the registration and adding it again: with the one
    // from Start that makes two adds and one remove.
    EXPECT_EQ(timer.removes, 1);
    EXPECT_EQ(timer.adds, 2);
    EXPECT_EQ(timer.period, 20);
    EXPECT_EQ(timer.registered, static_cast<ICommand*>(&invoker));
    invoker.Stop();
}

// An idle window sleeps: ticks that find the queue empty for a second slow the poll till it hardly ticks, and the
// first command queued then (from any thread) wakes it; the tick that runs it brings the refresh time back, and
// from then on a command waits for the next tick.
TEST_F(ThreadInvokerSerializerTest, AnEmptyQueueSleepsUntilTheFirstCommandWakesIt)
{
    using Morvik::System::CPollingTimer;
    invoker.Start();
    // One tick for each 50 ms of the idle time. No real time passes, so the serializer has to
    // measure idleness by its ticks and their period.
    for (int32_t ms = 0; ms < CPollingTimer::kIdleAfterMs; ms += 50)
        timer.Tick();
    EXPECT_EQ(timer.period, CPollingTimer::kWokenIdlePeriodMs);
    EXPECT_TRUE(timer.woken.empty());
    // Joined before the checks below, so the list of wakes is read only after the other thread is
    // done with it.
    std::thread([&] {
        invoker.InvokeAsync(MakeCommand([&] { ran.push_back("late"); }), true);
        invoker.InvokeAsync(MakeCommand([&] { ran.push_back("later"); }), true);
    }).join();
    // Two commands but one wake: the second finds the wake already asked for.
    EXPECT_EQ(timer.woken, std::vector<ICommand*>{&invoker});
    timer.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"late", "later"}));
    EXPECT_EQ(timer.period, 50);
    EXPECT_EQ(timer.registered, static_cast<ICommand*>(&invoker));
    invoker.InvokeAsync(MakeCommand([&] { ran.push_back("next"); }), true);
    // Still the one wake from before, since the poll is back at its refresh time.
    EXPECT_EQ(timer.woken.size(), 1u);
    invoker.Stop();
}

// A command queued while the tick that found the queue empty slows the poll has not seen it slow, so it wakes
// nothing: it runs in that tick.
TEST_F(ThreadInvokerSerializerTest, ACommandQueuedWhileThePollSlowsRunsInThatTick)
{
    using Morvik::System::CPollingTimer;
    invoker.Start();
    // Starts at 50 and so makes one tick fewer than the idle time needs; the next tick is the one
    // that slows the poll.
    for (int32_t ms = 50; ms < CPollingTimer::kIdleAfterMs; ms += 50)
        timer.Tick();
    // Set after Start, whose own registration would otherwise use it up. It now runs inside the
    // registration that slows the poll.
    timer.onAdd = [&] { invoker.InvokeAsync(MakeCommand([&] { ran.push_back("meanwhile"); }), true); };
    timer.Tick();
    // Running that command does not bring the refresh time back within the same tick.
    EXPECT_EQ(timer.period, CPollingTimer::kWokenIdlePeriodMs);
    EXPECT_EQ(ran, (std::vector<std::string>{"meanwhile"}));
    invoker.Stop();
}

TEST(ThreadInvokerSerializer, DestroyingDeletesQueuedOwnedCommandsWithoutRunningThem)
{
    CManualTimer timer;
    std::atomic<int> deleted(0);
    int runs = 0;
    // Queued as not owned, so the test keeps it and deletes it itself. It shares the counter,
    // which would show 3 if the serializer deleted it too.
    auto* borrowed = MakeCommand([&] { ++runs; }, &deleted);
    {
        CThreadInvokerSerializer invoker(nullptr, &timer, 10);
        invoker.InvokeAsync(MakeCommand([&] { ++runs; }, &deleted), true);
        invoker.InvokeAsync(MakeCommand([&] { ++runs; }, &deleted), true);
        invoker.InvokeAsync(borrowed, false);
    }
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(deleted.load(), 2);
    delete borrowed;
}

TEST(ThreadInvokerSerializer, CommandsFromManyThreadsAllRunInOrderPerThread)
{
    CManualTimer timer;
    CThreadInvokerSerializer invoker(nullptr, &timer, 10);
    invoker.Start();
    constexpr int kThreads = 4;
    constexpr int kPerThread = 500;
    // The last number run for each producer, -1 before the first, so that command 0 passes the
    // check against i - 1. Plain ints are enough because the commands run only on the ticking
    // thread.
    std::vector<int> last(kThreads, -1);
    std::atomic<int> outOfOrder(0);
    std::atomic<int> total(0);
    std::vector<std::thread> producers;
    // The producer's number is captured by value, since the loop changes t while the threads run.
    for (int t = 0; t < kThreads; ++t)
        producers.emplace_back([&, t] {
            for (int i = 0; i < kPerThread; ++i)
                invoker.InvokeAsync(MakeCommand([&, t, i] {
                    if (last[t] != i - 1)
                        ++outOfOrder;
                    last[t] = i;
                    ++total;
                }),
                    true);
        });
    // The ticking thread drains while the producers queue.
    std::thread ticker([&] {
        // Goes on past the end of the producers until all 4 × 500 = 2000 commands have run, so
        // those queued last are drained too.
        while (total.load() < kThreads * kPerThread) {
            timer.Tick();
            std::this_thread::yield();
        }
    });
    for (std::thread& producer : producers)
        producer.join();
    ticker.join();
    EXPECT_EQ(total.load(), kThreads * kPerThread);
    EXPECT_EQ(outOfOrder.load(), 0);
    invoker.Stop();
}
