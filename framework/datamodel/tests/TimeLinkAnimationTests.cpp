/*
 * Checks parameters that glide to a new value instead of jumping. A time link watches a source
 * and, on timer ticks, moves its target to the source's value, limited to the target's range. An
 * animation is itself a parameter: setting it starts a glide of the one it is connected to, while
 * changes made there directly come back to it. Progress follows the clock and is written on ticks,
 * so the tests advance the clock first and then tick.
 */
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/CCaptureParamAnimation.h"
#include "framework/datamodel/CCaptureParamTimeLink.h"
#include "testsupport/datamodel/DataModelTestSupport.h"

#include <gtest/gtest.h>

using DataModelTest::CCounter;
using DataModelTest::CFakeClock;
using DataModelTest::CManualTimer;
using DataModelTest::SetRange;
using Morvik::DataModel::Objects::CCaptureParam;
using Morvik::DataModel::Objects::CCaptureParamAnimation;
using Morvik::DataModel::Objects::CCaptureParamTimeLink;

namespace {

// The source reaches 100 and the target only 10, so a source value above 10 exercises the limit.
class TimeLinkTest : public ::testing::Test
{
protected:
    TimeLinkTest()
    {
        SetRange(source, 0.0f, 100.0f, 0.0f);
        SetRange(target, 0.0f, 10.0f, 0.0f);
    }
    // Advances the clock by ms and ticks once.
    void Step(double ms)
    {
        clock.AdvanceMs(ms);
        timer.Tick();
    }
    CFakeClock clock;
    CManualTimer timer;
    CCaptureParam source;
    CCaptureParam target;
};

TEST_F(TimeLinkTest, GlidesOverTheDurationToTheClampedValue)
{
    CCaptureParamTimeLink link(timer, &source, &target);
    ASSERT_EQ(1u, timer.entries.size());
    // The link registers with the timer when it is built, at 50 ms by default, even before it is
    // enabled.
    EXPECT_EQ(50, timer.entries[0].period);
    link.Enable(true);
    source.SetValue(20.0f); // beyond the target's range: glides to 10
    EXPECT_FLOAT_EQ(0.0f, target.GetValue());
    Step(125.0);
    // The default glide lasts 250 ms, so after 125 ms it is halfway from 0 to 10.
    EXPECT_FLOAT_EQ(5.0f, target.GetValue());
    Step(125.0);
    EXPECT_FLOAT_EQ(10.0f, target.GetValue());
    EXPECT_FALSE(link.IsMoving());
}

TEST_F(TimeLinkTest, ZeroDurationJumps)
{
    // Zero and negative durations both mean no glide: the target has the value without a tick.
    for (int duration : {0, -10}) {
        CCaptureParam t;
        SetRange(t, 0.0f, 10.0f, 0.0f);
        CCaptureParamTimeLink link(timer, &source, &t);
        link.SetDuration(duration);
        link.Enable(true);
        // The source outlives the passes and goes 0, 3, 6, so each pass makes a real change and
        // compares a fresh target with it.
        source.SetValue(source.GetValue() + 3.0f);
        EXPECT_FLOAT_EQ(source.GetValue(), t.GetValue());
    }
}

TEST_F(TimeLinkTest, UnchangedDestinationStartsNothing)
{
    target.SetValue(10.0f);
    CCaptureParamTimeLink link(timer, &source, &target);
    link.Enable(true);
    CCounter changes(target.GetValueChangedEvents());
    // 50 is limited to 10, where the target already stands, so no glide starts and no event is
    // raised.
    source.SetValue(50.0f);
    EXPECT_FALSE(link.IsMoving());
    Step(100.0);
    EXPECT_EQ(0, changes.count);
}

TEST_F(TimeLinkTest, CaptureHeldUntilArrival)
{
    CCaptureParamTimeLink link(timer, &source, &target);
    link.Enable(true);
    source.BeginCapture();
    EXPECT_TRUE(target.IsCapturing());
    source.SetValue(4.0f);
    source.EndCapture();
    // The source's gesture is over, but the glide still writes to the target, so the link holds
    // the target's capture until arrival.
    EXPECT_TRUE(target.IsCapturing());
    Step(100.0);
    EXPECT_TRUE(target.IsCapturing());
    // 300 ms in total exceed the 250 ms of the glide; the target stops at 4 exactly and is
    // released.
    Step(200.0);
    EXPECT_FLOAT_EQ(4.0f, target.GetValue());
    EXPECT_FALSE(target.IsCapturing());
}

// A source set again past the target's range while the glide runs (to where the glide heads already) lets the glide go
// on: it arrives when its duration ends, and the edit it held ends with it.
TEST_F(TimeLinkTest, ASourceToldAgainOfTheSameDestinationLetsTheGlideArrive)
{
    CCaptureParamTimeLink link(timer, &source, &target);
    link.Enable(true);
    source.BeginCapture();
    source.SetValue(20.0f);
    source.EndCapture();
    Step(125.0);
    EXPECT_FLOAT_EQ(5.0f, target.GetValue());
    // 30 is limited to 10, the destination already under way. Were the glide started afresh from
    // 5, the next 125 ms would bring it only to 7.5.
    source.SetValue(30.0f);
    Step(125.0);
    EXPECT_FLOAT_EQ(10.0f, target.GetValue());
    EXPECT_FALSE(link.IsMoving());
    EXPECT_FALSE(target.IsCapturing()) << "the glide's edit stayed open";
}

// A gesture without a transition does not leave the target captured.
TEST_F(TimeLinkTest, EndWithoutTransitionEndsAtOnce)
{
    CCaptureParamTimeLink link(timer, &source, &target);
    link.Enable(true);
    source.BeginCapture();
    source.EndCapture();
    EXPECT_FALSE(target.IsCapturing());
}

// Setting the period already in use leaves the timer entry alone. A different one removes the
// entry and adds it with the new period, so a single entry remains.
TEST_F(TimeLinkTest, RefreshPeriodReRegistersOnlyOnChange)
{
    CCaptureParamTimeLink link(timer, &source, &target);
    link.SetRefreshTime(50);
    EXPECT_EQ(0, timer.removals);
    link.SetRefreshTime(20);
    EXPECT_EQ(1, timer.removals);
    ASSERT_EQ(1u, timer.entries.size());
    EXPECT_EQ(20, timer.entries[0].period);
    EXPECT_EQ(20, link.GetRefreshTime());
}

TEST_F(TimeLinkTest, NullEndsAreHarmless)
{
    CCaptureParamTimeLink link(timer, nullptr, nullptr);
    link.Enable(true);
    Step(100.0);
    // With a source but still no target, a change has nowhere to go, and ticks pass without
    // effect.
    link.SetSource(&source);
    source.SetValue(1.0f);
    Step(100.0);
    EXPECT_FLOAT_EQ(0.0f, target.GetValue());
}

// Reuses the clock, the timer and the target's range of 0 to 10; the source plays no part here.
class AnimationTest : public TimeLinkTest
{
};

TEST_F(AnimationTest, ConnectTakesInfoAndValueWithoutMoving)
{
    target.SetValue(3.0f);
    CCounter changes(target.GetValueChangedEvents());
    // Connecting adopts the target's value and range. Had the animation kept a value of its own,
    // the ticks below would drag the target away from 3.
    CCaptureParamAnimation animation(timer, &target);
    EXPECT_FLOAT_EQ(3.0f, animation.GetValue());
    EXPECT_FLOAT_EQ(10.0f, animation.GetInfo().GetMax());
    Step(300.0);
    EXPECT_EQ(0, changes.count);
}

TEST_F(AnimationTest, EnabledGlidesAndIntermediateValuesDoNotFeedBack)
{
    CCaptureParamAnimation animation(timer, &target);
    // An animation glides without a call to Enable. It reads 8 at once, while the target gets
    // there over 250 ms.
    animation.SetValue(8.0f);
    EXPECT_FLOAT_EQ(0.0f, target.GetValue());
    Step(125.0);
    EXPECT_FLOAT_EQ(4.0f, target.GetValue());
    // The target's steps raise change events too. Taken for outside changes, they would set the
    // animation to 4 here and lose the destination.
    EXPECT_FLOAT_EQ(8.0f, animation.GetValue());
    Step(125.0);
    EXPECT_FLOAT_EQ(8.0f, target.GetValue());
}

TEST_F(AnimationTest, DisabledMovesAtOnce)
{
    CCaptureParamAnimation animation(timer, &target);
    animation.Enable(false);
    animation.SetValue(6.0f);
    EXPECT_FLOAT_EQ(6.0f, target.GetValue());
}

TEST_F(AnimationTest, FollowsOtherChangesWithoutGlide)
{
    CCaptureParamAnimation animation(timer, &target);
    // A change made at the target itself is adopted as the animation's value, and no glide starts
    // that would pull the target back.
    target.SetValue(7.0f);
    EXPECT_FLOAT_EQ(7.0f, animation.GetValue());
    Step(300.0);
    EXPECT_FLOAT_EQ(7.0f, target.GetValue());
}

TEST_F(AnimationTest, BeyondRangeKeepsTheBound)
{
    CCaptureParamAnimation animation(timer, &target);
    animation.SetValue(50.0f);
    // The limit applies when the value is set, not on arrival, so the animation never reads 50.
    EXPECT_FLOAT_EQ(10.0f, animation.GetValue());
    Step(300.0);
    EXPECT_FLOAT_EQ(10.0f, target.GetValue());
}

TEST_F(AnimationTest, DisconnectStopsDriving)
{
    CCaptureParamAnimation animation(timer, &target);
    // Disconnect cuts both directions: setting the animation no longer moves the target, and the
    // target's later 2 does not replace the animation's 5.
    animation.Disconnect();
    animation.SetValue(5.0f);
    Step(300.0);
    EXPECT_FLOAT_EQ(0.0f, target.GetValue());
    target.SetValue(2.0f);
    EXPECT_FLOAT_EQ(5.0f, animation.GetValue());
}

} // namespace
