#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/CCaptureParamTimerProxy.h"
#include "framework/datamodel/CConstantToCaptureParamAdapter.h"
#include "testsupport/datamodel/DataModelTestSupport.h"
#include "framework/math/CConstant.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

using DataModelTest::CCounter;
using DataModelTest::CManualTimer;
using Morvik::DataModel::Objects::CCaptureParam;
using Morvik::DataModel::Objects::CCaptureParamTimerProxy;
using Morvik::DataModel::Objects::CConstantToCaptureParamAdapter;
using Morvik::DataModel::Objects::CConstCaptureParamTimerProxy;

namespace {

class TimerProxyTest : public ::testing::Test
{
protected:
    TimerProxyTest() { param.GetParamInfo().SetMax(10.0f); }
    CManualTimer timer;
    CCaptureParam param;
};

TEST_F(TimerProxyTest, ManyChangesPublishOnceOnTheTick)
{
    CConstCaptureParamTimerProxy proxy(param, timer);
    CCounter changes(proxy.GetValueChangedEvents());
    param.SetValue(1.0f);
    param.SetValue(2.0f);
    param.SetValue(3.0f);
    EXPECT_EQ(0, changes.count);
    EXPECT_FLOAT_EQ(3.0f, proxy.GetValue());
    timer.Tick();
    EXPECT_EQ(1, changes.count);
    timer.Tick();
    EXPECT_EQ(1, changes.count);
}

TEST_F(TimerProxyTest, BeginBeforeChangeAndEndAfter)
{
    CConstCaptureParamTimerProxy proxy(param, timer);
    std::string log;
    struct CLogger
    {
        std::string& log;
        char tag;
        void Hit() { log += tag; }
    };
    CLogger begun{log, 'b'}, changed{log, 'v'}, ended{log, 'e'};
    Morvik::Core::TCommand<CLogger> cb(&begun, &CLogger::Hit), cv(&changed, &CLogger::Hit), ce(&ended, &CLogger::Hit);
    proxy.GetBeginCaptureEvent().AddListener(&cb);
    proxy.GetValueChangedEvents().AddListener(&cv);
    proxy.GetEndCaptureEvent().AddListener(&ce);
    param.BeginCapture();
    param.SetValue(1.0f);
    timer.Tick();
    EXPECT_TRUE(proxy.IsCapturing());
    param.SetValue(2.0f);
    param.EndCapture();
    timer.Tick();
    EXPECT_EQ("bvve", log);
    // A gesture entirely between two ticks publishes no capture event.
    param.BeginCapture();
    param.EndCapture();
    timer.Tick();
    EXPECT_EQ("bvve", log);
    proxy.GetBeginCaptureEvent().RemoveListener(&cb);
    proxy.GetValueChangedEvents().RemoveListener(&cv);
    proxy.GetEndCaptureEvent().RemoveListener(&ce);
}

TEST_F(TimerProxyTest, PausedTicksKeepChangesPending)
{
    CConstCaptureParamTimerProxy proxy(param, timer);
    CCounter changes(proxy.GetValueChangedEvents());
    proxy.SetPaused(true);
    param.SetValue(1.0f);
    timer.Tick();
    EXPECT_EQ(0, changes.count);
    proxy.SetPaused(false);
    timer.Tick();
    EXPECT_EQ(1, changes.count);
}

TEST_F(TimerProxyTest, RefreshTimeReRegistersEvenWhenUnchanged)
{
    CConstCaptureParamTimerProxy proxy(param, timer);
    proxy.SetRefreshTime(50);
    EXPECT_EQ(1, timer.removals);
    proxy.SetRefreshTime(30);
    ASSERT_EQ(1u, timer.entries.size());
    EXPECT_EQ(30, timer.entries[0].period);
    EXPECT_EQ(30, proxy.GetRefreshTime());
}

// A parameter that does not change lets the timer's thread sleep: the proxy hardly ticks, the change wakes it once,
// and the first tick that publishes a change (or a capture) brings the refresh time back.
TEST_F(TimerProxyTest, AQuietParameterSlowsTheTicksUntilItChanges)
{
    using Morvik::System::CPollingTimer;
    CConstCaptureParamTimerProxy proxy(param, timer);
    CCounter changes(proxy.GetValueChangedEvents());
    timer.TickFor(CPollingTimer::kIdleAfterMs);
    EXPECT_EQ(CPollingTimer::kWokenIdlePeriodMs, timer.OnlyPeriod());
    param.SetValue(4.0f);
    EXPECT_EQ(1u, timer.woken.size());
    timer.Tick();
    EXPECT_EQ(1, changes.count);
    EXPECT_EQ(50, timer.OnlyPeriod());
    timer.TickFor(CPollingTimer::kIdleAfterMs);
    param.BeginCapture();
    timer.Tick();
    EXPECT_TRUE(proxy.IsCapturing());
    EXPECT_EQ(50, timer.OnlyPeriod());
    EXPECT_EQ(50, proxy.GetRefreshTime());
    param.EndCapture();
}

// A parameter that the host's threads write (the writable proxy's) lets the timer's thread sleep until it changes:
// idle, the proxy hardly ticks, and the first change or gesture from another thread wakes its timer once for the
// tick that publishes it; a change that waited through a pause shows as the pause ends. An output, which the host's
// idle publishes (the audio thread only marks it), wakes its timer the same way.
TEST_F(TimerProxyTest, AQuietInputWakesItsTimerWhenItChanges)
{
    using Morvik::System::CPollingTimer;
    CCaptureParamTimerProxy input(param, timer);
    CCounter changes(input.GetValueChangedEvents());
    timer.TickFor(CPollingTimer::kIdleAfterMs);
    EXPECT_EQ(CPollingTimer::kWokenIdlePeriodMs, timer.OnlyPeriod());
    EXPECT_TRUE(timer.woken.empty());
    std::thread([&] {
        param.SetValue(4.0f);
        param.SetValue(5.0f);
    }).join();
    EXPECT_EQ(1u, timer.woken.size());
    timer.Tick();
    EXPECT_EQ(1, changes.count);
    EXPECT_EQ(50, timer.OnlyPeriod());
    timer.TickFor(CPollingTimer::kIdleAfterMs);
    std::thread([&] { param.BeginCapture(); }).join();
    EXPECT_EQ(2u, timer.woken.size());
    timer.Tick();
    EXPECT_TRUE(input.IsCapturing());
    param.EndCapture();
    timer.Tick();

    input.SetPaused(true);
    param.SetValue(6.0f);
    timer.TickFor(CPollingTimer::kIdleAfterMs);
    EXPECT_EQ(2u, timer.woken.size());
    input.SetPaused(false);
    EXPECT_EQ(3u, timer.woken.size());
    timer.Tick();
    EXPECT_EQ(2, changes.count);

    CManualTimer outputTimer;
    CCaptureParam meter;
    CConstCaptureParamTimerProxy output(meter, outputTimer);
    CCounter outputChanges(output.GetValueChangedEvents());
    outputTimer.TickFor(CPollingTimer::kIdleAfterMs);
    EXPECT_EQ(CPollingTimer::kWokenIdlePeriodMs, outputTimer.OnlyPeriod());
    std::thread([&] {
        meter.SetValue(0.5f);
        meter.SetValue(0.6f);
    }).join();
    EXPECT_EQ(1u, outputTimer.woken.size());
    outputTimer.Tick();
    EXPECT_EQ(1, outputChanges.count);
}

// A gesture that begins while the tick that found nothing slows the poll has not seen it slow, so it wakes
// nothing: that tick publishes it.
TEST_F(TimerProxyTest, AGestureBegunWhileThePollSlowsIsPublishedByThatTick)
{
    using Morvik::System::CPollingTimer;
    CCaptureParamTimerProxy input(param, timer);
    timer.TickFor(CPollingTimer::kIdleAfterMs - 50);
    timer.onAdd = [&] { param.BeginCapture(); };
    timer.Tick();
    EXPECT_EQ(CPollingTimer::kWokenIdlePeriodMs, timer.OnlyPeriod());
    EXPECT_TRUE(timer.woken.empty());
    EXPECT_TRUE(input.IsCapturing());
    param.EndCapture();
}

TEST_F(TimerProxyTest, WritableProxyNotifiesOnTheCallersThread)
{
    CCaptureParamTimerProxy proxy(param, timer);
    CCounter changes(proxy.GetValueChangedEvents());
    CCounter begun(proxy.GetBeginCaptureEvent());
    CCounter ended(proxy.GetEndCaptureEvent());
    proxy.SetValue(0.0f);
    EXPECT_EQ(0, changes.count);
    proxy.SetValue(4.0f);
    EXPECT_EQ(1, changes.count);
    EXPECT_FLOAT_EQ(4.0f, param.GetValue());
    timer.Tick();
    EXPECT_EQ(1, changes.count);
    // A pending change is published by a set of the same value.
    param.SetValue(5.0f);
    proxy.SetValue(5.0f);
    EXPECT_EQ(2, changes.count);

    proxy.BeginCapture();
    EXPECT_TRUE(param.IsCapturing());
    timer.Tick();
    proxy.EndCapture();
    timer.Tick();
    EXPECT_EQ(1, begun.count);
    EXPECT_EQ(1, ended.count);
}

// Changes made on another thread reach the proxy's listeners only on the
// thread that ticks the timer.
TEST_F(TimerProxyTest, RepublishesOnTheTimersThread)
{
    CConstCaptureParamTimerProxy proxy(param, timer);
    struct CThreadRecorder
    {
        std::vector<std::thread::id> threads;
        void Hit() { threads.push_back(std::this_thread::get_id()); }
    } recorder;
    Morvik::Core::TCommand<CThreadRecorder> listener(&recorder, &CThreadRecorder::Hit);
    proxy.GetValueChangedEvents().AddListener(&listener);
    proxy.GetBeginCaptureEvent().AddListener(&listener);
    std::thread writer([this] {
        param.BeginCapture();
        param.SetValue(7.0f);
    });
    writer.join();
    EXPECT_TRUE(recorder.threads.empty());
    EXPECT_FLOAT_EQ(7.0f, proxy.GetValue());
    timer.Tick();
    ASSERT_EQ(2u, recorder.threads.size());
    EXPECT_EQ(std::this_thread::get_id(), recorder.threads[0]);
    EXPECT_EQ(std::this_thread::get_id(), recorder.threads[1]);
    proxy.GetValueChangedEvents().RemoveListener(&listener);
    proxy.GetBeginCaptureEvent().RemoveListener(&listener);
}

// The audio thread changes a parameter and begins and ends gestures while the GUI thread ticks its proxy: the
// flags the parameter's listeners set there are read by the ticks here. After the last gesture one tick
// publishes its end and its change.
TEST(TimerProxyThreads, AParameterChangedOnAnotherThreadWhileTheTimerTicks)
{
    CManualTimer timer;
    CCaptureParam param;
    param.GetParamInfo().SetMax(10.0f);
    CConstCaptureParamTimerProxy proxy(param, timer);
    CCounter changes(proxy.GetValueChangedEvents());
    CCounter begun(proxy.GetBeginCaptureEvent());
    CCounter ended(proxy.GetEndCaptureEvent());
    const int gestures = DataModelTest::GesturesWhileTicking(timer, 1000, [&](int k) {
        param.BeginCapture();
        param.SetValue(float(k % 10));
        param.EndCapture();
    });
    EXPECT_GE(gestures, 1000) << "waited 10 s for a thousand gestures of the other thread";
    const int before = changes.count;
    timer.Tick();
    timer.Tick();
    EXPECT_FALSE(proxy.IsCapturing());
    EXPECT_EQ(begun.count, ended.count);
    EXPECT_LE(changes.count, before + 1) << "one tick publishes what waited";
    EXPECT_GE(changes.count, 1);
}

// A constant that reports a formula's cost of evaluating it.
class CCostlyConstant : public Morvik::Math::CConstant
{
public:
    CCostlyConstant() : Morvik::Math::CConstant(1.0f) { }
    double GetEvaluationCost() const override { return 500.0; }
};

// Links charge what reading their sources evaluates, so a proxy must say what reading through it costs.
TEST_F(TimerProxyTest, ReadingThroughAProxyCostsWhatReadingItsParameterCosts)
{
    CCostlyConstant constant;
    CConstantToCaptureParamAdapter computed(&constant, false);
    CConstCaptureParamTimerProxy overComputed(computed, timer);
    EXPECT_EQ(500.0, computed.GetReadCost());
    EXPECT_EQ(500.0, overComputed.GetReadCost());
    CCaptureParamTimerProxy overPlain(param, timer);
    EXPECT_EQ(1.0, overPlain.GetReadCost());
}

TEST(ConstantAdapterTest, ReadsTheConstantUnclamped)
{
    CConstantToCaptureParamAdapter empty;
    EXPECT_FLOAT_EQ(0.0f, empty.GetValue());

    Morvik::Math::CConstant constant(7.0f);
    {
        CConstantToCaptureParamAdapter adapter(&constant, false);
        adapter.GetParamInfo().SetMax(1.0f);
        EXPECT_FLOAT_EQ(7.0f, adapter.GetValue());
        EXPECT_FALSE(adapter.IsCapturing());
    }
    EXPECT_FLOAT_EQ(7.0f, constant.GetValue());

    CConstantToCaptureParamAdapter owning(new Morvik::Math::CConstant(2.0f), true);
    EXPECT_FLOAT_EQ(2.0f, owning.GetValue());
}

} // namespace
