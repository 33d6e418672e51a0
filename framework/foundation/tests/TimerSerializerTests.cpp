/*
 * Tests a serializer that runs many periodic commands from one underlying timer, whose period is
 * the greatest common divisor of the rounded periods. CRecordingProvider plays that underlying
 * timer: it notes each add, removal and wake, and its Tick executes the serializer, which in turn
 * runs the commands that are due. The tests follow the base period as timers come and go, wakes
 * from other threads, and commands that change the serializer from inside a tick. Time passes only
 * through Tick, so elapsed time is the number of ticks times the base period.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <mutex>
#include <numeric>
#include <random>
#include <string>
#include <thread>
#include <vector>

#include "framework/foundation/core/CRunningHandlers.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/system/CEvent.h"
#include "framework/foundation/system/CTimerSerializer.h"
#include "framework/foundation/tests/ThreadTestSupport.h"

using Morvik::Core::ICommand;
using Morvik::System::CTimerSerializer;
using Morvik::System::ITimerProvider;
using ThreadTest::MakeCommand;

namespace {

// An underlying provider that records registrations; the test ticks by hand.
class CRecordingProvider : public ITimerProvider
{
public:
    void AddTimer(int32_t periodMs, ICommand* command) override
    {
        calls.push_back("add " + std::to_string(periodMs));
        // Holds one command at a time, which is enough because the serializer registers only
        // itself here.
        registered = command;
        period = periodMs;
    }
    void RemoveTimer(ICommand*& command, bool deleteIt) override
    {
        // A delete request is only noted. The registered command is the serializer, a test or
        // fixture object that must not be deleted. The last period also stays after a removal, so
        // tests look at the registered pointer to see whether a timer is armed.
        calls.push_back(deleteIt ? "remove+delete" : "remove");
        if (command == registered)
            registered = nullptr;
    }
    void Wake(ICommand* command) override
    {
        // Tests call this from other threads, hence the lock. They read the list without it, but
        // only after joining those threads.
        std::lock_guard<std::mutex> lock(m_wokenLock);
        woken.push_back(command);
    }
    // One tick of the registered timer, as the provider's thread would run it.
    void Tick()
    {
        if (registered)
            registered->Execute();
    }

    std::vector<ICommand*> woken;
    std::vector<std::string> calls;
    ICommand* registered = nullptr;
    int32_t period = -1;

private:
    std::mutex m_wokenLock;
};

// Counts its runs.
class CCounter : public ICommand
{
public:
    void Execute() override { ++runs; }
    int runs = 0;
};

class TimerSerializerTest : public ::testing::Test
{
protected:
    CRecordingProvider provider;
    // Declared after the provider, so it is built later and destroyed earlier than the object it
    // points to.
    CTimerSerializer serializer{&provider};
};

} // namespace

TEST(TimerSerializer, QuantizesPeriodsUpToMultiplesOfTen)
{
    // Periods round up to the next ten and are at least 10, so 11 gives 20, and 0 or a negative
    // gives 10. The largest int32_t, 2147483647, would round up past the type's range and gives
    // the highest multiple of ten that fits.
    const struct
    {
        int32_t given;
        int32_t stored;
    } cases[] = {
        {1, 10}, {10, 10}, {11, 20}, {25, 30}, {0, 10}, {-5, 10}, {INT32_MIN, 10}, {100, 100}, {INT32_MAX, 2147483640}};
    for (const auto& c : cases)
        EXPECT_EQ(CTimerSerializer::QuantizePeriod(c.given), c.stored) << c.given;
}

TEST_F(TimerSerializerTest, BasePeriodIsTheGreatestCommonDivisor)
{
    // Rounding comes before the divisor: 25 and 11 become 30 and 20, whose divisor is 10, and in
    // the last pair 0 counts as 10.
    const struct
    {
        int32_t first, second, base;
    } cases[] = {{20, 30, 10}, {40, 60, 20}, {25, 11, 10}, {100, 100, 100}, {70, 0, 10}};
    for (const auto& c : cases) {
        // Each case gets its own provider and serializer, so timers of an earlier case have no
        // part in the base.
        CRecordingProvider underlying;
        CTimerSerializer local(&underlying);
        CCounter a, b;
        local.AddTimer(c.first, &a);
        local.AddTimer(c.second, &b);
        EXPECT_EQ(local.GetBasePeriod(), c.base) << c.first << "," << c.second;
        EXPECT_EQ(underlying.period, c.base);
        EXPECT_EQ(underlying.registered, static_cast<ICommand*>(&local));
    }
}

TEST_F(TimerSerializerTest, RegistersOnFirstTimerAndReArmsWhenTheBaseChanges)
{
    int notified = 0;
    auto* listener = MakeCommand([&] { ++notified; });
    serializer.EnabledChangedEvent().AddListener(listener);
    CCounter a, b;
    EXPECT_TRUE(provider.calls.empty()) << "no registration before the first timer";
    serializer.AddTimer(40, &a);
    EXPECT_EQ(provider.calls, (std::vector<std::string>{"add 40"}));
    EXPECT_EQ(notified, 2) << "a re-arm shows as a disable and an enable";
    serializer.AddTimer(60, &b);
    // The divisor of 40 and 60 is 20, so the timer armed at 40 is removed and added again at 20.
    // That is one more disable and enable, which brings the notifications from 2 to 4.
    EXPECT_EQ(provider.calls, (std::vector<std::string>{"add 40", "remove", "add 20"}));
    EXPECT_EQ(notified, 4);
    serializer.AddTimer(80, &b); // base stays 20: no re-arm
    EXPECT_EQ(provider.calls.size(), 3u);
    EXPECT_EQ(notified, 4);
    ICommand* gone = listener;
    serializer.EnabledChangedEvent().RemoveListener(gone, true);
}

TEST_F(TimerSerializerTest, RemovingTheLastTimerUnregistersAndTheNextAddRegistersAgain)
{
    CCounter a, b;
    serializer.AddTimer(20, &a);
    serializer.AddTimer(30, &b);
    ICommand* command = &a;
    serializer.RemoveTimer(command, false);
    EXPECT_EQ(command, &a) << "the caller's pointer is left as it is";
    // With the 20 ms timer gone only 30 is left, so the base rises from 10 to 30 and the provider
    // is armed anew.
    EXPECT_EQ(serializer.GetBasePeriod(), 30);
    EXPECT_EQ(provider.period, 30);
    command = &b;
    serializer.RemoveTimer(command, false);
    // A base of -1 means that no timer is registered.
    EXPECT_EQ(serializer.GetBasePeriod(), -1);
    EXPECT_EQ(provider.registered, nullptr);
    serializer.AddTimer(50, &a);
    EXPECT_EQ(provider.registered, static_cast<ICommand*>(&serializer));
    EXPECT_EQ(provider.period, 50);
}

TEST_F(TimerSerializerTest, EachTimerRunsEveryPeriodOverBaseTicks)
{
    CCounter a, b;
    serializer.AddTimer(20, &a);
    serializer.AddTimer(30, &b);
    // The base is 10, so six ticks make 60 ms: the 20 ms command runs three times and the 30 ms
    // one twice.
    for (int i = 0; i < 6; ++i)
        provider.Tick();
    EXPECT_EQ(a.runs, 3);
    EXPECT_EQ(b.runs, 2);
    serializer.ResetPending();
    provider.Tick(); // counts restarted: neither is due after one base period
    EXPECT_EQ(a.runs, 3);
    EXPECT_EQ(b.runs, 2);
}

// A command woken (an idle poll whose source has work) runs at the next tick whatever its period, and the
// underlying timer is woken once for it; a command without a timer is not run.
TEST_F(TimerSerializerTest, AWokenCommandRunsAtTheNextTickAndTheUnderlyingTimerIsWoken)
{
    CCounter often, rare, other, gone;
    serializer.AddTimer(10, &often);
    serializer.AddTimer(60000, &rare);
    serializer.AddTimer(60000, &other);
    // Runs only the 10 ms command; the 60000 ms ones would need 6000 ticks to fall due.
    provider.Tick();
    std::thread([&] {
        serializer.Wake(&rare);
        serializer.Wake(&rare);
        serializer.Wake(&gone);
    }).join();
    // Three wakes reach the provider as two. Both name the serializer, since that is the command
    // the provider knows.
    EXPECT_EQ(provider.woken, (std::vector<ICommand*>{&serializer, &serializer}));
    provider.Tick();
    // The 10 ms command ran in both ticks. The woken one ran once although it was woken twice, the
    // other slow one is not due, and the one never added did not run.
    EXPECT_EQ((std::vector<int>{2, 1, 0, 0}), (std::vector<int>{often.runs, rare.runs, other.runs, gone.runs}));
    // The wake was used up by the tick before, so the slow command goes back to waiting for its
    // period.
    provider.Tick();
    EXPECT_EQ(rare.runs, 1);
}

// A wake may come from the audio thread (a MIDI controller moving a parameter): it never waits for a tick, which
// holds the serializer for all its commands.
TEST_F(TimerSerializerTest, AWakeDoesNotWaitForARunningTick)
{
    Morvik::System::CEvent entered(false), open(false);
    // Keeps the tick inside this command until the test opens the event, while the other event
    // tells the test that the tick has really begun.
    ICommand* blocking = MakeCommand([&] {
        entered.Signal();
        open.Wait(-1);
    });
    CCounter rare;
    serializer.AddTimer(10, blocking);
    serializer.AddTimer(60000, &rare);
    std::thread tick([&] { provider.Tick(); });
    entered.Wait(-1);
    ThreadTest::CLatch woke;
    std::thread waker([&] {
        serializer.Wake(&rare);
        woke.Arrive();
    });
    // The tick is still stuck here, because the event that frees it is signalled only on the next
    // line. A wake that needed the tick to finish could not arrive.
    EXPECT_TRUE(woke.WaitFor(1));
    open.Signal();
    tick.join();
    waker.join();
    provider.Tick();
    // The wake given during the blocked tick has been served by now, and just once.
    EXPECT_EQ(rare.runs, 1);
    serializer.RemoveTimer(blocking, true);
}

TEST_F(TimerSerializerTest, CommandAddedTwiceRunsTwiceAndOneRemovalLeavesOne)
{
    CCounter a;
    serializer.AddTimer(10, &a);
    // The same command gets a second entry instead of a new period, so each tick runs it twice
    // until one entry is removed.
    serializer.AddTimer(10, &a);
    provider.Tick();
    EXPECT_EQ(a.runs, 2);
    ICommand* command = &a;
    serializer.RemoveTimer(command, false);
    provider.Tick();
    EXPECT_EQ(a.runs, 3);
}

TEST_F(TimerSerializerTest, RemovalTakesTheCommandsFirstRegistration)
{
    CCounter a, b;
    serializer.AddTimer(40, &a);
    serializer.AddTimer(60, &b);
    serializer.AddTimer(90, &a);
    // The base goes from 10 for 40, 60 and 90, to 30 for 60 and 90, and then to 60 alone.
    EXPECT_EQ(serializer.GetBasePeriod(), 10);
    ICommand* command = &a;
    serializer.RemoveTimer(command, false);
    EXPECT_EQ(serializer.GetBasePeriod(), 30) << "the 40 ms registration went, the 90 ms one stays";
    serializer.RemoveTimer(command, false);
    EXPECT_EQ(serializer.GetBasePeriod(), 60);
    serializer.RemoveTimer(command, false); // none left: nothing changes
    EXPECT_EQ(serializer.GetBasePeriod(), 60);
}

// Timers removed in any order leave the base period at the divisor of the
// rest, and the rest run in the order they were registered.
TEST_F(TimerSerializerTest, TimersRemovedInAnyOrderKeepTheBaseAndTheOrder)
{
    const int count = 300;
    std::vector<int> ran;
    std::vector<ICommand*> commands;
    std::vector<int32_t> periods;
    for (int i = 0; i < count; ++i) {
        commands.push_back(MakeCommand([&ran, i] { ran.push_back(i); }));
        // Every 50th timer gets a small period, 10 to 60, and the others get multiples of 60 up to
        // 300. The base thus starts at 10 and changes as the few small periods are removed.
        periods.push_back(i % 50 == 0 ? 10 * (i % 7 + 1) : 60 * (i % 5 + 1));
        serializer.AddTimer(periods[i], commands[i]);
    }
    std::vector<int> order(count);
    std::iota(order.begin(), order.end(), 0);
    // The fixed seed repeats the same removal order from run to run, so a failure can be
    // reproduced.
    std::shuffle(order.begin(), order.end(), std::mt19937(5));
    std::vector<bool> left(count, true);
    for (int k = 0; k < count - 20; ++k) {
        ICommand* command = commands[order[k]];
        serializer.RemoveTimer(command, true);
        left[order[k]] = false;
        // Starts at 0 because the divisor of 0 and a period is that period. It is worked out
        // afresh after each removal, as a check independent of how the serializer keeps its base.
        int32_t base = 0;
        for (int i = 0; i < count; ++i)
            base = left[i] ? std::gcd(base, periods[i]) : base;
        ASSERT_EQ(serializer.GetBasePeriod(), base) << "after " << k + 1 << " removals";
        ASSERT_EQ(provider.period, base);
    }
    // Every rest is due at the tick that reaches their common multiple.
    int32_t multiple = 1;
    std::vector<int> expected;
    for (int i = 0; i < count; ++i) {
        if (left[i]) {
            multiple = std::lcm(multiple, periods[i]);
            expected.push_back(i);
        }
    }
    // Stops one tick short of the common multiple: with a multiple of 600 and a base of 60, nine
    // ticks run here and the tenth is the one checked. No tick ran before this loop, so the timers
    // all start counting together.
    for (int32_t t = 0; t < multiple / serializer.GetBasePeriod() - 1; ++t)
        provider.Tick();
    // Forgets the earlier runs, so only the order within the last tick is compared with the order
    // of registration.
    ran.clear();
    provider.Tick();
    EXPECT_EQ(ran, expected);
    for (int i = 0; i < count; ++i) {
        if (left[i])
            serializer.RemoveTimer(commands[i], true);
    }
    EXPECT_EQ(serializer.GetBasePeriod(), -1);
}

TEST_F(TimerSerializerTest, DisabledSerializerAcceptsTimersAndRegistersWhenEnabled)
{
    serializer.Enable(false);
    // Drops whatever disabling may have recorded, so the list shows only what happens from here
    // on.
    provider.calls.clear();
    CCounter a;
    serializer.AddTimer(30, &a);
    EXPECT_TRUE(provider.calls.empty());
    EXPECT_EQ(provider.registered, nullptr);
    // The timer accepted while disabled was kept, and its period is what gets registered now.
    serializer.Enable(true);
    EXPECT_EQ(provider.calls, (std::vector<std::string>{"add 30"}));
    serializer.Enable(true); // unchanged: nothing
    EXPECT_EQ(provider.calls.size(), 1u);
    serializer.Enable(false);
    EXPECT_EQ(provider.registered, nullptr);
}

TEST_F(TimerSerializerTest, RemoveWithDeleteDeletesTheCommand)
{
    std::atomic<int> deleted(0);
    ICommand* command = MakeCommand([] {}, &deleted);
    serializer.AddTimer(10, command);
    serializer.RemoveTimer(command, true);
    EXPECT_EQ(deleted.load(), 1);
    ICommand* none = nullptr;
    serializer.RemoveTimer(none, true); // nothing registered, nothing to delete
    serializer.AddTimer(10, nullptr); // refused
    EXPECT_EQ(serializer.GetBasePeriod(), -1);
}

// A tick's commands add and remove timers of the same serializer while it walks them.
TEST_F(TimerSerializerTest, TickThatAddsAndRemovesTimersIsSafe)
{
    std::vector<std::string> ran;
    std::atomic<int> selfDeleted(0);
    ICommand* later = nullptr;
    ICommand* added = MakeCommand([&] { ran.push_back("added"); });
    ICommand* self = nullptr;
    // Assigned apart from its declaration because the lambda reads this pointer through a
    // reference when it runs.
    self = MakeCommand(
        [&] {
            ran.push_back("self");
            // Removes itself (deleting itself last), a later entry, and adds one.
            serializer.RemoveTimer(later, false);
            serializer.AddTimer(10, added);
            // The removal frees the command whose lambda is running, so it comes last and nothing
            // captured is used after it. The local copy keeps the reference passed in apart from
            // the shared pointer.
            ICommand* me = self;
            serializer.RemoveTimer(me, true);
        },
        &selfDeleted);
    CCounter first;
    later = MakeCommand([&] { ran.push_back("later"); });
    serializer.AddTimer(10, &first);
    serializer.AddTimer(10, self);
    serializer.AddTimer(10, later);

    // The entry removed in this tick is skipped although it came later in the walk, and the one
    // added has to wait for the next tick.
    provider.Tick();
    EXPECT_EQ(first.runs, 1);
    EXPECT_EQ(ran, (std::vector<std::string>{"self"})) << "removed entries and new ones wait";
    EXPECT_EQ(selfDeleted.load(), 1);

    provider.Tick();
    EXPECT_EQ(first.runs, 2);
    EXPECT_EQ(ran, (std::vector<std::string>{"self", "added"}));
    // Was removed without deletion, so it still belongs to the test.
    delete later;
    ICommand* gone = added;
    serializer.RemoveTimer(gone, true);
}

// A tick is a handler: what a command hands over to be freed (its own timer, with the command) waits till the tick's
// last command ran, and then removes it from the serializer.
TEST_F(TimerSerializerTest, WhatATicksCommandHandsOverIsFreedOnceTheTickIsOver)
{
    using Morvik::Core::CRunningHandlers;
    std::vector<std::string> ran;
    std::atomic<int> deleted(0);
    ICommand* handing = nullptr;
    handing = MakeCommand(
        [&] {
            ran.push_back("hands over");
            // Only queues the work. Removing the timer here directly would delete the command
            // before the tick's remaining commands ran.
            CRunningHandlers::AfterOutermost([&] {
                ran.push_back("freed");
                serializer.RemoveTimer(handing, true);
            });
        },
        &deleted);
    // Logs whether the first command still existed when this one ran, which tells the first tick
    // from the second.
    ICommand* after = MakeCommand([&] { ran.push_back(deleted.load() == 0 ? "after, before the freeing" : "after"); });
    serializer.AddTimer(10, handing);
    serializer.AddTimer(10, after);

    provider.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"hands over", "after, before the freeing", "freed"}));
    EXPECT_EQ(deleted.load(), 1);
    EXPECT_FALSE(CRunningHandlers::Any());
    // Only the second command is left, and it now finds the first one deleted.
    provider.Tick();
    EXPECT_EQ(ran, (std::vector<std::string>{"hands over", "after, before the freeing", "freed", "after"}));
    serializer.RemoveTimer(after, true);
}
