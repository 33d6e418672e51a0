/*
 * Runs two message loops against each other: a source loop, where a capture param, a string and a
 * curve live, and a target loop, where proxies of them are created, read, listened to and deleted.
 * Changes cross between the loops as queued commands, while RunOnThread performs one step on a
 * loop and waits for it. Most tests therefore change something on one side, call Drain, and check
 * the proxy's value and event counts in a later target step. A source step nested in a target step
 * keeps the target busy, so updates pile up and their merging can be checked. Two invokers defined
 * here count or hold posts, to follow updates whose proxy is already gone.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Model/CParamFloatValueHolder.h"
#include "Source/Common/Morvik/SkinEngine/Model/CProxyPostCommand.h"
#include "Source/Common/Morvik/SkinEngine/Model/CStringValueHolder.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectTypes.h"
#include "Source/Common/Morvik/SkinEngine/Model/TCaptureValueMTProxy.h"
#include "Source/Common/Morvik/SkinEngine/Model/TObjectMTProxy.h"
#include "Source/Common/Morvik/SkinEngine/Model/TProxyCallCommand.h"
#include "testsupport/datamodel/ModelTestSupport.h"
#include "framework/datamodel/CCaptureCurve.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/CCaptureString.h"
#include "framework/foundation/core/INotify.h"
#include "framework/foundation/system/CMessageLoopThread.h"
#include "framework/math/CConstantFunction.h"

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;
using DataModel::Objects::CCaptureCurve;
using DataModel::Objects::CCaptureParam;
using DataModel::Objects::CCaptureString;
using DataModel::Objects::RunOnThread;

namespace {

typedef DataModel::TCaptureValueMTProxy<ParamObject, ConstParamObject, DataModel::Objects::IConstParamInfo, float,
    DataModel::Objects::CParamFloatValueHolder>
    CParamProxy;
typedef DataModel::TCaptureValueMTProxy<StringObject, ConstStringObject, DataModel::Objects::IConstStringInfo,
    const char*, DataModel::Objects::CStringValueHolder>
    CStringProxy;
// The curve goes through a different template, without a value holder type, and it announces
// writes differently: compare ClampedWriteIsPublishedTwice with
// CurveWriteIsAnnouncedByTheSourcesUpdate.
typedef DataModel::TObjectMTProxy<CurveObject, ConstCurveObject, DataModel::Objects::IConstCurveInfo, Math::IFunction>
    CCurveProxy;

// Two real threads: the source model's and the target model's.
class ThreadProxyTest : public ::testing::Test
{
protected:
    ThreadProxyTest()
    {
        // Both loops have to run before the first RunOnThread, which needs a running loop to
        // execute its step.
        source.Start();
        target.Start();
        RunOnThread(&source, [this] {
            param.reset(new CCaptureParam());
            // The tests rely on these numbers: the maximum of 1 clamps the write of 2 in
            // ClampedWriteIsPublishedTwice, and 0.5 is the value every param test starts from.
            param->GetParamInfo().SetMax(1.0f);
            param->SetValue(0.5f);
            string.reset(new CCaptureString());
            curve.reset(new CCaptureCurve());
        });
    }

    ~ThreadProxyTest() override
    {
        // Whatever the target still has queued runs before the loops stop.
        Drain();
        // The objects are deleted on the thread that created them, so this has to happen while the
        // source loop still runs. Each test must have deleted its proxies by then, as they were
        // built on references to these objects.
        RunOnThread(&source, [this] {
            param.reset();
            string.reset();
            curve.reset();
        });
        target.Stop();
        source.Stop();
    }

    // Waits until both threads ran what was queued before (a synchronous
    // call would overtake the queue).
    void Drain()
    {
        // The source comes first because its commands may post to the target. For example, a
        // proxy's write is queued on the source, runs there and queues an update on the target;
        // the target's marker then lands behind that update. Anything the target posts back to the
        // source during the second wait is not waited for.
        DrainThread(source);
        DrainThread(target);
    }

    static void DrainThread(System::CMessageLoopThread& thread)
    {
        std::promise<void> done;
        std::function<void()> signal = [&done] { done.set_value(); };
        // The marker is posted asynchronously so that it lines up behind the commands already
        // queued. The wait below also keeps the local promise alive until the marker has used it.
        thread.InvokeAsync(new DataModel::Objects::TProxyCallCommand<std::function<void()>>(signal), true);
        done.get_future().wait();
    }

    System::CMessageLoopThread source;
    System::CMessageLoopThread target;
    // Touched only in steps or commands on the source thread once built; the tests hand references
    // to them to proxies made on the target thread.
    std::unique_ptr<CCaptureParam> param;
    std::unique_ptr<CCaptureString> string;
    std::unique_ptr<CCaptureCurve> curve;
};

TEST_F(ThreadProxyTest, SourceChangeIsPublishedOnTheTargetThread)
{
    // Declared outside the steps because proxy and counter must survive from one target step to
    // the next.
    std::unique_ptr<CParamProxy> proxy;
    std::unique_ptr<CEventCounter> changed;
    RunOnThread(&target, [&] {
        proxy.reset(new CParamProxy(*param, &target, &source));
        changed.reset(new CEventCounter(proxy->GetValueChangedEvents()));
    });
    RunOnThread(&source, [&] { param->SetValue(0.8f); });
    Drain();
    RunOnThread(&target, [&] {
        EXPECT_EQ(0.8f, proxy->GetValue());
        EXPECT_EQ(1, changed->count);
        // The counter was built on an event provider of the proxy, so it goes first, and both go
        // on the target thread, where they were made.
        changed.reset();
        proxy.reset();
    });
}

// The update compares values rather than counting changes: the source goes 0.5, 0.7, 0.5 while the
// target is blocked, so by the time the update runs there is nothing new against the published
// 0.5.
TEST_F(ThreadProxyTest, ChangeAndReturnBeforeTheUpdateFiresNothing)
{
    std::unique_ptr<CParamProxy> proxy;
    std::unique_ptr<CEventCounter> changed;
    RunOnThread(&target, [&] {
        proxy.reset(new CParamProxy(*param, &target, &source));
        changed.reset(new CEventCounter(proxy->GetValueChangedEvents()));
        // The target thread is busy while the source goes there and back.
        RunOnThread(&source, [&] {
            param->SetValue(0.7f);
            param->SetValue(0.5f);
        });
    });
    Drain();
    RunOnThread(&target, [&] {
        EXPECT_EQ(0.5f, proxy->GetValue());
        EXPECT_EQ(0, changed->count);
        changed.reset();
        proxy.reset();
    });
}

TEST_F(ThreadProxyTest, ClampedWriteIsPublishedTwice)
{
    std::unique_ptr<CParamProxy> proxy;
    std::unique_ptr<CEventCounter> changed;
    RunOnThread(&target, [&] {
        proxy.reset(new CParamProxy(*param, &target, &source));
        changed.reset(new CEventCounter(proxy->GetValueChangedEvents()));
        // The proxy shows the written value at once, before the source has answered. The source
        // then clamps it to 1, and that comes back as a second change: 0.5 to 2 to 1 makes the two
        // events expected below.
        proxy->SetValue(2.0f);
        EXPECT_EQ(2.0f, proxy->GetValue());
    });
    Drain();
    RunOnThread(&target, [&] {
        EXPECT_EQ(1.0f, proxy->GetValue());
        EXPECT_EQ(2, changed->count);
        changed.reset();
        proxy.reset();
    });
    RunOnThread(&source, [&] { EXPECT_EQ(1.0f, param->GetValue()); });
}

TEST_F(ThreadProxyTest, CaptureBegunTwiceIsAnnouncedOnce)
{
    std::unique_ptr<CParamProxy> proxy;
    RunOnThread(&target, [&] {
        proxy.reset(new CParamProxy(*param, &target, &source));
        // Counts within this step only, so the expected 1 shows that the begin is announced during
        // the BeginCapture call itself, without waiting for the source.
        CEventCounter begun(proxy->GetBeginCaptureEvent());
        proxy->BeginCapture();
        proxy->BeginCapture();
        EXPECT_EQ(1, begun.count);
        EXPECT_TRUE(proxy->IsCapturing());
        // One end closes both begins: captures on the proxy do not nest.
        proxy->EndCapture();
    });
    Drain();
    RunOnThread(&target, [&] {
        EXPECT_FALSE(proxy->IsCapturing());
        proxy.reset();
    });
}

// The source's edit begun twice before the target thread took the first begin (its begin told twice, or begun, ended
// and begun again) is one edit there: its begin announced once, and its end once.
TEST_F(ThreadProxyTest, ASourcesEditBegunTwiceIsAnnouncedOnce)
{
    // Raises the event again without any change of state. The cast to a reference throws
    // std::bad_cast if the provider cannot also notify.
    const auto tellAgain = [](Core::IEventProvider& event) { dynamic_cast<Core::INotify&>(event).Notify(); };
    const struct
    {
        const char* name;
        std::function<void(CCaptureParam&)> begin;
    } cases[] = {
        {"begin told twice",
            [&](CCaptureParam& edited) {
                edited.BeginCapture();
                tellAgain(edited.GetBeginCaptureEvent());
            }},
        {"begun, ended and begun again",
            [](CCaptureParam& edited) {
                // The net state is still capturing, so the end in the middle must not surface on
                // the target.
                edited.BeginCapture();
                edited.EndCapture();
                edited.BeginCapture();
            }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<CParamProxy> proxy;
        std::unique_ptr<CEventCounter> begun;
        std::unique_ptr<CEventCounter> ended;
        RunOnThread(&target, [&] {
            proxy.reset(new CParamProxy(*param, &target, &source));
            begun.reset(new CEventCounter(proxy->GetBeginCaptureEvent()));
            ended.reset(new CEventCounter(proxy->GetEndCaptureEvent()));
            // The target thread is busy while the source begins.
            RunOnThread(&source, [&] { c.begin(*param); });
        });
        Drain();
        RunOnThread(&target, [&] {
            EXPECT_EQ(1, begun->count);
            EXPECT_EQ(0, ended->count);
            EXPECT_TRUE(proxy->IsCapturing());
            // A single EndCapture suffices in both cases, and it leaves the param uncaptured for
            // the next one. The end is told twice as well, again while the target is busy, and
            // must arrive as one.
            RunOnThread(&source, [&] {
                param->EndCapture();
                tellAgain(param->GetEndCaptureEvent());
            });
        });
        Drain();
        RunOnThread(&target, [&] {
            EXPECT_EQ(1, begun->count);
            EXPECT_EQ(1, ended->count);
            EXPECT_FALSE(proxy->IsCapturing());
            begun.reset();
            ended.reset();
            proxy.reset();
        });
    }
}

TEST_F(ThreadProxyTest, ProxyOverCapturedSourceStartsCaptured)
{
    RunOnThread(&source, [&] { param->BeginCapture(); });
    RunOnThread(&target, [&] {
        // The begin happened before this proxy existed, so no event can tell it: the state has to
        // be picked up during construction, and it is checked without a Drain.
        CParamProxy proxy(*param, &target, &source);
        EXPECT_TRUE(proxy.IsCapturing());
    });
    RunOnThread(&source, [&] { param->EndCapture(); });
}

TEST_F(ThreadProxyTest, StringProxyCopiesTheText)
{
    std::unique_ptr<CStringProxy> proxy;
    RunOnThread(&target, [&] {
        proxy.reset(new CStringProxy(*string, &target, &source));
        EXPECT_STREQ("", proxy->GetValue());
        CEventCounter changed(proxy->GetValueChangedEvents());
        proxy->SetValue("");
        EXPECT_EQ(0, changed.count);
    });
    RunOnThread(&source, [&] { string->SetValue("voice"); });
    Drain();
    RunOnThread(&target, [&] {
        // The value is a const char*, so the characters are compared, not the pointers.
        EXPECT_STREQ("voice", proxy->GetValue());
        proxy.reset();
    });
}

TEST_F(ThreadProxyTest, BurstOfCurveChangesPublishesTheLastOnce)
{
    std::unique_ptr<CCurveProxy> proxy;
    std::unique_ptr<CEventCounter> changed;
    RunOnThread(&target, [&] {
        proxy.reset(new CCurveProxy(*curve, &target, &source));
        changed.reset(new CEventCounter(proxy->GetValueChangedEvents()));
        RunOnThread(&source, [&] {
            // The target is blocked during all five changes, 0.1 to 0.5, so only the last curve is
            // published, with one event. A constant function gives the same result wherever it is
            // evaluated.
            for (int i = 1; i <= 5; ++i)
                curve->SetValue(Math::CConstantFunction(0.1f * i));
        });
    });
    Drain();
    RunOnThread(&target, [&] {
        EXPECT_FLOAT_EQ(0.5f, proxy->GetValue().Evaluate(0.0f));
        EXPECT_EQ(1, changed->count);
        changed.reset();
        proxy.reset();
    });
}

TEST_F(ThreadProxyTest, CurveWriteIsAnnouncedByTheSourcesUpdate)
{
    std::unique_ptr<CCurveProxy> proxy;
    std::unique_ptr<CEventCounter> changed;
    RunOnThread(&target, [&] {
        proxy.reset(new CCurveProxy(*curve, &target, &source));
        changed.reset(new CEventCounter(proxy->GetValueChangedEvents()));
        // The new curve can be read back at once, but the event waits for the source's update.
        // That update cannot run before this step ends, so both writes together give one event.
        proxy->SetValue(Math::CConstantFunction(0.4f));
        EXPECT_FLOAT_EQ(0.4f, proxy->GetValue().Evaluate(1.0f));
        EXPECT_EQ(0, changed->count);
        // Writing the published copy back is safe: it is cloned first.
        proxy->SetValue(proxy->GetValue());
    });
    Drain();
    RunOnThread(&target, [&] {
        EXPECT_EQ(1, changed->count);
        EXPECT_FLOAT_EQ(0.4f, proxy->GetValue().Evaluate(1.0f));
        changed.reset();
        proxy.reset();
    });
    RunOnThread(&source, [&] { EXPECT_FLOAT_EQ(0.4f, curve->GetValue().Evaluate(1.0f)); });
}

// Passes posts on to a thread and counts them and their runs.
class CCountingInvoker : public System::IThreadInvoker
{
public:
    explicit CCountingInvoker(System::IThreadInvoker& thread) : m_thread(thread) { }
    // Synchronous calls pass straight through and are not counted.
    bool InvokeSync(Core::ICommand* command, bool owned) override { return m_thread.InvokeSync(command, owned); }
    bool InvokeAsync(Core::ICommand* command, bool owned) override
    {
        ++posted;
        // The post may delete itself when it runs: counted before.
        return m_thread.InvokeAsync(
            new DataModel::Objects::TProxyCallCommand<std::function<void()>>([this, command, owned] {
                // Counted before Execute, so ran equals posted only once every queued post has at
                // least started; Drain makes sure they have also finished.
                ++ran;
                command->Execute();
                // The thread owns the wrapper, not the command inside it, so an owned command has
                // to be deleted here. One posted as not owned is left alone, since it may already
                // have deleted itself.
                if (owned)
                    delete command;
            }),
            true);
    }
    // Atomic because posts can come from the source thread while runs happen on the target.
    std::atomic<int> posted{0};
    std::atomic<int> ran{0};

private:
    System::IThreadInvoker& m_thread;
};

TEST_F(ThreadProxyTest, QueuedUpdatesNeverReachADestroyedProxy)
{
    CCountingInvoker counted(target);
    for (int round = 0; round < 20; ++round) {
        // Alternates 0.75 and 0.25, so each round differs from the one before (and the first from
        // 0.5) and the witness has exactly one change to report.
        const float value = round % 2 ? 0.25f : 0.75f;
        std::unique_ptr<CParamProxy> witness;
        std::unique_ptr<CEventCounter> witnessChanged;
        RunOnThread(&target, [&] {
            witness.reset(new CParamProxy(*param, &counted, &source));
            witnessChanged.reset(new CEventCounter(witness->GetValueChangedEvents()));
            auto* proxy = new CParamProxy(*param, &counted, &source);
            auto* text = new CStringProxy(*string, &counted, &source);
            // With the witness this makes four proxies, hence at least four posts waiting after
            // the source's changes.
            auto* shape = new CCurveProxy(*curve, &counted, &source);
            // Updates and capture changes are queued behind this command.
            RunOnThread(&source, [&] {
                param->BeginCapture();
                param->SetValue(value);
                param->EndCapture();
                string->SetValue(round % 2 ? "a" : "b");
                curve->SetValue(Math::CConstantFunction(static_cast<float>(round)));
            });
            // Each proxy has its update still queued when it goes.
            EXPECT_GE(counted.posted - counted.ran, 4) << round;
            // Deleted in the same target step that blocked the queue, so none of their posts can
            // have run yet; the Drain below runs them with the proxies gone.
            delete proxy;
            delete text;
            delete shape;
        });
        Drain();
        // Every queued run ran, and the proxy that stays sees the change once.
        EXPECT_EQ(counted.posted.load(), counted.ran.load()) << round;
        RunOnThread(&target, [&] {
            EXPECT_EQ(value, witness->GetValue()) << round;
            EXPECT_EQ(1, witnessChanged->count) << round;
            witnessChanged.reset();
            witness.reset();
        });
    }
}

// A post queued before its proxy went finds nothing when it runs.
TEST(ProxyPostCommand, RunsQueuedAfterRetirementCallNothing)
{
    // Holds posts until the test runs them.
    class CHeldInvoker : public System::IThreadInvoker
    {
    public:
        bool InvokeSync(Core::ICommand* command, bool) override
        {
            command->Execute();
            return true;
        }
        // Keeps the bare pointer and neither runs nor deletes it, so the test decides when each
        // post runs.
        bool InvokeAsync(Core::ICommand* command, bool) override
        {
            queued.push_back(command);
            return true;
        }
        std::vector<Core::ICommand*> queued;
    } held;
    int calls = 0;
    auto* command
        = new DataModel::Objects::CProxyPostCommand([](void* counter) { ++*static_cast<int*>(counter); }, &calls);
    // Queues the same command three times, one entry per Post, so that one run can come before
    // Retire and two after it.
    command->Post(held);
    command->Post(held);
    command->Post(held);
    held.queued[0]->Execute();
    EXPECT_EQ(1, calls);
    // The first run raised calls to 1; from here on the remaining entries must leave it there. The
    // test never deletes the command and does not touch it after its last queued run.
    command->Retire();
    held.queued[1]->Execute();
    held.queued[2]->Execute();
    EXPECT_EQ(1, calls);
}

TEST_F(ThreadProxyTest, SourceThreadChangesWhileTargetReads)
{
    std::unique_ptr<CParamProxy> proxy;
    RunOnThread(&target, [&] { proxy.reset(new CParamProxy(*param, &target, &source)); });
    std::atomic<int> reads{0};
    for (int i = 0; i < 200; ++i) {
        // Captures i by value because the loop has moved on by the time the command runs. The
        // values cycle through 0.0 to 0.9.
        source.InvokeAsync(new DataModel::Objects::TProxyCallCommand<std::function<void()>>(
                               [this, i] { param->SetValue(static_cast<float>(i % 10) / 10.0f); }),
            true);
        // Captures proxy and reads by reference, so both must outlive the queue; the Drain after
        // the loop ensures that. How the two threads interleave is open, so only the range of the
        // value is checked, not which one was read.
        target.InvokeAsync(new DataModel::Objects::TProxyCallCommand<std::function<void()>>([&] {
            const float value = proxy->GetValue();
            if (value >= 0.0f && value <= 1.0f)
                ++reads;
        }),
            true);
    }
    Drain();
    EXPECT_EQ(200, reads.load());
    // The last queued change was i = 199, which sets 0.9, so 0.3 is a real change that the proxy
    // must settle on.
    RunOnThread(&source, [&] { param->SetValue(0.3f); });
    Drain();
    RunOnThread(&target, [&] {
        EXPECT_FLOAT_EQ(0.3f, proxy->GetValue());
        proxy.reset();
    });
}

} // namespace
