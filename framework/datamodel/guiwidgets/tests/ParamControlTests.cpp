/*
 * Checks how a control writes positions to its parameter, and how it handles edits and fine mode.
 * A test builds a parameter, puts a control on it, then reads the result from the parameter's
 * value and its begin and end counters. An edit belongs to the parameter it was begun on, so
 * moving or destroying the control must end it there. Fine mode multiplies the steps between
 * positions, not the positions, and must give the first count back when it is left.
 */
#include "WidgetsTestSupport.h"

#include "framework/datamodel/controls/CParamControl.h"

#include <gtest/gtest.h>

#include <limits>
#include <memory>

using Morvik::DataModel::Controls::CParamControl;
using WidgetsTest::CCounter;
using WidgetsTest::CTestParam;

TEST(ParamControl, SetNormalizedValueClampsAndNaNGivesTheTop)
{
    CTestParam param(2, 0, 10, 5, 5.0f);
    CParamControl control(param);
    // Pairs of the position set and the value expected on 0..10: 0.25 gives 2.5, positions outside
    // [0, 1] stop at an end, and NaN ends at 10.
    const float cases[][2]
        = {{1.7f, 10.0f}, {-3.0f, 0.0f}, {std::numeric_limits<float>::quiet_NaN(), 10.0f}, {0.25f, 2.5f}};
    for (const auto& c : cases) {
        control.SetNormalizedValue(c[0]);
        EXPECT_FLOAT_EQ(c[1], param.GetValue()) << c[0];
    }
}

TEST(ParamControl, DisabledIgnoresSetsButStillCaptures)
{
    CTestParam param(2, 0, 10, 5, 3.0f);
    CParamControl control(param);
    CCounter enabled(control.EnabledChangedEvent());
    control.Enable(false);
    // The second call changes nothing, so the event count stays at 1.
    control.Enable(false);
    EXPECT_EQ(1, enabled.count);
    control.BeginCapture();
    control.SetNormalizedValue(1.0f);
    control.ResetToDefault();
    control.EndCapture();
    EXPECT_FLOAT_EQ(3.0f, param.GetValue());
    // The edit still reaches the parameter while the control is disabled; only the two value
    // changes are dropped.
    EXPECT_EQ(1, param.begins.count);
    EXPECT_EQ(1, param.ends.count);
}

TEST(ParamControl, CaptureIsAFlagNotACounter)
{
    CTestParam param(2, 0, 1, 0, 0.5f);
    CParamControl control(param);
    CCounter begun(control.GetBeginCaptureEvent());
    CCounter ended(control.GetEndCaptureEvent());
    // The end without a begin, the repeated begin and the repeated end are all ignored, leaving
    // one pair on the parameter and on the control.
    control.EndCapture();
    control.BeginCapture();
    control.BeginCapture();
    control.EndCapture();
    control.EndCapture();
    EXPECT_EQ(1, param.begins.count);
    EXPECT_EQ(1, param.ends.count);
    EXPECT_EQ(1, begun.count);
    EXPECT_EQ(1, ended.count);
}

TEST(ParamControl, ResetToDefaultSetsTheExactDefault)
{
    CTestParam param(2, 0, 10, 3.3f, 9.0f);
    CParamControl control(param);
    // Three positions stand for 0, 5 and 10. The default 3.3 is stored unrounded, while the
    // position read back is the nearest step: 0.33 * 2 = 0.66 rounds to 1, which is 0.5.
    control.SetPositionsCount(3);
    control.ResetToDefault();
    EXPECT_FLOAT_EQ(3.3f, param.GetValue());
    EXPECT_FLOAT_EQ(0.5f, control.GetNormalizedValue());
}

TEST(ParamControl, FineModeRefinesPositionsWithoutReQuantizingOnLeave)
{
    CTestParam param(2, 0, 10, 0, 0.0f);
    CParamControl control(param);
    control.SetPositionsCount(11);
    control.SetFineMode(true);
    EXPECT_TRUE(control.IsFineMode());
    // Ten steps between 11 positions become 100 steps, hence 101 positions.
    EXPECT_EQ(101, control.GetPositionsCount());
    // Registered after fine mode is on, so it counts only what leaving does.
    CCounter changed(control.GetConfigChangedEvents());
    control.SetFineMode(false);
    EXPECT_EQ(11, control.GetPositionsCount());
    EXPECT_EQ(0, changed.count);
}

TEST(ParamControl, FineModeRefusedWhenTheParameterCapsTheCount)
{
    // A type 0 parameter has two positions and accepts no more, so a finer count is refused and
    // the flag stays off. With ratio 1 the count remains (2 - 1) * 1 + 1 = 2, and the mode is
    // accepted.
    CTestParam param(0, 0, 1, 0, 0.0f);
    CParamControl control(param);
    control.SetFineMode(true);
    EXPECT_FALSE(control.IsFineMode());
    EXPECT_EQ(2, control.GetPositionsCount());
    control.SetFineRatio(1);
    control.SetFineMode(true);
    EXPECT_TRUE(control.IsFineMode());
    EXPECT_EQ(2, control.GetPositionsCount());
}

// A ratio whose finer count passes the largest int is refused rather than capped: leaving fine mode divides the
// count back, and a capped one would come back as a single position.
TEST(ParamControl, FineModeRefusedWhenTheFinerCountPassesTheLargestInt)
{
    // The finer count is (positions - 1) * ratio + 1. For 2 positions and 2147483647 it is one
    // past the largest int, for 65536 by 65536 it is 4294901761, and for 11 by 1000000 it is
    // 10000001, which fits.
    const struct
    {
        int positions, ratio;
        bool fine;
        int fineCount;
    } cases[] = {
        {11, 2147483647, false, 11},
        {2, 2147483647, false, 2},
        {65536, 65536, false, 65536},
        {11, 1000000, true, 10000001},
    };
    for (const auto& c : cases) {
        CTestParam param(2, 0, 10, 0, 0.0f);
        CParamControl control(param);
        control.SetPositionsCount(c.positions);
        control.SetFineRatio(c.ratio);
        control.SetFineMode(true);
        EXPECT_EQ(c.fine, control.IsFineMode()) << c.positions << " by " << c.ratio;
        EXPECT_EQ(c.fineCount, control.GetPositionsCount()) << c.positions << " by " << c.ratio;
        control.SetFineMode(false);
        EXPECT_EQ(c.positions, control.GetPositionsCount()) << c.positions << " by " << c.ratio;
    }
}

TEST(ParamControl, FineModeOnAContinuousParameterOnlySetsTheFlag)
{
    CTestParam param(2, 0, 1, 0, 0.0f);
    CParamControl control(param);
    CCounter changed(control.GetConfigChangedEvents());
    control.SetFineMode(true);
    EXPECT_TRUE(control.IsFineMode());
    // -1 means no fixed positions, so there is nothing to refine and no configuration event is
    // due.
    EXPECT_EQ(-1, control.GetPositionsCount());
    EXPECT_EQ(0, changed.count);
}

TEST(ParamControl, FineRatioBelowOneIsOneAndReappliesFineMode)
{
    CTestParam param(2, 0, 10, 0, 0.0f);
    CParamControl control(param);
    control.SetFineRatio(0);
    EXPECT_EQ(1, control.GetFineRatio());
    control.SetFineRatio(10);
    control.SetPositionsCount(11);
    control.SetFineMode(true);
    control.SetFineRatio(2);
    // The new ratio applies to the original 11 positions, (11 - 1) * 2 + 1 = 21, and not to the
    // 101 that ratio 10 had given.
    EXPECT_EQ(21, control.GetPositionsCount());
    EXPECT_FLOAT_EQ(5.0f, control.GetPageStepFactor());
}

TEST(ParamControl, DestroyedMidGestureEndsTheCapture)
{
    CTestParam param(2, 0, 1, 0, 0.0f);
    std::unique_ptr<CParamControl> control(new CParamControl(param));
    control->BeginCapture();
    control->SetNormalizedValue(0.5f);
    // No EndCapture was called: the destructor has to send it, or the parameter would stay
    // captured.
    control.reset();
    EXPECT_TRUE(param.Balanced());
}

TEST(ParamControl, ReconnectedMidGestureEndsTheCaptureOnTheOldParameter)
{
    CTestParam first(2, 0, 1, 0, 0.0f);
    CTestParam second(2, 0, 4, 0, 1.0f);
    CParamControl control(first);
    control.BeginCapture();
    control.Connect(&second);
    EXPECT_TRUE(first.Balanced());
    EXPECT_FALSE(control.IsCapturing());
    // The position is that of the new parameter: 1 on 0..4 is 0.25.
    EXPECT_FLOAT_EQ(0.25f, control.GetNormalizedValue());
    control.SetNormalizedValue(1.0f);
    // The edit was not carried over to the second parameter, so this end finds nothing to close
    // and its counters both stay at 0.
    control.EndCapture();
    EXPECT_FLOAT_EQ(4.0f, second.GetValue());
    EXPECT_FLOAT_EQ(0.0f, first.GetValue());
    EXPECT_TRUE(second.Balanced());
}
