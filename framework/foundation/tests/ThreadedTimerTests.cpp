/*
 * Tests two timers that deliver their ticks on another thread. CTimerWithThreadSynchronization is
 * driven step by step: CManualProvider plays the clock and CHeldInvoker keeps the posted commands
 * until the test runs them, so tick, post and delivery can be checked apart. CThreadedTimer runs
 * its real clock and posts either to a real message loop or to the held invoker. Teardown order
 * matters: the timer goes before the provider and invoker it points to, and before the commands it
 * was not asked to delete.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <deque>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

#include "framework/foundation/system/CEvent.h"
#include "framework/foundation/system/CMessageLoopThread.h"
#include "framework/foundation/system/CThreadedTimer.h"
#include "framework/foundation/system/CTimerWithThreadSynchronization.h"
#include "framework/foundation/tests/ThreadTestSupport.h"

using Morvik::Core::ICommand;
using Morvik::System::CEvent;
using Morvik::System::CMessageLoopThread;
using Morvik::System::CThreadedTimer;
using Morvik::System::CTimerWithThreadSynchronization;
using Morvik::System::IThreadInvoker;
using Morvik::System::ITimerProvider;
using ThreadTest::CLatch;
using ThreadTest::MakeCommand;
using ThreadTest::StaysTrue;

namespace {

// An invoker whose thread is the test: posted commands wait until it runs them.
class CHeldInvoker : public IThreadInvoker
{
public:
    ~CHeldInvoker() override { Discard(); }
    bool InvokeSync(ICommand*, bool) override { return false; }
    bool InvokeAsync(ICommand* command, bool owned) override
    {
        {
            // The lock covers the queue alone. The arrival is counted after the push, so a test
            // that waited on the latch finds the command already queued.
            std::lock_guard<std::mutex> lock(m_mutex);
            m_posted.push_back(std::make_pair(command, owned));
        }
        posts.Arrive();
        return true;
    }
    // Runs every posted command, as the invoker's thread would.
    void RunPosted()
    {
        for (;;) {
            // One command is taken per pass and the lock is let go before it runs, so the command
            // or another thread may post meanwhile. What is added that way runs in the same call,
            // as the loop ends only on an empty queue.
            std::pair<ICommand*, bool> next;
            {
                std::lock_guard<std::mutex> lock(m_mutex);
                if (m_posted.empty())
                    return;
                next = m_posted.front();
                m_posted.pop_front();
            }
            next.first->Execute();
            if (next.second)
                delete next.first;
        }
    }
    // Deletes owned posted commands without running them.
    void Discard()
    {
        // The lock is held during the deletes, so a command's destructor must not call back into
        // this invoker.
        std::lock_guard<std::mutex> lock(m_mutex);
        for (auto& posted : m_posted)
            if (posted.second)
                delete posted.first;
        m_posted.clear();
    }
    // Counts the posts ever made, not those still queued: running or discarding commands does not
    // lower it.
    CLatch posts;

private:
    std::mutex m_mutex;
    std::deque<std::pair<ICommand*, bool>> m_posted;
};

// An underlying provider ticked by hand; it deletes what it is asked to.
class CManualProvider : public ITimerProvider
{
public:
    void AddTimer(int32_t periodMs, ICommand* command) override
    {
        // Logged before the duplicate check, so a repeated add shows its new period here while the
        // command stays single in the registered list.
        periods.push_back(periodMs);
        for (ICommand* known : registered)
            if (known == command)
                return;
        registered.push_back(command);
    }
    void RemoveTimer(ICommand*& command, bool deleteIt) override
    {
        for (auto it = registered.begin(); it != registered.end(); ++it)
            if (*it == command) {
                registered.erase(it);
                break;
            }
        if (deleteIt) {
            delete command;
            command = nullptr;
        }
    }
    void Tick(int times = 1)
    {
        // Each round walks a copy of the list, so a command may add or remove timers without
        // upsetting the loop.
        for (int i = 0; i < times; ++i)
            for (ICommand* command : std::vector<ICommand*>(registered))
                command->Execute();
    }
    std::vector<ICommand*> registered;
    std::vector<int32_t> periods;
};

class ThreadSyncTimerTest : public ::testing::Test
{
protected:
    CManualProvider provider;
    CHeldInvoker invoker;
    // Declared after the provider and the invoker, since it is built with pointers to both.
    std::unique_ptr<CTimerWithThreadSynchronization> timer{new CTimerWithThreadSynchronization(&provider, &invoker)};
    int runs = 0;
    ICommand* command = MakeCommand([this] { ++runs; });

    ~ThreadSyncTimerTest() override
    {
        // The timer goes first, while the provider can still take the removal of its adapters. The
        // queued posts follow, and the command is deleted last because no test lets the timer
        // delete it.
        timer.reset();
        invoker.Discard();
        delete command;
    }
};

} // namespace

TEST_F(ThreadSyncTimerTest, AddsOneAdapterPerCommandAndPassesNewPeriods)
{
    timer->AddTimer(30, command);
    timer->AddTimer(60, command);
    EXPECT_EQ(provider.registered.size(), 1u);
    EXPECT_EQ(provider.periods, (std::vector<int32_t>{30, 60}));
    timer->AddTimer(10, nullptr);
    EXPECT_EQ(provider.registered.size(), 1u);
}

TEST_F(ThreadSyncTimerTest, TickRunsOnTheInvokersThreadAndMakesTheTimerReadyAgain)
{
    timer->AddTimer(10, command);
    provider.Tick();
    EXPECT_EQ(invoker.posts.Count(), 1);
    EXPECT_EQ(runs, 0) << "the tick waits for the invoker's thread";
    invoker.RunPosted();
    EXPECT_EQ(runs, 1);
    // Posts again only because the delivery above cleared the pending state; an undelivered tick
    // would make this one drop.
    provider.Tick();
    EXPECT_EQ(invoker.posts.Count(), 2) << "ready again after the delivery";
}

TEST_F(ThreadSyncTimerTest, StalledInvokerGetsOneTickPerSeventeen)
{
    timer->AddTimer(10, command);
    provider.Tick(); // posted
    provider.Tick(16); // all dropped: one is on its way
    EXPECT_EQ(invoker.posts.Count(), 1);
    provider.Tick(); // the 17th after the posted one goes anyway
    EXPECT_EQ(invoker.posts.Count(), 2);
    // These are ticks 19 to 34. The forced post at tick 18 restarted the count, so sixteen more
    // are dropped.
    provider.Tick(16);
    EXPECT_EQ(invoker.posts.Count(), 2);
    invoker.RunPosted();
    EXPECT_EQ(runs, 2);
}

TEST_F(ThreadSyncTimerTest, TickArrivingAfterRemovalDoesNothing)
{
    timer->AddTimer(10, command);
    provider.Tick();
    // RemoveTimer takes the pointer by reference, so it gets a copy and the fixture keeps its own
    // for the final delete.
    ICommand* removed = command;
    timer->RemoveTimer(removed, false);
    EXPECT_TRUE(provider.registered.empty()) << "the adapter left the provider";
    // The post made before the removal does execute here, but it no longer reaches the command.
    invoker.RunPosted();
    EXPECT_EQ(runs, 0);
}

TEST_F(ThreadSyncTimerTest, RemoveWithDeleteDeletesTheCommandAndNullsThePointer)
{
    std::atomic<int> deleted(0);
    ICommand* own = MakeCommand([] {}, &deleted);
    timer->AddTimer(10, own);
    timer->RemoveTimer(own, true);
    EXPECT_EQ(own, nullptr);
    EXPECT_EQ(deleted.load(), 1);
}

TEST_F(ThreadSyncTimerTest, TickArrivingAfterTheTimerIsDestroyedDoesNothing)
{
    timer->AddTimer(10, command);
    provider.Tick();
    timer.reset(); // the posted tick is still queued on the invoker
    EXPECT_TRUE(provider.registered.empty()) << "adapters are removed before they are freed";
    invoker.RunPosted();
    EXPECT_EQ(runs, 0);
}

TEST(ThreadedTimer, TicksRunOnTheTargetThread)
{
    CMessageLoopThread target;
    pthread_t targetThread{};
    // The call is synchronous, so the thread id is written before a tick can compare against it.
    target.InvokeSync(MakeCommand([&] { targetThread = pthread_self(); }), true);
    CLatch ticks;
    std::atomic<bool> onTarget(true);
    ICommand* tick = MakeCommand([&] {
        // Combined with the old value, so one tick on a wrong thread keeps the flag false for
        // good.
        onTarget = onTarget && pthread_equal(pthread_self(), targetThread);
        ticks.Arrive();
    });
    {
        // The inner block ends the timer before the flag is read and before the target it posts to
        // is destroyed.
        CThreadedTimer timer(&target, true);
        EXPECT_TRUE(timer.IsEnabled());
        timer.AddTimer(1, tick);
        ASSERT_TRUE(ticks.WaitFor(3));
        timer.RemoveTimer(tick, true);
        EXPECT_EQ(tick, nullptr);
    }
    EXPECT_TRUE(onTarget.load());
}

// A timer woken from another thread has its tick posted to the target at once, whatever its period.
TEST(ThreadedTimer, AWokenTimerTicksOnTheTargetThreadAtOnce)
{
    CMessageLoopThread target;
    CLatch ticks;
    ICommand* tick = MakeCommand([&] { ticks.Arrive(); });
    CThreadedTimer timer(&target, true);
    // The period is one hour, so a tick that arrives during the test comes from the wake and not
    // from the clock.
    timer.AddTimer(3600000, tick);
    std::thread([&] { timer.Wake(tick); }).join();
    EXPECT_TRUE(ticks.WaitFor(1));
    timer.RemoveTimer(tick, true);
}

TEST(ThreadedTimer, EnableNotifiesOnlyChangesAndDisabledTimersPostNothing)
{
    CHeldInvoker invoker;
    int notified = 0;
    auto* listener = MakeCommand([&] { ++notified; });
    auto* tick = MakeCommand([] {});
    {
        CThreadedTimer timer(&invoker, false);
        timer.EnabledChangedEvent().AddListener(listener);
        timer.Enable(false);
        EXPECT_EQ(notified, 0);
        timer.AddTimer(1, tick); // registered while disabled: no clock runs
        EXPECT_TRUE(StaysTrue([&] { return invoker.posts.Count() == 0; }));
        timer.Enable(true);
        EXPECT_EQ(notified, 1);
        timer.Enable(true);
        EXPECT_EQ(notified, 1);
        ASSERT_TRUE(invoker.posts.WaitFor(1)) << "ticks once enabled";
        timer.Enable(false); // joins the clock thread
        EXPECT_EQ(notified, 2);
        const int posted = invoker.posts.Count();
        // Delivering the queued ticks makes the adapter ready to post again. A clock still running
        // would therefore raise the count, which the next line rules out.
        invoker.RunPosted();
        EXPECT_TRUE(StaysTrue([&] { return invoker.posts.Count() == posted; }));
        ICommand* gone = listener;
        timer.EnabledChangedEvent().RemoveListener(gone, true);
    }
    invoker.Discard();
    // The timer was destroyed with this command still registered and did not delete it, so the
    // test does.
    delete tick;
}

// Destroying a ticking timer stops its clock thread before the adapters go,
// and leaves ticks still queued on the target harmless.
TEST(ThreadedTimer, DestroyingAWhileTickingTimerIsSafe)
{
    CHeldInvoker invoker;
    std::atomic<int> runs(0);
    // Many timers due all the time keep the clock thread inside adapter ticks.
    std::vector<ICommand*> ticks;
    for (int i = 0; i < 200; ++i)
        ticks.push_back(MakeCommand([&] { ++runs; }));
    for (int round = 0; round < 30; ++round) {
        CThreadedTimer* timer = new CThreadedTimer(&invoker, true);
        for (ICommand* tick : ticks)
            timer->AddTimer(0, tick); // all left registered at destruction
        // The count adds up over the rounds: 200, then 400, up to 6000. It is a lower bound, as an
        // adapter whose posts are not run still posts at every 17th tick.
        ASSERT_TRUE(invoker.posts.WaitFor((round + 1) * 200));
        delete timer;
    }
    invoker.RunPosted();
    // The commands are still alive at this point, so a tick that got through would be counted
    // instead of touching freed memory.
    EXPECT_EQ(runs.load(), 0) << "ticks of destroyed timers do nothing";
    for (ICommand* tick : ticks)
        delete tick;
}
