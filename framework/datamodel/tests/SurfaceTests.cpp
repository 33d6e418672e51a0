/*
 * Checks values that depend on two coordinates: the surface and the info of its axes, a recorder
 * that builds a surface from a curve over time, and a parameter that reads a surface at the values
 * of two others. The recorder takes the curve when its timer ticks and places it by the clock, so
 * time runs along x, the curve's own axis along y and its values along z. The tests drive clock
 * and timer by hand, which makes the recording times exact.
 */
#include "framework/datamodel/CCaptureCurve.h"
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/CCaptureSurface.h"
#include "framework/datamodel/CCaptureSurfaceFromCurveOverTime.h"
#include "framework/datamodel/CRecorderBudget.h"
#include "framework/datamodel/CCaptureSurfaceValueParam.h"
#include "framework/datamodel/CSurfaceInfo.h"
#include "testsupport/datamodel/DataModelTestSupport.h"
#include "framework/math/CConstantFunction.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

using namespace Morvik::DataModel::Objects;
using DataModelTest::CCounter;
using DataModelTest::CFakeClock;
using DataModelTest::CLinearFunction;
using DataModelTest::CManualTimer;

namespace {

TEST(SurfaceInfoTest, RelaysAxisChanges)
{
    CSurfaceInfo info("s", nullptr);
    EXPECT_STREQ("s", info.GetName());
    EXPECT_EQ(nullptr, info.GetComment());
    EXPECT_EQ(2, info.GetZInfo().GetType());
    CCounter changes(info.GetInfoChangedEvents());
    CParamInfo axis(2, -1.0f, 1.0f, 0.0f, "depth");
    info.SetZInfo(axis);
    EXPECT_STREQ("depth", info.GetZInfo().GetName());
    // How many events a copied axis raises is left open, at least one, so the later checks count
    // from here. A change of one axis field or of the description then adds exactly one.
    const int afterCopy = changes.count;
    EXPECT_GE(afterCopy, 1);
    info.GetXInfo().SetMax(3.0f);
    EXPECT_EQ(afterCopy + 1, changes.count);
    info.SetDescription("c");
    EXPECT_EQ(afterCopy + 2, changes.count);
}

TEST(SurfaceTest, NewSurfaceIsTheAverage)
{
    CCaptureSurface surface;
    // The average of the two coordinates: (2 + 4) / 2 = 3.
    EXPECT_FLOAT_EQ(3.0f, surface.GetValue().Evaluate(2.0f, 4.0f));
    EXPECT_EQ(nullptr, surface.GetInfo().GetName());
    CCounter changes(surface.GetValueChangedEvents());
    // The surface is given a reference to its own value, so SetValue must still have the old
    // function when it copies. The event is raised although nothing differs.
    surface.SetValue(surface.GetValue());
    EXPECT_EQ(1, changes.count);
    EXPECT_FLOAT_EQ(3.0f, surface.GetValue().Evaluate(2.0f, 4.0f));
    CCounter begun(surface.GetBeginCaptureEvent());
    surface.BeginCapture();
    // A second begin inside an open gesture raises no further event.
    surface.BeginCapture();
    EXPECT_EQ(1, begun.count);
}

class SurfaceRecorderTest : public ::testing::Test
{
protected:
    SurfaceRecorderTest()
    {
        // A default of 0 is what the recorder's surface yields where nothing was recorded, and the
        // tests below rely on it.
        curve.GetCurveInfo().GetYInfo().SetDefault(0.0f);
        curve.GetCurveInfo().GetYInfo().SetMax(100.0f);
        curve.GetCurveInfo().GetXInfo().SetName("freq");
    }
    void Record(float slope)
    {
        // The order matters: the curve is set and the clock moved before the tick, so the tick
        // records this slope at the new time, 100 ms after the previous one.
        curve.SetValue(CLinearFunction(slope, 0.0f));
        clock.AdvanceMs(100.0);
        timer.Tick();
    }
    CFakeClock clock;
    CManualTimer timer;
    CCaptureCurve curve;
};

TEST_F(SurfaceRecorderTest, AxesAndHistorySize)
{
    CCaptureSurfaceFromCurveOverTime recorder(&curve, timer);
    // The default duration of 10 s shows as an x axis that starts at -10 and has the newest
    // recording at 0.
    EXPECT_FLOAT_EQ(-10.0f, recorder.GetInfo().GetXInfo().GetMin());
    EXPECT_STREQ("time", recorder.GetInfo().GetXInfo().GetName());
    EXPECT_STREQ("freq", recorder.GetInfo().GetYInfo().GetName());
    EXPECT_FLOAT_EQ(100.0f, recorder.GetInfo().GetZInfo().GetMax());
    // 10 s at one recording per 100 ms need 100 places, rounded up to the power of two 128.
    EXPECT_EQ(128, recorder.GetHistory().GetTimes().GetRingSize());
    recorder.SetDuration(2000);
    EXPECT_FLOAT_EQ(-2.0f, recorder.GetInfo().GetXInfo().GetMin());
    EXPECT_EQ(32, recorder.GetHistory().GetTimes().GetRingSize()); // room for 20
    recorder.SetRefreshTime(50);
    EXPECT_EQ(64, recorder.GetHistory().GetTimes().GetRingSize()); // room for 40
    recorder.SetRefreshTime(-5);
    // A refresh time below 1 ms is raised to 1, and the changes of period leave a single timer
    // entry.
    EXPECT_EQ(1, recorder.GetRefreshTime());
    EXPECT_EQ(1u, timer.entries.size());
}

TEST_F(SurfaceRecorderTest, RecordsCurvesOverTime)
{
    CCaptureSurfaceFromCurveOverTime recorder(&curve, timer);
    CCounter changes(recorder.GetValueChangedEvents());
    Record(1.0f);
    Record(3.0f);
    EXPECT_EQ(2, changes.count);
    const Morvik::Math::IBinaryFunction& surface = recorder.GetValue();
    // The newest recording has slope 3 and lies at x = 0, so y = 2 gives 6. The one before has
    // slope 1, gives 2 and lies at -0.1; halfway, at -0.05, the surface blends them to 4. At -5
    // nothing was recorded yet, which gives the default.
    EXPECT_FLOAT_EQ(6.0f, surface.Evaluate(0.0f, 2.0f));
    EXPECT_FLOAT_EQ(4.0f, surface.Evaluate(-0.05f, 2.0f));
    EXPECT_FLOAT_EQ(0.0f, surface.Evaluate(-5.0f, 2.0f));
    // A history change empties it: the default everywhere until the next recording.
    recorder.SetDuration(5000);
    EXPECT_FLOAT_EQ(0.0f, recorder.GetValue().Evaluate(0.0f, 2.0f));
    // While paused a tick records nothing, so the history emptied above stays empty.
    recorder.SetPaused(true);
    Record(2.0f);
    EXPECT_FLOAT_EQ(0.0f, recorder.GetValue().Evaluate(0.0f, 2.0f));
}

// A duration shorter than one period keeps only the newest recording.
TEST_F(SurfaceRecorderTest, ZeroDurationKeepsTheNewestOnly)
{
    CCaptureSurfaceFromCurveOverTime recorder(&curve, timer);
    recorder.SetDuration(0);
    Record(1.0f);
    Record(2.0f);
    // The slope 2 recorded last gives 4 at y = 2, also for x beyond 0. Just before it the default
    // applies, not a blend with the slope 1, which is no longer held.
    EXPECT_FLOAT_EQ(4.0f, recorder.GetValue().Evaluate(0.0f, 2.0f));
    EXPECT_FLOAT_EQ(4.0f, recorder.GetValue().Evaluate(1.0f, 2.0f));
    EXPECT_FLOAT_EQ(0.0f, recorder.GetValue().Evaluate(-0.05f, 2.0f));
}

// Each point of the history holds a copy of the curve recorded, charged to the model's recorders for each
// operation of the curve's formula: a history of a costlier curve holds its ring's points times the
// difference more.
TEST_F(SurfaceRecorderTest, EachPointIsChargedTheCopyOfItsCurve)
{
    CCaptureSurfaceFromCurveOverTime recorder(&curve, timer);
    recorder.SetBudget(std::make_shared<Morvik::DataModel::Objects::CRecorderBudget>());
    std::vector<int64_t> held;
    // The steps between the costs are 100 and 900 operations, so comparing the held bytes cancels
    // out whatever the history takes regardless of the curve.
    for (const double cost : {1.0, 101.0, 1001.0}) {
        curve.SetValue(DataModelTest::CCostlyFunction(cost));
        clock.AdvanceMs(100.0);
        timer.Tick();
        held.push_back(recorder.GetHeldBytes());
    }
    const int64_t ring = recorder.GetHistory().GetTimes().GetRingSize();
    // The sums below hold only if the budget left the ring at its full size.
    ASSERT_EQ(128, ring);
    const int64_t perOperation = 96;
    // 128 points times 100 operations times 96 bytes make 1,228,800 bytes more.
    EXPECT_EQ(ring * 100 * perOperation, held[1] - held[0]);
    EXPECT_EQ(ring * 900 * perOperation, held[2] - held[1]);
}

TEST_F(SurfaceRecorderTest, NullSourceIsDisconnected)
{
    // Without a source the tick finds nothing to record; a source set later is recorded from the
    // next tick on.
    CCaptureSurfaceFromCurveOverTime recorder(nullptr, timer);
    Record(2.0f);
    EXPECT_FLOAT_EQ(0.0f, recorder.GetValue().Evaluate(0.0f, 2.0f));
    recorder.SetSource(&curve);
    Record(2.0f);
    EXPECT_FLOAT_EQ(4.0f, recorder.GetValue().Evaluate(0.0f, 2.0f));
}

// The surface stays the average it starts as, so with x at 1 and y at 3 the expected value is 2.
class SurfaceValueParamTest : public ::testing::Test
{
protected:
    SurfaceValueParamTest()
    {
        x.GetParamInfo().SetMax(10.0f);
        y.GetParamInfo().SetMax(10.0f);
        x.SetValue(1.0f);
        y.SetValue(3.0f);
        surface.GetSurfaceInfo().GetZInfo().SetName("z");
    }
    CCaptureSurface surface;
    CCaptureParam x;
    CCaptureParam y;
};

TEST_F(SurfaceValueParamTest, EvaluatesAtBothCoordinates)
{
    CCaptureSurfaceValueParam empty;
    EXPECT_FLOAT_EQ(0.0f, empty.GetValue());

    CCaptureSurfaceValueParam value(&surface, &x, &y);
    EXPECT_FLOAT_EQ(2.0f, value.GetValue());
    // The parameter describes its value with the surface's z axis, hence the name.
    EXPECT_STREQ("z", value.GetInfo().GetName());
    CCounter changes(value.GetValueChangedEvents());
    x.SetValue(5.0f);
    EXPECT_EQ(1, changes.count);
    // A missing coordinate counts as disconnected.
    value.SetYParam(nullptr);
    EXPECT_FLOAT_EQ(0.0f, value.GetValue());
}

TEST_F(SurfaceValueParamTest, OneParameterForBothCoordinates)
{
    // The same parameter is bound twice. Replacing it as x must leave its binding as y in place,
    // or the change to 4 would be missed.
    CCaptureSurfaceValueParam value(&surface, &x, &x);
    CCounter changes(value.GetValueChangedEvents());
    value.SetXParam(&y);
    x.SetValue(4.0f); // still the y coordinate
    EXPECT_EQ(1, changes.count);
    // y, now bound as the x coordinate, is 3 and x is 4, so the average is 3.5.
    EXPECT_FLOAT_EQ(3.5f, value.GetValue());
}

// Gestures of the surface and of both coordinates merge into one: the first begin opens it, and it
// ends only when none of them is still captured.
TEST_F(SurfaceValueParamTest, GestureSpansFirstBeginToLastEnd)
{
    CCaptureSurfaceValueParam value(&surface, &x, &y);
    CCounter begun(value.GetBeginCaptureEvent());
    CCounter ended(value.GetEndCaptureEvent());
    x.BeginCapture();
    surface.BeginCapture();
    EXPECT_EQ(1, begun.count);
    surface.EndCapture();
    EXPECT_EQ(0, ended.count);
    x.EndCapture();
    EXPECT_EQ(1, ended.count);
}

} // namespace
