#include "framework/datamodel/CCaptureCurve.h"
#include "framework/datamodel/CCaptureCurveLink.h"
#include "framework/datamodel/CCaptureCurveValueParam.h"
#include "framework/datamodel/CCapturedInputs.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/CConstCaptureCurveTimerProxy.h"
#include "framework/datamodel/CCurveFromParamOverTime.h"
#include "framework/datamodel/CCurveInfo.h"
#include "framework/datamodel/IConstCaptureCurveFactory.h"
#include "testsupport/datamodel/DataModelTestSupport.h"
#include "framework/math/CConstantFunction.h"

#include <gtest/gtest.h>

#include <atomic>

using namespace Morvik::DataModel::Objects;
using DataModelTest::CCounter;
using DataModelTest::CFakeClock;
using DataModelTest::CLinearFunction;
using DataModelTest::CManualTimer;

namespace {

class CurveRecorderTest : public ::testing::Test
{
protected:
    CurveRecorderTest()
    {
        param.GetParamInfo().SetMax(10.0f);
        param.GetParamInfo().SetDefault(2.0f);
        param.GetParamInfo().SetName("gain");
    }
    void Sample(float value)
    {
        param.SetValue(value);
        clock.AdvanceMs(50.0);
        timer.Tick();
    }
    CFakeClock clock;
    CManualTimer timer;
    CCaptureParam param;
};

TEST_F(CurveRecorderTest, DefaultsDescribeTenSecondsOfTime)
{
    CCurveFromParamOverTime recorder(&param, timer);
    const IConstParamInfo& x = recorder.GetInfo().GetXInfo();
    EXPECT_STREQ("time", x.GetName());
    EXPECT_STREQ("s", x.GetUnit());
    EXPECT_FLOAT_EQ(-10.0f, x.GetMin());
    EXPECT_FLOAT_EQ(0.0f, x.GetMax());
    EXPECT_STREQ("gain", recorder.GetInfo().GetYInfo().GetName());
    EXPECT_EQ(50, recorder.GetRefreshTime());
    ASSERT_EQ(1u, timer.entries.size());
    EXPECT_EQ(50, timer.entries[0].period);
    EXPECT_EQ(256, recorder.GetHistory().GetTimes().GetRingSize()); // room for 200
    // Before the first sample: the parameter's default everywhere.
    EXPECT_FLOAT_EQ(2.0f, recorder.GetValue().Evaluate(0.0f));
    EXPECT_FLOAT_EQ(2.0f, recorder.GetValue().Evaluate(-3.0f));
}

TEST_F(CurveRecorderTest, DurationAndPeriodSizeTheHistory)
{
    CCurveFromParamOverTime recorder(&param, timer);
    recorder.SetDuration(2000);
    EXPECT_FLOAT_EQ(-2.0f, recorder.GetInfo().GetXInfo().GetMin());
    EXPECT_EQ(64, recorder.GetHistory().GetTimes().GetRingSize()); // room for 40
    recorder.SetRefreshTime(100);
    EXPECT_EQ(32, recorder.GetHistory().GetTimes().GetRingSize()); // room for 20
    for (int ms : {0, -5}) {
        recorder.SetRefreshTime(ms);
        EXPECT_EQ(1, recorder.GetRefreshTime());
        EXPECT_EQ(1, timer.entries.back().period);
    }
    EXPECT_EQ(1u, timer.entries.size());
}

TEST_F(CurveRecorderTest, SamplesInterpolateAndAgeOut)
{
    CCurveFromParamOverTime recorder(&param, timer);
    CCounter changes(recorder.GetValueChangedEvents());
    Sample(4.0f);
    Sample(8.0f);
    EXPECT_EQ(2, changes.count);
    const Morvik::Math::IFunction& curve = recorder.GetValue();
    EXPECT_FLOAT_EQ(8.0f, curve.Evaluate(0.0f));
    EXPECT_FLOAT_EQ(8.0f, curve.Evaluate(1.0f));
    EXPECT_FLOAT_EQ(6.0f, curve.Evaluate(-0.025f));
    EXPECT_FLOAT_EQ(2.0f, curve.Evaluate(-1.0f));
}

TEST_F(CurveRecorderTest, PausedAndDisconnectedKeepTheHistory)
{
    CCurveFromParamOverTime recorder(&param, timer);
    Sample(4.0f);
    Sample(8.0f);
    CCounter changes(recorder.GetValueChangedEvents());
    recorder.SetPaused(true);
    Sample(1.0f);
    EXPECT_EQ(0, changes.count);
    EXPECT_FLOAT_EQ(8.0f, recorder.GetValue().Evaluate(0.0f));
    recorder.SetPaused(false);
    recorder.Disconnect();
    Sample(1.0f);
    EXPECT_EQ(0, changes.count);
    EXPECT_FLOAT_EQ(8.0f, recorder.GetValue().Evaluate(0.0f));
    EXPECT_FLOAT_EQ(0.0f, recorder.GetValue().Evaluate(-1.0f));
}

TEST_F(CurveRecorderTest, NullSourceRecordsNothing)
{
    CCurveFromParamOverTime recorder(nullptr, timer);
    CCounter changes(recorder.GetValueChangedEvents());
    Sample(3.0f);
    EXPECT_EQ(0, changes.count);
    EXPECT_FLOAT_EQ(0.0f, recorder.GetValue().Evaluate(0.0f));
    recorder.SetSource(&param);
    Sample(3.0f);
    EXPECT_FLOAT_EQ(3.0f, recorder.GetValue().Evaluate(0.0f));
}

TEST(CurveLinkTest, CopiesTheCurveWhileEnabledAndNotPaused)
{
    CCaptureCurve source;
    CCaptureCurve target;
    CCaptureCurveLink link(&source, &target);
    source.SetValue(CLinearFunction(2.0f, 0.0f));
    EXPECT_FLOAT_EQ(1.0f, target.GetValue().Evaluate(1.0f));
    link.Enable(true);
    EXPECT_FLOAT_EQ(2.0f, target.GetValue().Evaluate(1.0f));
    source.SetValue(CLinearFunction(3.0f, 0.0f));
    EXPECT_FLOAT_EQ(3.0f, target.GetValue().Evaluate(1.0f));
    link.Pause(true);
    source.SetValue(CLinearFunction(4.0f, 0.0f));
    EXPECT_FLOAT_EQ(3.0f, target.GetValue().Evaluate(1.0f));
    link.Pause(false);
    EXPECT_FLOAT_EQ(4.0f, target.GetValue().Evaluate(1.0f));
}

// A factory that the test changes as the audio side would.
class CTestFactory : public virtual IConstCaptureCurveFactory
{
public:
    const IConstCurveInfo& GetInfo() const override { return info; }
    IConstCurveInfo& GetInfo() override { return info; }
    Morvik::Math::IFunction* CreateFunction() override
    {
        ++copies;
        return new Morvik::Math::CConstantFunction(value);
    }
    Morvik::Core::IEventProvider& GetChangedEvents() override { return changed; }
    Morvik::Core::IEventProvider& GetBeginCaptureEvent() override { return begun; }
    Morvik::Core::IEventProvider& GetEndCaptureEvent() override { return ended; }
    bool IsCapturing() const override { return captured; }

    void Set(float v)
    {
        value = v;
        changed.Notify();
    }
    void Capture(bool c)
    {
        captured = c;
        (c ? begun : ended).Notify();
    }

    CCurveInfo info{"out", nullptr};
    Morvik::Core::CEventProvider changed, begun, ended;
    // Set on the thread that produces the curve, read on the proxy's.
    std::atomic<float> value{1.0f};
    std::atomic<bool> captured{false};
    int copies = 0;
};

TEST(CurveTimerProxyTest, PublishesOneCurvePerTick)
{
    CTestFactory factory;
    CManualTimer timer;
    CConstCaptureCurveTimerProxy proxy(factory, timer);
    EXPECT_FLOAT_EQ(1.0f, proxy.GetValue().Evaluate(0.0f));
    EXPECT_STREQ("out", proxy.GetInfo().GetName());
    CCounter changes(proxy.GetValueChangedEvents());
    CCounter begun(proxy.GetBeginCaptureEvent());
    CCounter ended(proxy.GetEndCaptureEvent());
    factory.Set(2.0f);
    factory.Set(3.0f);
    factory.Set(4.0f);
    EXPECT_FLOAT_EQ(1.0f, proxy.GetValue().Evaluate(0.0f));
    const int copiesBefore = factory.copies;
    timer.Tick();
    EXPECT_EQ(1, changes.count);
    EXPECT_EQ(copiesBefore + 1, factory.copies);
    EXPECT_FLOAT_EQ(4.0f, proxy.GetValue().Evaluate(0.0f));
    // A gesture between two ticks publishes only the pending curve.
    factory.Capture(true);
    factory.Set(5.0f);
    factory.Capture(false);
    timer.Tick();
    EXPECT_EQ(0, begun.count);
    EXPECT_EQ(0, ended.count);
    EXPECT_EQ(2, changes.count);
    // Paused, changes wait for the first tick after resuming.
    proxy.SetPaused(true);
    factory.Capture(true);
    timer.Tick();
    EXPECT_FALSE(proxy.IsCapturing());
    proxy.SetPaused(false);
    timer.Tick();
    EXPECT_TRUE(proxy.IsCapturing());
    EXPECT_EQ(1, begun.count);
    proxy.SetRefreshTime(20);
    ASSERT_EQ(1u, timer.entries.size());
    EXPECT_EQ(20, timer.entries[0].period);
}

// A curve that stays as it is lets the timer's thread sleep: the proxy hardly ticks, a new curve (announced at the
// host's idle for the render's curves) wakes it once, and the first tick that publishes it brings the refresh time
// back; a curve that came while the proxy was paused shows as the pause ends.
TEST(CurveTimerProxyTest, AQuietCurveSlowsTheTicksUntilItChanges)
{
    using Morvik::System::CPollingTimer;
    CTestFactory factory;
    CManualTimer timer;
    CConstCaptureCurveTimerProxy proxy(factory, timer);
    CCounter changes(proxy.GetValueChangedEvents());
    timer.TickFor(CPollingTimer::kIdleAfterMs);
    EXPECT_EQ(CPollingTimer::kWokenIdlePeriodMs, timer.OnlyPeriod());
    EXPECT_TRUE(timer.woken.empty());
    factory.Set(2.0f);
    factory.Set(3.0f);
    EXPECT_EQ(1u, timer.woken.size());
    timer.Tick();
    EXPECT_EQ(1, changes.count);
    EXPECT_EQ(50, timer.OnlyPeriod());
    timer.TickFor(CPollingTimer::kIdleAfterMs);
    proxy.SetPaused(true);
    factory.Set(4.0f);
    EXPECT_EQ(2u, timer.woken.size());
    timer.Tick();
    EXPECT_EQ(1, changes.count);
    proxy.SetPaused(false);
    EXPECT_EQ(3u, timer.woken.size());
    timer.Tick();
    EXPECT_EQ(2, changes.count);
}

// The audio side changes the curve and begins and ends gestures while the GUI thread ticks the proxy: the flags
// the factory's announcements set there are read by the ticks here. After the last gesture one tick publishes
// its end and the last curve.
TEST(TimerProxyThreads, ACurveChangedOnAnotherThreadWhileTheTimerTicks)
{
    CTestFactory factory;
    CManualTimer timer;
    CConstCaptureCurveTimerProxy proxy(factory, timer);
    CCounter begun(proxy.GetBeginCaptureEvent());
    CCounter ended(proxy.GetEndCaptureEvent());
    const int gestures = DataModelTest::GesturesWhileTicking(timer, 1000, [&](int k) {
        factory.Capture(true);
        factory.Set(float(k % 10));
        factory.Capture(false);
    });
    EXPECT_GE(gestures, 1000) << "waited 10 s for a thousand gestures of the other thread";
    timer.Tick();
    EXPECT_FALSE(proxy.IsCapturing());
    EXPECT_EQ(begun.count, ended.count);
    EXPECT_FLOAT_EQ(factory.value.load(), proxy.GetValue().Evaluate(0.0f));
}

class CurveValueParamTest : public ::testing::Test
{
protected:
    CurveValueParamTest()
    {
        curve.SetValue(CLinearFunction(2.0f, 0.0f));
        curve.GetCurveInfo().GetYInfo().SetName("level");
        curve.GetCurveInfo().GetYInfo().SetMax(4.0f);
        x.GetParamInfo().SetMax(1.0f);
        x.SetValue(0.25f);
    }
    CCaptureCurve curve;
    CCaptureParam x;
};

TEST_F(CurveValueParamTest, EvaluatesTheCurveAtX)
{
    CCaptureCurveValueParam empty;
    EXPECT_FLOAT_EQ(0.0f, empty.GetValue());

    CCaptureCurveValueParam value(&curve, &x);
    EXPECT_FLOAT_EQ(0.5f, value.GetValue());
    EXPECT_STREQ("level", value.GetInfo().GetName());
    EXPECT_FLOAT_EQ(4.0f, value.GetInfo().GetMax());
    CCounter changes(value.GetValueChangedEvents());
    x.SetValue(0.5f);
    EXPECT_EQ(1, changes.count);
    curve.SetValue(CLinearFunction(1.0f, 0.0f));
    EXPECT_EQ(2, changes.count);
    curve.GetCurveInfo().GetYInfo().SetMax(8.0f);
    EXPECT_FLOAT_EQ(8.0f, value.GetInfo().GetMax());
    // A curve without its abscissa counts as disconnected.
    value.SetXParam(nullptr);
    EXPECT_FLOAT_EQ(value.GetInfo().GetDefault(), value.GetValue());
}

TEST_F(CurveValueParamTest, OverlappingGesturesGiveOneBeginAndOneEnd)
{
    CCaptureCurveValueParam value(&curve, &x);
    CCounter begun(value.GetBeginCaptureEvent());
    CCounter ended(value.GetEndCaptureEvent());
    x.BeginCapture();
    curve.BeginCapture();
    EXPECT_EQ(1, begun.count);
    curve.EndCapture();
    EXPECT_EQ(0, ended.count);
    EXPECT_TRUE(value.IsCapturing());
    x.EndCapture();
    EXPECT_EQ(1, ended.count);
    EXPECT_FALSE(value.IsCapturing());
}

// An input whose edit events the test raises as it likes: a source may tell its begin twice (a proxy and the
// object behind it, a link that begins again).
class CRaisedCapture : public virtual Morvik::Core::IConstCapture
{
public:
    Morvik::Core::IEventProvider& GetBeginCaptureEvent() override { return begun; }
    Morvik::Core::IEventProvider& GetEndCaptureEvent() override { return ended; }
    bool IsCapturing() const override { return false; }
    Morvik::Core::CEventProvider begun;
    Morvik::Core::CEventProvider ended;
};

// Each input is in its edit or not: a begin told twice is one edit, which its one end ends; the whole edit begins
// with the first input's and ends with the last one's.
TEST(CapturedInputs, ASourcesEditBegunTwiceCountsOnce)
{
    const struct
    {
        const char* steps; // "b0": input 0 tells a begin, "e1": input 1 an end
        int begun, ended;
        bool capturing;
    } cases[] = {
        {"b0 b0 e0", 1, 1, false},
        {"b0 b0 b1 e0 e1", 1, 1, false},
        {"b0 b1 b1 e1 e0", 1, 1, false},
        {"b0 b0 b1 e1", 1, 0, true},
        {"e0 b1 e1 b1 b1 e1", 2, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.steps);
        Morvik::Core::CEventProvider begun, ended;
        CRaisedCapture inputs[2];
        CCapturedInputs captured(2, begun, ended);
        captured.Attach(0, &inputs[0]);
        captured.Attach(1, &inputs[1]);
        CCounter begins(begun), ends(ended);
        for (const char* step = c.steps; *step; step += step[2] ? 3 : 2) {
            CRaisedCapture& input = inputs[step[1] - '0'];
            (step[0] == 'b' ? input.begun : input.ended).Notify();
        }
        EXPECT_EQ(c.begun, begins.count);
        EXPECT_EQ(c.ended, ends.count);
        EXPECT_EQ(c.capturing, captured.IsCapturing());
    }
}

} // namespace
