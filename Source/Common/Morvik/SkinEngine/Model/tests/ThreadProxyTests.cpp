#include <gtest/gtest.h>

#include <atomic>
#include <functional>
#include <future>
#include <memory>

#include "Source/Common/Morvik/SkinEngine/Model/CParamFloatValueHolder.h"
#include "Source/Common/Morvik/SkinEngine/Model/CStringValueHolder.h"
#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectTypes.h"
#include "Source/Common/Morvik/SkinEngine/Model/TCaptureValueMTProxy.h"
#include "Source/Common/Morvik/SkinEngine/Model/TObjectMTProxy.h"
#include "Source/Common/Morvik/SkinEngine/Model/TProxyCallCommand.h"
#include "testsupport/ModelTestSupport.h"
#include "framework/datamodel/CCaptureCurve.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/CCaptureString.h"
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
typedef DataModel::TObjectMTProxy<CurveObject, ConstCurveObject, DataModel::Objects::IConstCurveInfo, Math::IFunction>
    CCurveProxy;

// Two real threads: the source model's and the target model's.
class ThreadProxyTest : public ::testing::Test
{
protected:
    ThreadProxyTest()
    {
        source.Start();
        target.Start();
        RunOnThread(&source, [this] {
            param.reset(new CCaptureParam());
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
        DrainThread(source);
        DrainThread(target);
    }

    static void DrainThread(System::CMessageLoopThread& thread)
    {
        std::promise<void> done;
        std::function<void()> signal = [&done] { done.set_value(); };
        thread.InvokeAsync(new DataModel::Objects::TProxyCallCommand<std::function<void()>>(signal), true);
        done.get_future().wait();
    }

    System::CMessageLoopThread source;
    System::CMessageLoopThread target;
    std::unique_ptr<CCaptureParam> param;
    std::unique_ptr<CCaptureString> string;
    std::unique_ptr<CCaptureCurve> curve;
};

TEST_F(ThreadProxyTest, SourceChangeIsPublishedOnTheTargetThread)
{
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
        changed.reset();
        proxy.reset();
    });
}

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
        CEventCounter begun(proxy->GetBeginCaptureEvent());
        proxy->BeginCapture();
        proxy->BeginCapture();
        EXPECT_EQ(1, begun.count);
        EXPECT_TRUE(proxy->IsCapturing());
        proxy->EndCapture();
    });
    Drain();
    RunOnThread(&target, [&] {
        EXPECT_FALSE(proxy->IsCapturing());
        proxy.reset();
    });
}

TEST_F(ThreadProxyTest, ProxyOverCapturedSourceStartsCaptured)
{
    RunOnThread(&source, [&] { param->BeginCapture(); });
    RunOnThread(&target, [&] {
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

TEST_F(ThreadProxyTest, QueuedUpdatesNeverReachADestroyedProxy)
{
    for (int round = 0; round < 20; ++round) {
        RunOnThread(&target, [&] {
            auto* proxy = new CParamProxy(*param, &target, &source);
            auto* text = new CStringProxy(*string, &target, &source);
            auto* shape = new CCurveProxy(*curve, &target, &source);
            // Updates and capture changes are queued behind this command.
            RunOnThread(&source, [&] {
                param->BeginCapture();
                param->SetValue(round % 2 ? 0.25f : 0.75f);
                param->EndCapture();
                string->SetValue(round % 2 ? "a" : "b");
                curve->SetValue(Math::CConstantFunction(static_cast<float>(round)));
            });
            delete proxy;
            delete text;
            delete shape;
        });
        Drain();
    }
}

TEST_F(ThreadProxyTest, SourceThreadChangesWhileTargetReads)
{
    std::unique_ptr<CParamProxy> proxy;
    RunOnThread(&target, [&] { proxy.reset(new CParamProxy(*param, &target, &source)); });
    std::atomic<int> reads{0};
    for (int i = 0; i < 200; ++i) {
        source.InvokeAsync(new DataModel::Objects::TProxyCallCommand<std::function<void()>>(
                               [this, i] { param->SetValue(static_cast<float>(i % 10) / 10.0f); }),
            true);
        target.InvokeAsync(new DataModel::Objects::TProxyCallCommand<std::function<void()>>([&] {
            const float value = proxy->GetValue();
            if (value >= 0.0f && value <= 1.0f)
                ++reads;
        }),
            true);
    }
    Drain();
    EXPECT_EQ(200, reads.load());
    RunOnThread(&source, [&] { param->SetValue(0.3f); });
    Drain();
    RunOnThread(&target, [&] {
        EXPECT_FLOAT_EQ(0.3f, proxy->GetValue());
        proxy.reset();
    });
}

} // namespace
