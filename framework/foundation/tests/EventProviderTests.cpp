/*
 * Runs event providers against listeners that write their names into a shared log, so its text
 * shows who was called, how often and in what order. CEventProvider and CMTEventProvider are held
 * to the same rules, above all when a listener changes the list or notifies again in the middle of
 * a pass. Other tests check that TArgEventProvider passes its argument on and that threads can
 * share one CMTEventProvider. The tests own the listeners; a provider deletes one only when
 * RemoveListener is told to.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "framework/foundation/core/C2DRectangle.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TArgCommand.h"
#include "framework/foundation/core/TArgEventProvider.h"
#include "framework/foundation/core/CCallbackHelper.h"
#include "framework/foundation/system/CMTEventProvider.h"
#include "framework/foundation/tests/ThreadTestSupport.h"

using Morvik::Core::CEventProvider;
using Morvik::Core::ICommand;
using Morvik::Core::IEventProvider;
using Morvik::Core::INotify;
using Morvik::Core::TArgCommand;
using Morvik::Core::TArgEventProvider;
using Morvik::CoreUtilities::CCallbackHelper;
using Morvik::System::CMTEventProvider;

namespace {

// A listener that writes its name into a log and then does an optional action.
class CLoggingListener : public ICommand
{
public:
    // The log is held by reference and has to outlive the listener.
    CLoggingListener(std::string name, std::string& log, bool* destroyed = nullptr)
        : name(std::move(name)), log(log), destroyed(destroyed)
    {
    }
    ~CLoggingListener() override
    {
        // The flag lies outside the object, so a test can still read it after the deletion.
        if (destroyed)
            *destroyed = true;
    }
    void Execute() override
    {
        // Logged before the action runs, because an action may notify again or delete this
        // listener. The log then shows the true order of calls, and no member is read once the
        // action is done.
        log += name;
        if (action)
            action();
    }

    std::string name;
    std::string& log;
    bool* destroyed;
    std::function<void()> action;
};

// Runs one provider type through the common rules.
template <class P>
class EventProviderTest : public ::testing::Test
{
protected:
    // Declared first and so destroyed last, after listeners that may still be registered; the
    // provider's destructor must not touch them.
    P provider;
    std::string log;
    CLoggingListener a{"a", log}, b{"b", log}, c{"c", log};
};

typedef ::testing::Types<CEventProvider, CMTEventProvider> ProviderTypes;
TYPED_TEST_SUITE(EventProviderTest, ProviderTypes);

TYPED_TEST(EventProviderTest, EmptyProviderNotifiesNobody)
{
    this->provider.Notify();
    EXPECT_EQ(this->log, "");
}

TYPED_TEST(EventProviderTest, ListenersRunInInsertionOrder)
{
    this->provider.AddListener(&this->b);
    this->provider.AddListener(this->a); // reference form
    this->provider.AddListener(&this->c);
    INotify& notify = this->provider;
    notify.Notify();
    EXPECT_EQ(this->log, "bac");
}

TYPED_TEST(EventProviderTest, DuplicateRunsTwiceAndOneRemoveTakesBoth)
{
    this->provider.AddListener(&this->a);
    this->provider.AddListener(&this->b);
    this->provider.AddListener(&this->a);
    this->provider.Notify();
    EXPECT_EQ(this->log, "aba");
    // Dropping just the first entry would leave b and a, and the log would read "ba".
    this->provider.RemoveListener(&this->a);
    this->log.clear();
    this->provider.Notify();
    EXPECT_EQ(this->log, "b");
}

TYPED_TEST(EventProviderTest, RemoveWithDeleteDeletesAndNullsOnlyWhenAsked)
{
    bool destroyed = false;
    // Kept in an ICommand* variable because the two-argument RemoveListener sets the caller's
    // pointer to null after deleting.
    ICommand* owned = new CLoggingListener("x", this->log, &destroyed);
    this->provider.AddListener(owned);
    this->provider.AddListener(&this->a);

    ICommand* none = nullptr;
    this->provider.RemoveListener(none, true); // nothing to do
    ICommand* stranger = &this->b;
    this->provider.RemoveListener(stranger, false); // not registered, not deleted
    EXPECT_EQ(stranger, &this->b);

    this->provider.RemoveListener(owned, true);
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(owned, nullptr);
    this->provider.Notify();
    EXPECT_EQ(this->log, "a");
}

TYPED_TEST(EventProviderTest, NullListenerIsIgnored)
{
    this->provider.AddListener(static_cast<ICommand*>(nullptr));
    this->provider.AddListener(&this->a);
    this->provider.Notify();
    EXPECT_EQ(this->log, "a");
}

TYPED_TEST(EventProviderTest, BusyListenerIsSkippedByNestedNotification)
{
    // a is on the list it notifies, so without the skip this would recurse without end.
    this->a.action = [this] { this->provider.Notify(); };
    this->provider.AddListener(&this->a);
    this->provider.AddListener(&this->b);
    this->provider.AddListener(&this->c);
    this->provider.Notify();
    // a starts, the inner pass runs b and c, then the outer pass goes on.
    EXPECT_EQ(this->log, "abcbc");
}

TYPED_TEST(EventProviderTest, ListenerThatThrowsIsNotLeftBusy)
{
    bool throwOnce = true;
    this->a.action = [&] {
        if (throwOnce) {
            throwOnce = false;
            throw std::runtime_error("listener failed");
        }
    };
    this->provider.AddListener(&this->a);
    EXPECT_THROW(this->provider.Notify(), std::runtime_error);
    // The first run logged its name before it threw. A second "a" appears only if the provider
    // cleared its busy mark while the exception passed through.
    this->provider.Notify();
    EXPECT_EQ(this->log, "aa");
}

TYPED_TEST(EventProviderTest, DestroyingTheProviderLeavesListenersAlive)
{
    bool destroyed = false;
    CLoggingListener* probe = new CLoggingListener("x", this->log, &destroyed);
    {
        TypeParam scoped;
        // Still registered when the provider goes out of scope; the test keeps ownership and
        // deletes it by hand.
        scoped.AddListener(probe);
    }
    EXPECT_FALSE(destroyed);
    delete probe;
}

TYPED_TEST(EventProviderTest, CallbackHelperRegistersForItsLifetime)
{
    this->provider.AddListener(&this->a);
    {
        // Registers b on construction and removes it on destruction, so b is heard just inside
        // this block.
        CCallbackHelper helper(&this->provider, &this->b);
        this->provider.Notify();
        EXPECT_EQ(this->log, "ab");
    }
    this->log.clear();
    this->provider.Notify();
    EXPECT_EQ(this->log, "a");
}

// Scripts of list changes and notifications, each step a token: "+a" adds a,
// "&a" adds it through the reference form, "-a" removes it, "~a" removes it
// through the pointer-reference form, "!a" makes a remove itself when it runs,
// "t+a" adds it from another thread (joined before the next step), and "=ab"
// notifies and expects that log.
struct SListenScript
{
    const char* name;
    // Steps are separated by single spaces; a bare "=" expects silence.
    const char* steps;
};

// In the second script a removes itself during the first pass, which leaves the list empty. The
// next "=" expects nothing, and b, added afterwards, must still be heard.
static const SListenScript kListenScripts[] = {
    {"EmptiedAndFilledAgain", "+a =a -a = &a =a +b ~a =b ~b = +b +a =ba"},
    {"LastLeavesWhileRunningThenAnotherComes", "!a +a =a = +b =b"},
    {"OneLeavesWhileRunningTheOtherStays", "!a +a +b =ab =b"},
    {"EveryoneLeavesWhileRunningThenOneComes", "!a !b +a +b =ab = &c =c"},
    {"AddedFromAnotherThread", "= t+a =a -a = t+b =b"},
};

TYPED_TEST(EventProviderTest, ListenersComingAfterTheLastLeftAreHeard)
{
    for (const SListenScript& script : kListenScripts) {
        SCOPED_TRACE(script.name);
        TypeParam provider;
        std::string log;
        CLoggingListener a("a", log), b("b", log), c("c", log);
        auto named = [&](char name) -> CLoggingListener& { return name == 'a' ? a : name == 'b' ? b : c; };
        const std::string steps = script.steps;
        for (size_t at = 0; at < steps.size();) {
            size_t end = steps.find(' ', at);
            if (end == std::string::npos)
                end = steps.size();
            const std::string step = steps.substr(at, end - at);
            // Skips the space; after the last step this lands past the end and stops the loop.
            at = end + 1;
            if (step[0] == '=') {
                log.clear();
                provider.Notify();
                EXPECT_EQ(log, step.substr(1)) << "at " << step;
                continue;
            }
            // The last character names the listener in every form handled from here on, "t+a"
            // included.
            CLoggingListener& listener = named(step.back());
            ICommand* pointer = &listener;
            // Compares the whole token. A token that no branch knows ends up in the last one and
            // adds from another thread, so a misspelt step does not fail by itself.
            if (step == std::string("+") + step.back())
                provider.AddListener(pointer);
            else if (step[0] == '&')
                provider.AddListener(listener);
            else if (step[0] == '-')
                provider.RemoveListener(pointer);
            else if (step[0] == '~')
                provider.RemoveListener(pointer, false);
            else if (step[0] == '!')
                listener.action = [&provider, &listener] { provider.RemoveListener(&listener); };
            else
                std::thread([&provider, pointer] { provider.AddListener(pointer); }).join();
        }
    }
}

// Changes to the list made by a listener while the provider notifies. Each
// case says what the first listener does and what the two passes log.
struct SChangeCase
{
    const char* name;
    std::function<void(
        IEventProvider&, CLoggingListener& a, CLoggingListener& b, CLoggingListener& c, CLoggingListener& d)>
        action;
    const char* firstPass;
    const char* secondPass;
};

// Printed by the test listing (ctest shows it): the case's name, not its bytes.
void PrintTo(const SChangeCase& change, std::ostream* out)
{
    *out << change.name;
}

class EventProviderChangeTest : public ::testing::TestWithParam<SChangeCase>
{
};

TEST_P(EventProviderChangeTest, WalkStaysValid)
{
    const SChangeCase& test = GetParam();
    for (int multiThreaded = 0; multiThreaded < 2; ++multiThreaded) {
        CEventProvider plain;
        CMTEventProvider locked;
        CEventProvider& provider = multiThreaded ? locked : plain;
        std::string log;
        CLoggingListener a("a", log), b("b", log), c("c", log), d("d", log);
        // Limits the change to a's first run, so the second pass shows the list as the change left
        // it. Without it AddDuringPass would add d again and log "abcdd".
        bool done = false;
        a.action = [&] {
            if (!done) {
                done = true;
                test.action(provider, a, b, c, d);
            }
        };
        provider.AddListener(&a);
        provider.AddListener(&b);
        provider.AddListener(&c);
        provider.Notify();
        EXPECT_EQ(log, test.firstPass) << test.name << " multi-threaded " << multiThreaded;
        log.clear();
        provider.Notify();
        EXPECT_EQ(log, test.secondPass) << test.name << " multi-threaded " << multiThreaded;
    }
}

static const SChangeCase kChangeCases[] = {
    {"RemoveSelf",
        [](IEventProvider& p, CLoggingListener& a, CLoggingListener&, CLoggingListener&, CLoggingListener&) {
            p.RemoveListener(&a);
        },
        "abc", "bc"},
    {"RemoveNext",
        [](IEventProvider& p, CLoggingListener&, CLoggingListener& b, CLoggingListener&, CLoggingListener&) {
            p.RemoveListener(&b);
        },
        "ac", "ac"},
    {"RemoveLast",
        [](IEventProvider& p, CLoggingListener&, CLoggingListener&, CLoggingListener& c, CLoggingListener&) {
            p.RemoveListener(&c);
        },
        "ab", "ab"},
    {"AddDuringPass",
        [](IEventProvider& p, CLoggingListener&, CLoggingListener&, CLoggingListener&, CLoggingListener& d) {
            // The new entry goes to the end, where the running pass still reaches it.
            p.AddListener(&d);
        },
        "abcd", "abcd"},
    {"RemoveSelfAndReAdd",
        [](IEventProvider& p, CLoggingListener& a, CLoggingListener&, CLoggingListener&, CLoggingListener&) {
            // a moves to the end of the list and, as a new entry, runs a second time in the same
            // pass: "abca", then "bca".
            p.RemoveListener(&a);
            p.AddListener(&a);
        },
        "abca", "bca"},
    {"RemoveEveryone",
        [](IEventProvider& p, CLoggingListener& a, CLoggingListener& b, CLoggingListener& c, CLoggingListener&) {
            // Takes out the entries ahead and then the running one, so the pass has to end after
            // a.
            p.RemoveListener(&c);
            p.RemoveListener(&b);
            p.RemoveListener(&a);
        },
        "a", ""},
    {"RemoveDuringNestedPass",
        // The inner pass removes the item the outer pass stands on, and the next one.
        [](IEventProvider& p, CLoggingListener& a, CLoggingListener& b, CLoggingListener&, CLoggingListener&) {
            // b is reached in the inner pass, where a is busy and skipped. It removes a and
            // itself, and the inner pass goes on to c. The outer pass then resumes from the
            // removed a and finds only c, which gives "abcc".
            b.action = [&p, &a, &b] {
                p.RemoveListener(&a);
                p.RemoveListener(&b);
            };
            // The action is handed an IEventProvider, so it crosses over to the provider's INotify
            // side; the cast would throw for a type without one.
            dynamic_cast<INotify&>(p).Notify();
        },
        "abcc", "c"},
};

// The case names become part of the test names, so they must be unique and hold only letters,
// digits and underscores.
INSTANTIATE_TEST_SUITE_P(Changes, EventProviderChangeTest, ::testing::ValuesIn(kChangeCases),
    [](const ::testing::TestParamInfo<SChangeCase>& info) { return info.param.name; });

TEST(EventProvider, ListenerMayDeleteItselfWhileRunning)
{
    CEventProvider provider;
    std::string log;
    bool destroyed = false;
    CLoggingListener* self = new CLoggingListener("s", log, &destroyed);
    CLoggingListener after("t", log);
    self->action = [&provider, self] {
        // A local copy takes the null that RemoveListener writes, so nothing is written into the
        // lambda's own captures, which are gone with the listener by then.
        ICommand* me = self;
        provider.RemoveListener(me, true); // nothing of the listener is touched afterwards
    };
    provider.AddListener(self);
    provider.AddListener(&after);
    provider.Notify();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(log, "st");
    provider.Notify();
    EXPECT_EQ(log, "stt");
}

TEST(EventProvider, ListenerMayDeleteAListenerAheadOfIt)
{
    CEventProvider provider;
    std::string log;
    bool destroyed = false;
    CLoggingListener first("f", log);
    ICommand* victim = new CLoggingListener("v", log, &destroyed);
    // victim is captured by reference, so the null reaches the variable checked below. The walk
    // must not go on to the deleted listener.
    first.action = [&] { provider.RemoveListener(victim, true); };
    provider.AddListener(&first);
    provider.AddListener(victim);
    provider.Notify();
    EXPECT_TRUE(destroyed);
    EXPECT_EQ(victim, nullptr);
    EXPECT_EQ(log, "f");
}

class CSum
{
public:
    void Add(int v) { total += v; }
    int total = 0;
};

TEST(ArgEventProvider, PassesTheArgumentAndFollowsTheSameRules)
{
    TArgEventProvider<int> provider;
    CSum first, second;
    TArgCommand<CSum, int> addFirst(&first, &CSum::Add), addSecond(&second, &CSum::Add);
    provider.Notify(1); // empty: nothing
    provider.AddListener(&addFirst);
    provider.AddListener(addSecond);
    provider.AddListener(&addFirst);
    provider.Notify(5);
    EXPECT_EQ(first.total, 10);
    EXPECT_EQ(second.total, 5);

    // Removes both entries of addFirst, so the 2 reaches only second: 5 + 2 = 7.
    provider.RemoveListener(&addFirst);
    provider.Notify(2);
    EXPECT_EQ(first.total, 10);
    EXPECT_EQ(second.total, 7);

    Morvik::Core::TIArgCommand<int>* owned = new TArgCommand<CSum, int>(&first, &CSum::Add);
    provider.AddListener(owned);
    provider.RemoveListener(owned, true);
    EXPECT_EQ(owned, nullptr);
}

class CAreaSum
{
public:
    void Add(const Morvik::Core::C2DRectangle& r) { area += r.cx * r.cy; }
    int area = 0;
};

TEST(ArgEventProvider, ReferenceArgumentReachesEveryListener)
{
    typedef const Morvik::Core::C2DRectangle& Arg;
    TArgEventProvider<Arg> provider;
    CAreaSum sum;
    TArgCommand<CAreaSum, Arg> add(&sum, &CAreaSum::Add);
    provider.AddListener(&add);
    provider.AddListener(&add);
    // The temporary lives until Notify returns, which keeps the reference valid for both calls.
    // Each adds 2 * 3 = 6.
    provider.Notify(Morvik::Core::C2DRectangle(0, 0, 2, 3));
    EXPECT_EQ(sum.area, 12);
}

using ThreadTest::CBarrier;

// Counts its runs; safe to run from any thread.
class CCounter : public ICommand
{
public:
    void Execute() override { ++runs; }
    std::atomic<int> runs{0};
};

TEST(MTEventProvider, ThreadsAddRemoveAndNotifyAtOnce)
{
    CMTEventProvider provider;
    CCounter steady;
    provider.AddListener(&steady);
    const int rounds = 2000;
    // Lets the three threads start together, so their calls are more likely to overlap.
    CBarrier start(3);
    // Sized once and not grown afterwards: the atomic member cannot be copied, and the provider is
    // given pointers to the elements.
    std::vector<CCounter> transient(8);

    std::thread notifier([&] {
        start.ArriveAndWait();
        for (int i = 0; i < rounds; ++i)
            provider.Notify();
    });
    std::thread churnA([&] {
        start.ArriveAndWait();
        for (int i = 0; i < rounds; ++i) {
            // This thread uses counters 0 to 3 and churnB uses 4 to 7. One remove takes every
            // entry of a listener, so sharing counters would let one thread undo the other's add.
            CCounter& t = transient[i % 4];
            provider.AddListener(&t);
            provider.RemoveListener(&t);
        }
    });
    std::thread churnB([&] {
        start.ArriveAndWait();
        for (int i = 0; i < rounds; ++i) {
            CCounter& t = transient[4 + i % 4];
            provider.AddListener(t);
            ICommand* p = &t;
            provider.RemoveListener(p, false);
        }
    });
    notifier.join();
    churnA.join();
    churnB.join();
    // steady stays registered throughout and a single thread notifies, so it must run exactly 2000
    // times. How often the transient counters ran depends on timing and is not checked.
    EXPECT_EQ(steady.runs.load(), rounds);

    // Every transient listener is gone again.
    for (CCounter& t : transient)
        t.runs = 0;
    provider.Notify();
    for (CCounter& t : transient)
        EXPECT_EQ(t.runs.load(), 0);
}

TEST(MTEventProvider, ListenerRegistersOnItsOwnProviderFromTheNotifyingThread)
{
    CMTEventProvider provider;
    std::string log;
    CLoggingListener a("a", log), b("b", log);
    a.action = [&] {
        // Both calls come from the thread that is inside Notify, so a lock held for the pass must
        // not block them. b joins the running pass and is logged in it.
        provider.RemoveListener(&a);
        provider.AddListener(&b);
    };
    provider.AddListener(&a);
    provider.Notify();
    EXPECT_EQ(log, "ab");
}

} // namespace
