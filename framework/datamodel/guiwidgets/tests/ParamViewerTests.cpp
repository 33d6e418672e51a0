/*
 * Checks the mapping between parameter values and positions in [0, 1], and the events that tell of
 * changes to it. The configuration tests work on a plain parameter description and cover type,
 * range, number of positions, reversal, log scale, zoom and response curve. The viewer tests add a
 * live parameter, whose value and edit state the viewer follows until it is connected to another
 * one. Events matter as much as numbers here: several tests register a counter partway, so that
 * only later changes are counted.
 */
#include "WidgetsTestSupport.h"

#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/controls/CParamViewer.h"
#include "framework/datamodel/controls/CParamViewerConfig.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

using Morvik::DataModel::Controls::CParamViewer;
using Morvik::DataModel::Controls::CParamViewerConfig;
using Morvik::DataModel::Objects::CParamInfo;
using WidgetsTest::CCounter;
using WidgetsTest::CTestParam;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

} // namespace

TEST(ParamViewerConfig, ValueToNormalizedAndBack)
{
    struct SCase
    {
        int type;
        float min, max;
        int positions; // 0: not set
        bool reverse, log;
        float value, normalized; // value shows at normalized
    };
    // With 5 positions 2.4 is rounded to a step: 0.24 * 4 = 0.96 gives step 1, so 0.25. On the log
    // scale the middle of 20..20000 is the geometric mean, sqrt(20 * 20000) = 632.4555. Reversal
    // gives 1 - 0.25 = 0.75.
    const SCase cases[] = {
        {2, 0, 10, 0, false, false, 2.5f, 0.25f},
        {2, 0, 10, 0, true, false, 2.5f, 0.75f},
        {2, 0, 10, 5, false, false, 2.4f, 0.25f},
        {2, 20, 20000, 0, false, true, 632.4555f, 0.5f},
        {1, 0, 7, 0, false, false, 3.0f, 3.0f / 7.0f},
        {0, 0, 1, 0, false, false, 1.0f, 1.0f},
    };
    for (const SCase& c : cases) {
        CParamInfo info(c.type, c.min, c.max, c.min);
        CParamViewerConfig config(info);
        // Zero has to be skipped: passed on, it would ask for a single position instead of leaving
        // the count alone.
        if (c.positions)
            config.SetPositionsCount(c.positions);
        config.SetReverse(c.reverse);
        config.SetLogScale(c.log);
        EXPECT_NEAR(c.normalized, config.ValueToNormalized(c.value, true), 1e-4) << c.type << " " << c.value;
    }
}

TEST(ParamViewerConfig, NormalizedToValueQuantizesAndSnaps)
{
    struct SCase
    {
        int type;
        float min, max;
        int positions;
        bool log;
        float normalized, value;
    };
    // 0.3 with 5 positions is 0.3 * 4 = 1.2, so step 1 and the value 2.5. An integer 0..7 at 0.5
    // gives 3.5, rounded up to 4. For two states on 2..4 the threshold is half of the span 2,
    // which is 1: even the lowest value, 2, passes it and becomes 4. On -4..-2 the highest value,
    // -2, is below 1 and becomes -4.
    const SCase cases[] = {
        {2, 0, 10, 5, false, 0.3f, 2.5f},
        {2, 20, 20000, 0, true, 0.5f, 632.4555f},
        {0, 0, 1, 0, false, 0.4f, 0.0f},
        {0, 0, 1, 0, false, 0.5f, 1.0f},
        // Two states snap at half their span above 0, not at their middle.
        {0, 2, 4, 0, false, 0.0f, 4.0f},
        {3, -4, -2, 0, false, 1.0f, -4.0f},
        {1, 0, 7, 0, false, 0.5f, 4.0f},
        {1, -3, 3, 0, false, 0.0f, -3.0f},
    };
    for (const SCase& c : cases) {
        CParamInfo info(c.type, c.min, c.max, c.min);
        CParamViewerConfig config(info);
        if (c.positions)
            config.SetPositionsCount(c.positions);
        config.SetLogScale(c.log);
        // The tolerance is wider than in the other direction because the results are values, up to
        // several hundred, and not positions.
        EXPECT_NEAR(c.value, config.NormalizedToValue(c.normalized), 1e-2) << c.type << " " << c.normalized;
    }
}

TEST(ParamViewerConfig, NaturalPositionsCountByType)
{
    CParamInfo boolean(0, 0, 1, 0);
    CParamViewerConfig boolConfig(boolean);
    EXPECT_EQ(2, boolConfig.GetPositionsCount());
    // Two states stay two, whatever count is asked for.
    boolConfig.SetPositionsCount(10);
    EXPECT_EQ(2, boolConfig.GetPositionsCount());

    CParamInfo integer(1, 0, 7, 0);
    CParamViewerConfig intConfig(integer);
    // One position for each whole number from 0 to 7; a negative request returns to this count.
    EXPECT_EQ(8, intConfig.GetPositionsCount());
    intConfig.SetPositionsCount(-5);
    EXPECT_EQ(8, intConfig.GetPositionsCount());

    CParamInfo real(2, 0, 1, 0);
    CParamViewerConfig floatConfig(real);
    EXPECT_EQ(-1, floatConfig.GetPositionsCount());
    // Zero is raised to one position, and a single position maps any value to 0, hence 0 for 0.9
    // below.
    floatConfig.SetPositionsCount(0);
    EXPECT_EQ(1, floatConfig.GetPositionsCount());
    EXPECT_EQ(0.0f, floatConfig.ValueToNormalized(0.9f, true));
    floatConfig.SetPositionsCount(-5);
    EXPECT_EQ(-1, floatConfig.GetPositionsCount());
    // -1 is a marker and not a count, so neither the zoom nor the switch after it may alter it.
    floatConfig.SetZoom(4.0f);
    floatConfig.SetZoomPositions(false);
    EXPECT_EQ(-1, floatConfig.GetPositionsCount());
}

TEST(ParamViewerConfig, ZoomAroundOffset)
{
    CParamInfo info(2, 0, 1, 0);
    CParamViewerConfig config(info);
    // A zoom of 2 around 0.5 shows the values 0.25 to 0.75 across the whole width. 0.9 lies at
    // (0.9 - 0.25) * 2 = 1.3, which is cut to 1 when the second argument is true and returned as
    // it is when false.
    config.SetZoom(2.0f);
    config.SetOffset(0.5f);
    EXPECT_FLOAT_EQ(0.0f, config.ValueToNormalized(0.25f, true));
    EXPECT_FLOAT_EQ(1.0f, config.ValueToNormalized(0.75f, true));
    EXPECT_FLOAT_EQ(1.0f, config.ValueToNormalized(0.9f, true));
    EXPECT_NEAR(1.3f, config.ValueToNormalized(0.9f, false), 1e-6);
    EXPECT_NEAR(0.25f, config.NormalizedToValue(0.0f), 1e-6);
}

TEST(ParamViewerConfig, ZoomEventsFireEvenWhenClampedButNotForNaN)
{
    CParamInfo info(2, 0, 1, 0);
    CParamViewerConfig config(info);
    CCounter zoom(config.GetZoomChangedEvents());
    CCounter changed(config.GetConfigChangedEvents());
    // 0.5 is raised to the smallest zoom, 1, and both events still fire. NaN is dropped before it
    // can change or announce anything.
    config.SetZoom(0.5f);
    EXPECT_EQ(1, zoom.count);
    EXPECT_EQ(1, changed.count);
    EXPECT_EQ(1.0f, config.GetZoom());
    config.SetZoom(kNaN);
    config.SetOffset(kNaN);
    EXPECT_EQ(1, zoom.count);
    EXPECT_EQ(1, changed.count);
}

// Each change event of a viewer configuration tells its own change once, also to a listener that
// comes after changes nobody heard, and not a setting to the value it has.
TEST(ParamViewerConfig, ChangeEventsTellEachRealChangeOnce)
{
    using Config = CParamViewerConfig;
    struct SCase
    {
        const char* name;
        // A pointer to the getter of the event under test, so that one loop can serve the four
        // events.
        Morvik::Core::IEventProvider& (Config::*event)();
        std::function<void(Config&, CParamInfo&, int)> change; // the nth change (n from 1)
    };
    const SCase cases[] = {
        {"reverse", &Config::GetReverseChangedEvents, [](Config& c, CParamInfo&, int n) { c.SetReverse(n % 2); }},
        {"zoom", &Config::GetZoomChangedEvents, [](Config& c, CParamInfo&, int n) { c.SetZoom(1.0f + n); }},
        {"offset", &Config::GetOffsetChangedEvents,
            [](Config& c, CParamInfo&, int n) { c.SetOffset(0.1f * static_cast<float>(n)); }},
        {"description", &Config::GetParamInfoChangedEvents,
            [](Config& c, CParamInfo& other, int n) {
                other.SetMax(static_cast<float>(10 + n));
                c.SetParamInfo(other);
            }},
    };
    for (const SCase& test : cases) {
        CParamInfo info(2, 0, 1, 0);
        CParamInfo other(2, 0, 10, 0);
        Config config(info);
        // This change happens with no listener. The counter registered next must still hear the
        // second one, so an unheard change may not block later ones.
        test.change(config, other, 1);
        CCounter heard((config.*test.event)());
        test.change(config, other, 2);
        EXPECT_EQ(1, heard.count) << test.name;
        // The description is left out because its change function sets the range and passes the
        // description again, which is not the same as setting a value it already has.
        if (test.event != &Config::GetParamInfoChangedEvents) {
            test.change(config, other, 2);
            EXPECT_EQ(1, heard.count) << test.name << " set to the value it has";
        }
    }
}

TEST(ParamViewerConfig, FollowsInfoChangesAndCutsPositions)
{
    CParamInfo info(1, 0, 9, 0);
    CParamViewerConfig config(info);
    config.SetPositionsCount(6);
    EXPECT_EQ(6, config.GetPositionsCount());
    // The change is made on the description alone, and the configuration picks it up: 0..3 has 4
    // whole numbers, so the 6 positions asked for are cut to 4.
    info.SetMax(3);
    EXPECT_EQ(4, config.GetPositionsCount());
    EXPECT_FLOAT_EQ(1.0f, config.ValueToNormalized(3.0f, true));
}

TEST(ParamViewerConfig, DegenerateRangesDoNotBreakTheMapping)
{
    // Empty, reversed, half NaN, spanning zero and all zero. The last two also have no usable
    // logarithm at their lower end, while the log scale is switched on below.
    const float ranges[][2] = {{5, 5}, {10, 0}, {kNaN, 1}, {0, kNaN}, {-1, 1}, {0, 0}};
    for (int type = 0; type < 5; ++type) {
        for (const auto& range : ranges) {
            CParamInfo info(type, range[0], range[1], 0);
            CParamViewerConfig config(info);
            config.SetLogScale(true);
            for (float x : {-1.0f, 0.0f, 0.5f, 1.0f, 2.0f, kNaN}) {
                const float n = config.ValueToNormalized(x, true);
                // The clamped position must be in range even for a NaN input, since a NaN result
                // would fail both comparisons.
                EXPECT_TRUE(n >= 0.0f && n <= 1.0f) << type << " " << range[0] << ".." << range[1];
                // Only run, with no check on the value: several of these ranges have no meaningful
                // one.
                config.NormalizedToValue(x);
            }
        }
    }
}

TEST(ParamViewer, FollowsValueConfigurationAndCaptureMirror)
{
    CTestParam param(2, 0, 10, 0, 2.5f);
    CParamViewer viewer(param);
    EXPECT_FLOAT_EQ(0.25f, viewer.GetNormalizedValue());
    CCounter moved(viewer.GetValueChangedEvents());
    param.SetValue(5.0f);
    EXPECT_FLOAT_EQ(0.5f, viewer.GetNormalizedValue());
    // Reversal leaves the middle where it is, 1 - 0.5 = 0.5, so the position has not moved and no
    // event is counted.
    viewer.SetReverse(true);
    EXPECT_FLOAT_EQ(0.5f, viewer.GetNormalizedValue());
    EXPECT_EQ(1, moved.count);
    param.SetValue(2.5f);
    // 2.5 is 0.25 of the range and shows at 0.75 because the viewer is still reversed.
    EXPECT_FLOAT_EQ(0.75f, viewer.GetNormalizedValue());
    EXPECT_EQ(2, moved.count);

    param.BeginCapture();
    // The edit is reported by the viewer's mirror of the parameter, while the viewer's own flag
    // stays off because it did not begin the edit.
    EXPECT_TRUE(viewer.GetParamCapture().IsCapturing());
    EXPECT_FALSE(viewer.IsCapturing());
    param.EndCapture();
    EXPECT_FALSE(viewer.GetParamCapture().IsCapturing());
}

TEST(ParamViewer, ConnectedToACapturedParameterShowsItIdleUntilTheNextGesture)
{
    CTestParam first(2, 0, 1, 0, 0.5f);
    CTestParam second(2, 0, 100, 0, 25.0f);
    CParamViewer viewer(first);
    // Begun before the viewer connects. The mirror shows edits from the begin events it hears, so
    // this one stays unseen and the next one is shown.
    second.BeginCapture();
    viewer.Connect(&second);
    EXPECT_FLOAT_EQ(0.25f, viewer.GetNormalizedValue());
    EXPECT_FALSE(viewer.GetParamCapture().IsCapturing());
    second.EndCapture();
    second.BeginCapture();
    EXPECT_TRUE(viewer.GetParamCapture().IsCapturing());
    second.EndCapture();
    // The viewer must no longer listen to the first parameter; its position remains 25 / 100.
    first.SetValue(1.0f);
    EXPECT_FLOAT_EQ(0.25f, viewer.GetNormalizedValue());
}

TEST(ParamViewerConfig, ResponseCurvesMapBothWaysAndMirror)
{
    CParamInfo info(2, 0, 1, 0);
    CParamViewerConfig config(info);
    for (int index : {0, 2, 4, 5, 7, 8, 12}) {
        config.SetResponseCurve(index);
        // Going from position to value and back must return the start, so the two directions have
        // to use inverse curves.
        for (float x : {0.1f, 0.5f, 0.9f})
            EXPECT_NEAR(x, config.ValueToNormalized(config.NormalizedToValue(x), true), 1e-4) << index;
    }
    // Square root and square are each other's mirror.
    config.SetResponseCurve(4);
    // Curve 4 takes 0.25 to its root 0.5, and curve 8 takes 0.5 to its square 0.25. Reading 0.25
    // back through curve 8 gives 0.5 again.
    EXPECT_NEAR(0.5f, config.NormalizedToValue(0.25f), 1e-6);
    config.SetResponseCurve(8);
    EXPECT_NEAR(0.25f, config.NormalizedToValue(0.5f), 1e-6);
    EXPECT_NEAR(0.5f, config.ValueToNormalized(0.25f, true), 1e-6);
    // An index with no curve falls back to the straight line, so 0.3 stays 0.3.
    config.SetResponseCurve(99);
    EXPECT_FLOAT_EQ(0.3f, config.NormalizedToValue(0.3f));
}
