/*
 * Tests two wrappers that present a target's member functions as an action: one calls the member
 * inside Execute, the other hands the call to an invoker for later. The target supplies the
 * command and, where a test passes them, the getter, setter and change event behind the enabled
 * state. Counting listeners show how often a change is reported, and the queue invoker holds calls
 * until RunQueued, so a test can look at the state before and after.
 */
#include "editor/TActionWrapper.h"
#include "editor/TConstAsyncActionWrapper.h"
#include "editor/tests/EditorTestSupport.h"

#include <gtest/gtest.h>

#include <set>

using EditorTests::CCounter;
using EditorTests::CQueueInvoker;
using Morvik::DataModel::Objects::TActionWrapper;
using Morvik::DataModel::Objects::TConstAsyncActionWrapper;

namespace {

// A target with a command, an enabled state, its setter and its event.
class CTarget
{
public:
    void Run() { ++runs; }
    bool IsOn() const { return on; }
    // The state is stored before the event fires, so a listener that asks during the call gets the
    // new value. It fires on each call, even when the value stays the same.
    void SetOn(bool value)
    {
        on = value;
        changed.Notify();
    }
    Morvik::Core::IEventProvider& Changed() { return changed; }

    int runs = 0;
    // Public, so that a test can change the state without firing the event.
    bool on = true;
    Morvik::Core::CEventProvider changed;
};

} // namespace

TEST(ActionWrapper, ExecuteRunsTheMemberAtOnce)
{
    CTarget target;
    TActionWrapper<CTarget> action(&target, &CTarget::Run);
    action.GetInfo().SetName("Save Preset...");
    action.Execute();
    EXPECT_EQ(1, target.runs);
    EXPECT_STREQ("Save Preset...", action.GetInfo().GetName());
    EXPECT_TRUE(action.IsEnabled());
}

// The debug checks are live in the sanitizer builds: a broken promise stops there.
TEST(ActionWrapperDeathTest, AWrapperWithoutTargetBreaksItsPrecondition)
{
#ifdef NDEBUG
    GTEST_SKIP() << "the debug checks are off in this build";
#else
    // The statement runs in a child process, which must die with "precondition" in its error
    // output. With NDEBUG the check is off and nothing would die, hence the skip above.
    EXPECT_DEATH(TActionWrapper<CTarget>(nullptr, &CTarget::Run), "precondition");
#endif
}

TEST(ActionWrapper, EnableWithoutSetterFiresOnceAndOnlyOnChange)
{
    CTarget target;
    TActionWrapper<CTarget> action(&target, &CTarget::Run);
    CCounter fired;
    action.EnabledChangedEvent().AddListener(fired);
    // A wrapper given no getter keeps the state itself and starts enabled, so this call changes
    // nothing and must stay silent.
    action.Enable(true);
    EXPECT_EQ(0, fired.count);
    action.Enable(false);
    EXPECT_EQ(1, fired.count);
    EXPECT_FALSE(action.IsEnabled());
}

TEST(ActionWrapper, SetterAndEventReportTheChangeThroughTheTarget)
{
    CTarget target;
    TActionWrapper<CTarget> action(&target, &CTarget::Run, &CTarget::IsOn, &CTarget::Changed, &CTarget::SetOn);
    CCounter fired;
    action.EnabledChangedEvent().AddListener(fired);
    // The wrapper calls SetOn, which fires the target's event, and the wrapper passes that on to
    // its own listeners.
    action.Enable(false);
    EXPECT_FALSE(target.on);
    EXPECT_EQ(1, fired.count); // the forwarded event only, not a second one of its own
    // Set behind the wrapper's back, without an event: IsEnabled has to ask the getter and not
    // remember the false from before.
    target.on = true;
    EXPECT_TRUE(action.IsEnabled());
}

TEST(ActionWrapper, DestroyedWrapperLeavesTheTargetsEvent)
{
    // The target's event, counting who listens.
    class CCountedEvent : public Morvik::Core::CEventProvider
    {
    public:
        // Both ways of adding and both of removing are overridden, so the count holds whichever
        // one the wrapper calls.
        void AddListener(Morvik::Core::ICommand& listener) override
        {
            listeners.insert(&listener);
            CEventProvider::AddListener(listener);
        }
        void AddListener(Morvik::Core::ICommand* listener) override
        {
            listeners.insert(listener);
            CEventProvider::AddListener(listener);
        }
        void RemoveListener(Morvik::Core::ICommand* listener) override
        {
            listeners.erase(listener);
            CEventProvider::RemoveListener(listener);
        }
        void RemoveListener(Morvik::Core::ICommand*& listener, bool deleteIt) override
        {
            // Erased before the base call, which gets the pointer by reference along with deleteIt
            // and may leave it changed.
            listeners.erase(listener);
            CEventProvider::RemoveListener(listener, deleteIt);
        }
        // A set of addresses, so a listener counts once even if one overload passes it on to
        // another.
        std::set<Morvik::Core::ICommand*> listeners;
    };
    class CCountedTarget : public CTarget
    {
    public:
        Morvik::Core::IEventProvider& Counted() { return counted; }
        CCountedEvent counted;
    };
    CCountedTarget target;
    {
        // The inner block ends the wrapper's life while the target and its event live on.
        TActionWrapper<CCountedTarget> action(&target, &CTarget::Run, &CTarget::IsOn, &CCountedTarget::Counted);
        EXPECT_EQ(1u, target.counted.listeners.size());
    }
    EXPECT_TRUE(target.counted.listeners.empty());
    target.counted.Notify(); // would call into the destroyed wrapper
}

TEST(AsyncActionWrapper, ExecuteReturnsBeforeTheMemberRuns)
{
    CTarget target;
    CQueueInvoker invoker;
    TConstAsyncActionWrapper<CTarget> action(&target, &CTarget::Run, &invoker);
    EXPECT_TRUE(action.IsEnabled());
    action.Execute();
    // Two calls before the queue runs must give two runs later; they are not merged into one.
    action.Execute();
    EXPECT_EQ(0, target.runs);
    invoker.RunQueued();
    EXPECT_EQ(2, target.runs);
}

TEST(AsyncActionWrapper, EnabledFollowsTheGetterAndForwardsTheEvent)
{
    CTarget target;
    CQueueInvoker invoker;
    TConstAsyncActionWrapper<CTarget> action(&target, &CTarget::Run, &invoker, &CTarget::IsOn, &CTarget::Changed);
    CCounter fired;
    action.EnabledChangedEvent().AddListener(fired);
    target.SetOn(false);
    EXPECT_FALSE(action.IsEnabled());
    EXPECT_EQ(1, fired.count);
}

TEST(AsyncActionWrapper, QueuedCallOfADestroyedWrapperDoesNothing)
{
    auto target = std::make_unique<CTarget>();
    CQueueInvoker invoker;
    {
        TConstAsyncActionWrapper<CTarget> action(target.get(), &CTarget::Run, &invoker);
        action.Execute();
    }
    // The call outlives its wrapper in the queue. Running it must neither reach the member nor
    // fail; the target is still alive, so its count can be read.
    EXPECT_EQ(1u, invoker.Queued());
    invoker.RunQueued();
    EXPECT_EQ(0, target->runs);
}

TEST(AsyncActionWrapper, WithoutInvokerNothingIsQueued)
{
    CTarget target;
    TConstAsyncActionWrapper<CTarget> action(&target, &CTarget::Run, nullptr);
    // A missing invoker drops the call; it does not fall back to running the member at once.
    action.Execute();
    EXPECT_EQ(0, target.runs);
}
