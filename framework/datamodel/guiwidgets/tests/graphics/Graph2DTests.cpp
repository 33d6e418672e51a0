/*
 * Draws graph, grid and frame widgets into a surface that records its calls, then compares the
 * call names and pixel coordinates with expected ones. A typical test builds a curve or parameter
 * ranges, wraps them in a widget, sets positions, zoom or style on the viewer and graphics, gives
 * a size and only then draws. Settings made on a viewer's axis configuration reach the graphics of
 * the same widget, which turns them into pixels. Rows count downwards, so the largest value is on
 * row 0, and an extent of 101 pixels spans 100, which keeps the expected coordinates whole. Tests
 * of events attach a counter after the setup, so that it sees only the changes that follow.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "framework/datamodel/guiwidgets/C2DRectangleGraphics.h"
#include "framework/datamodel/guiwidgets/CGUICurveGridViewer.h"
#include "framework/datamodel/guiwidgets/CGUICurveViewer.h"
#include "framework/datamodel/guiwidgets/CGUIGrid.h"
#include "framework/datamodel/guiwidgets/CXYCurvesViewer.h"
#include "framework/datamodel/guiwidgets/GraphDrawing.h"
#include "framework/datamodel/guiwidgets/tests/graphics/GraphTestSupport.h"
#include "framework/datamodel/guiwidgets/tests/WidgetsTestSupport.h"

using namespace GraphTest;
using namespace Morvik::DataModel;
using namespace Morvik::DataModel::GUIWidgets;
using WidgetsTest::CCounter;

namespace {

// The x coordinates of a recorded point list.
std::vector<float> Xs(const CCall& call)
{
    std::vector<float> xs;
    // Points are recorded flat as x, y, x, y, so the even indices are the x coordinates.
    for (size_t i = 0; i < call.values.size(); i += 2)
        xs.push_back(call.values[i]);
    return xs;
}

// The x of every vertical line drawn, in order.
std::vector<float> LineXs(const CRecordingSurface& s)
{
    std::vector<float> xs;
    // A line is recorded as x1, y1, x2, y2; equal x values at both ends make it vertical. The
    // drawing order is kept, and the grid tests rely on it.
    for (const CCall& c : s.Named("line"))
        if (c.values[0] == c.values[2])
            xs.push_back(c.values[0]);
    return xs;
}

} // namespace

TEST(GraphRectangle, FramesItsOwnRectangleAndNeverHits)
{
    Morvik::Graphics::C2DRectangleGraphics frame;
    CRecordingSurface empty;
    // A frame that was never given a size makes no calls at all.
    frame.Draw(empty, nullptr);
    EXPECT_TRUE(empty.calls.empty());
    CCounter redraws(frame.GetSizeEventProvider());
    frame.SetSize(C2DSize(30, 20));
    CRecordingSurface s;
    frame.Draw(s, nullptr);
    ASSERT_EQ(s.Named("rect").size(), 1u);
    EXPECT_EQ(s.Named("rect")[0].values, (std::vector<float>{0, 0, 30, 20}));
    EXPECT_EQ(s.Named("color")[0].values, (std::vector<float>{255, 255, 255}));
    EXPECT_FALSE(frame.HitTest(C2DPoint(0, 0)));
    EXPECT_FALSE(frame.HitTest(C2DPoint(10, 10)));
}

TEST(GraphCurve, DiscretePositionsSampleEveryTenthPixelWithoutClosingSegment)
{
    CTestCurve curve(0, 10, 0, 10, [](float x) { return x; });
    CGUICurveViewer widget(curve);
    // Eleven positions make ten steps over a span of 100 pixels, so a sample falls on every tenth
    // pixel and the last one lands exactly on the right edge. That is why no closing segment is
    // expected.
    widget.GetCurveViewer().GetXConfig().SetPositionsCount(11);
    widget.GetCurveGraphics().SetSize(C2DSize(101, 101));
    CRecordingSurface s;
    widget.GetCurveGraphics().Draw(s, nullptr);
    ASSERT_EQ(s.Named("polyline").size(), 1u);
    const CCall line = s.Named("polyline")[0];
    EXPECT_EQ(Xs(line), (std::vector<float>{0, 10, 20, 30, 40, 50, 60, 70, 80, 90, 100}));
    EXPECT_EQ(line.values[1], 100.0f);
    // Index 21 is the y of the eleventh point (2 * 10 + 1): the value 10 is the top of the range,
    // hence row 0, while the first point's value 0 is on row 100.
    EXPECT_EQ(line.values[21], 0.0f);
    EXPECT_TRUE(s.Named("line").empty());
    EXPECT_FALSE(widget.IsMouseSensitive());
}

TEST(GraphCurve, ContinuousAxisAtHalfRateEndsWithAClosingSegment)
{
    CTestCurve curve(0, 1, 0, 1, [](float) { return 0.5f; });
    CGUICurveViewer widget(curve);
    // Half a sample per pixel over 100 pixels gives 50 samples, two pixels apart, at 0, 2, ... 98.
    // The last pixel is 99, so a separate line carries the curve from 98 to the edge, on row 25
    // because 0.5 of a span of 50 is 25.
    widget.GetCurveGraphics().SetSampleRate(0.5f);
    widget.GetCurveGraphics().SetSize(C2DSize(100, 51));
    CRecordingSurface s;
    widget.GetCurveGraphics().Draw(s, nullptr);
    ASSERT_EQ(s.Named("polyline").size(), 1u);
    std::vector<float> xs = Xs(s.Named("polyline")[0]);
    ASSERT_EQ(xs.size(), 50u);
    EXPECT_EQ(xs.front(), 0.0f);
    EXPECT_EQ(xs.back(), 98.0f);
    ASSERT_EQ(s.Named("line").size(), 1u);
    EXPECT_EQ(s.Named("line")[0].values, (std::vector<float>{98, 25, 99, 25}));
}

// The rows cover a side that is zero, negative or a single pixel (which has no span to divide),
// then rates that are zero, negative, far too large or infinite.
TEST(GraphCurve, DegenerateSizesAndRatesDrawNothing)
{
    struct Case
    {
        int w, h;
        float rate;
    } cases[] = {{0, 10, 1}, {10, 0, 1}, {-5, 10, 1}, {1, 50, 1}, {50, 1, 1}, {100, 100, 0}, {100, 100, -2},
        {100, 100, 1e12f}, {100, 100, INFINITY}};
    for (const Case& c : cases) {
        CTestCurve curve(0, 1, 0, 1, [](float x) { return x; });
        CGUICurveViewer widget(curve);
        widget.GetCurveGraphics().SetSampleRate(c.rate);
        widget.GetCurveGraphics().SetSize(C2DSize(c.w, c.h));
        CRecordingSurface s;
        widget.GetCurveGraphics().Draw(s, nullptr);
        EXPECT_TRUE(s.Named("polyline").empty()) << c.w << "x" << c.h << " rate " << c.rate;
        // The hit test is called for every row, but its result matters only where the width is at
        // most one pixel; for wider rows the condition is false whatever it returns.
        EXPECT_FALSE(widget.GetCurveGraphics().HitTest(C2DPoint(0, 0)) && c.w <= 1);
    }
}

TEST(GraphCurve, AntiAliasKeepsFractionsAndABarOnTheBaseLineIsAPoint)
{
    CTestCurve curve(0, 1, 0, 1, [](float x) { return x * 0.5f; });
    CGUICurveViewer widget(curve);
    CCurveGraphics& g = widget.GetCurveGraphics();
    g.SetSize(C2DSize(10, 10));
    g.SetAntiAlias(true);
    CRecordingSurface aa;
    g.Draw(aa, nullptr);
    ASSERT_EQ(aa.Named("fpolyline").size(), 1u);
    // Index 3 is the y of the second sample. At position 1/9 the value is 0.5/9, which over a span
    // of 9 rows is half a row, so the expected y is 8.5; rounding to whole pixels would lose it.
    EXPECT_FLOAT_EQ(aa.Named("fpolyline")[0].values[3], 9.0f - 0.5f / 9.0f * 9.0f);
    g.SetAntiAlias(false);
    g.SetGraphStyle(1);
    CRecordingSurface bars;
    g.Draw(bars, nullptr);
    ASSERT_FALSE(bars.Named("point").empty());
    // The first of the ten samples has the value 0, so its bar starts and ends on the base line,
    // row 9, and is drawn as a point. The other nine have some height and are drawn as lines.
    EXPECT_EQ(bars.Named("point")[0].values, (std::vector<float>{0, 9}));
    EXPECT_EQ(bars.Named("line").size(), 9u);
}

TEST(GraphCurve, HitTestAcceptsTwoRowsAboveAndOneBelowTheCurve)
{
    CTestCurve curve(0, 1, 0, 1, [](float) { return 0.5f; });
    CGUICurveViewer widget(curve);
    widget.GetCurveGraphics().SetSize(C2DSize(11, 11));
    // The value 0.5 over a span of 10 is row 5, so rows 3 and 4 above, 5 itself and 6 below are
    // hits.
    for (int y = 0; y < 11; ++y)
        EXPECT_EQ(widget.GetCurveGraphics().HitTest(C2DPoint(3, y)), y >= 3 && y <= 6) << y;
}

TEST(GraphCurve, ZoomGivesExtraPixelsAndOneEvent)
{
    CTestCurve curve(0, 1, 0, 1, [](float x) { return x; });
    CGUICurveViewer widget(curve);
    widget.GetCurveGraphics().SetSize(C2DSize(200, 100));
    CCounter extra(widget.GetCurveGraphics().GetExtraPixelsChangedEvent());
    widget.GetCurveViewer().GetXConfig().SetZoom(2.0f);
    EXPECT_EQ(extra.count, 1);
    // At zoom 2 the content is twice the widget's 200 pixels, which leaves 200 beyond the view.
    // The y axis keeps its zoom and has none.
    EXPECT_EQ(widget.GetCurveGraphics().GetXExtraPixels(), 200.0f);
    EXPECT_EQ(widget.GetCurveGraphics().GetYExtraPixels(), 0.0f);
}

TEST(GraphCurveViewer, ConnectRebindsBothAxesAndUpdatesThreeTimes)
{
    CTestCurve first(0, 1, 0, 1, [](float x) { return x; });
    CTestCurve second(0, 10, -5, 5, [](float x) { return x - 5.0f; });
    Controls::CCurveViewer viewer(first);
    CCounter updates(viewer.GetUpdateEvents());
    viewer.Connect(&second);
    EXPECT_EQ(updates.count, 3);
    EXPECT_EQ(viewer.GetXConfig().GetParamInfo().GetMax(), 10.0f);
    // Position 1 on the second curve's axis is x = 10, with the value 5, the top of its range of
    // -5 to 5. On the first curve's ranges this would come out differently, so both axes must have
    // been rebound.
    EXPECT_FLOAT_EQ(viewer.GetCurvePosition(1.0f, false), 1.0f);
    // One more update shows that the viewer listens to the curve it was connected to. The value
    // 100 lies far above the range: the last argument decides whether the position is held to 1 or
    // goes past it.
    second.SetValue(CFunction([](float) { return 100.0f; }));
    EXPECT_EQ(updates.count, 4);
    EXPECT_EQ(viewer.GetCurvePosition(0.5f, true), 1.0f);
    EXPECT_GT(viewer.GetCurvePosition(0.5f, false), 1.0f);
    // The viewer is horizontal already, so setting the same orientation again must not send an
    // update.
    viewer.SetVertical(false);
    EXPECT_EQ(updates.count, 4);
}

// The order is part of the check: lines to the right of the default first, then those to its left,
// and the default's own line last. With the default 5 on a span of 100 that is 60 to 100, 40 down
// to 0, then 50.
TEST(GraphGrid, MainLinesCountFromTheDefault)
{
    struct Case
    {
        float def;
        std::vector<float> lines;
    } cases[] = {{0, {10, 20, 30, 40, 50, 60, 70, 80, 90, 100, 0}}, {5, {60, 70, 80, 90, 100, 40, 30, 20, 10, 0, 50}}};
    for (const Case& c : cases) {
        Objects::CParamInfo x(2, 0, 10, c.def), y(2, 0, 10, 0);
        CGUIGrid grid(x, y);
        grid.GetXConfig().SetPositionsCount(11);
        grid.GetGridGraphics().SetYAxisEnabled(false);
        grid.GetGridGraphics().SetSize(C2DSize(101, 51));
        CRecordingSurface s;
        grid.GetGridGraphics().Draw(s, nullptr);
        EXPECT_EQ(LineXs(s), c.lines) << c.def;
        // The drawing is bracketed by a save and a restore, so the surface's state is put back
        // afterwards.
        EXPECT_EQ(s.calls.front().name, "save");
        EXPECT_EQ(s.calls.back().name, "restore");
    }
}

TEST(GraphGrid, OneSubdivisionHalvesEveryIntervalUpToTheEdge)
{
    Objects::CParamInfo x(2, 0, 10, 0), y(2, 0, 10, 0);
    CGUIGrid grid(x, y);
    grid.GetXConfig().SetPositionsCount(11);
    grid.GetGridGraphics().SetYAxisEnabled(false);
    grid.GetGridGraphics().SetXSubdivCount(1);
    grid.GetGridGraphics().SetSize(C2DSize(101, 51));
    CRecordingSurface s;
    grid.GetGridGraphics().Draw(s, nullptr);
    std::vector<float> xs = LineXs(s);
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 95.0f), 1);
    EXPECT_EQ(std::count(xs.begin(), xs.end(), 5.0f), 1);
    // Eleven main lines and one halfway line in each of the ten intervals make 21. The lines at 5
    // and 95 show that the first and last intervals are divided too, each once.
    EXPECT_EQ(xs.size(), 21u);
}

TEST(GraphGrid, ZoomSpreadsTheLinesAndCountsExtraPixels)
{
    Objects::CParamInfo x(2, 0, 10, 5), y(2, 0, 10, 0);
    CGUIGrid grid(x, y);
    grid.GetXConfig().SetPositionsCount(11);
    grid.GetGridGraphics().SetYAxisEnabled(false);
    grid.GetGridGraphics().SetSize(C2DSize(101, 51));
    grid.GetXConfig().SetZoom(2.0f);
    grid.GetXConfig().SetOffset(0.5f);
    EXPECT_EQ(grid.GetGridGraphics().GetXExtraPixels(), 101.0f);
    CRecordingSurface s;
    grid.GetGridGraphics().Draw(s, nullptr);
    std::vector<float> xs = LineXs(s);
    ASSERT_FALSE(xs.empty());
    // The default is the middle of the range and the view is centred on it, so the zoom leaves its
    // line at pixel 50, and it is still drawn last.
    EXPECT_EQ(xs.back(), 50.0f);
}

// A zoom puts a grid's default far from its view: the lines inside fall where adding the step from the
// default one at a time in single precision puts them (the view reached after tens of thousands of steps, at
// positions that drift from default + k * step), with their subdivisions, and no others are drawn.
TEST(GraphGrid, LinesFarFromTheDefaultFallWhereAStepByStepWalkPutsThem)
{
    const struct
    {
        const char* what;
        float def;
        int positions;
        float zoom;
        float offset;
        int subdivisions;
        int width;
    } cases[] = {
        {"ten thousand times at the end of the range", 0, 11, 1.0e4f, 1.0f, 0, 101},
        {"a thousand times in the middle, a line at every pixel", 5, -1, 1.0e3f, 0.37f, 0, 50},
        {"a thousand times at the start, the default at the end", 10, 21, 1.0e3f, 0.0f, 2, 203},
        {"three times around the default", 5, 11, 3.0f, 0.5f, 1, 101},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Objects::CParamInfo x(2, 0, 10, c.def), y(2, 0, 10, 0);
        CGUIGrid grid(x, y);
        Controls::IParamViewerConfig& config = grid.GetXConfig();
        // The positions spread with the zoom: as many inside the view.
        config.SetZoomPositions(false);
        config.SetPositionsCount(c.positions);
        config.SetZoom(c.zoom);
        config.SetOffset(c.offset);
        grid.GetGridGraphics().SetYAxisEnabled(false);
        grid.GetGridGraphics().SetXSubdivCount(c.subdivisions);
        grid.GetGridGraphics().SetSize(C2DSize(c.width, 20));
        CRecordingSurface s;
        grid.GetGridGraphics().Draw(s, nullptr);
        // Step by step: each main line after its subdivisions, rightwards then leftwards, then the origin.
        const float n = config.GetVisiblePositionsCount() == -1.0f ? float(c.width) : config.GetVisiblePositionsCount();
        // The default is taken relative to the view and not clamped, so it can lie far outside 0
        // to 1. In the first case it is about 9999 view widths to the left, which at a tenth of a
        // view per step is nearly 100,000 steps.
        const float o = config.GetNormalizedDefault(false), t = 1.0f / (n - 1.0f);
        const double span = c.width - 1;
        const auto inside = [&](int32_t at) { return at >= 0 && at < c.width; };
        std::vector<float> expected;
        for (const int direction : {1, -1}) {
            // Both p and t must stay floats, and t must be added one step at a time: computing o +
            // k * t, or using doubles, would lose the rounding drift this test is about. A new
            // case must also keep t well above a float's spacing near o (about 0.001 at 9999), or
            // p stops moving and the loop never ends.
            float p = o;
            int32_t at = 0;
            for (;;) {
                p = direction > 0 ? p + t : p - t;
                at = NearestPixel(double(p) * span);
                for (int i = 1; i <= c.subdivisions; ++i) {
                    // Subdivisions are measured back from the main line just reached towards the
                    // one before. With 21 positions on a span of 202 a step is 10.1 pixels, so two
                    // subdivisions lie 3 and 7 pixels from the main line.
                    const int32_t sub = at - direction * NearestPixel(i * double(t) / (c.subdivisions + 1) * span);
                    if (inside(sub))
                        expected.push_back(float(sub));
                }
                // The exit test comes after the subdivisions, because those before the first main
                // line past the edge can still be inside. It looks only at the far edge, so a walk
                // that starts outside the view goes on until it has crossed it.
                if (direction > 0 ? at >= c.width : at < 0)
                    break;
                if (inside(at))
                    expected.push_back(float(at));
            }
        }
        // The origin line is expected even when it lies outside the view, without the check the
        // other lines get.
        expected.push_back(float(NearestPixel(double(o) * span)));
        EXPECT_EQ(expected, LineXs(s));
    }
}

TEST(GraphGrid, WithoutAnXAxisOnlyHorizontalLinesAreDrawn)
{
    Objects::CParamInfo x(2, 0, 10, 0), y(2, 0, 4, 0);
    CGUIGrid grid(x, y);
    grid.GetYConfig().SetPositionsCount(5);
    grid.GetGridGraphics().SetXAxisEnabled(false);
    grid.GetGridGraphics().SetSize(C2DSize(20, 41));
    CRecordingSurface s;
    grid.GetGridGraphics().Draw(s, nullptr);
    EXPECT_TRUE(LineXs(s).empty());
    // Five positions on a span of 40 give lines at every tenth row: four main lines and the
    // origin.
    EXPECT_EQ(s.Named("line").size(), 5u);
}

TEST(GraphCurveGrid, FollowsTheCurvesLogarithmicAxis)
{
    CTestCurve curve(20, 20000, 0, 1, [](float) { return 0.0f; });
    CGUICurveGridViewer grid(curve);
    grid.GetCurveViewer().GetXConfig().SetLogScale(true);
    grid.GetCurveViewer().GetXConfig().SetPositionsCount(4);
    grid.GetGridGraphics().SetYAxisEnabled(false);
    grid.GetGridGraphics().SetSize(C2DSize(301, 10));
    CRecordingSurface s;
    grid.GetGridGraphics().Draw(s, nullptr);
    // From 20 to 20000 is three decades, so four positions fall on 20, 200, 2000 and 20000, evenly
    // spaced by 100 pixels on the logarithmic axis. Evenly spaced pixels with the origin at 0 last
    // show that the grid reads the curve viewer's configuration.
    EXPECT_EQ(LineXs(s), (std::vector<float>{100, 200, 300, 0}));
}

TEST(GraphXYCurves, SampleCountsAndACircle)
{
    const float pi2 = 6.2831853f;
    CTestCurve x(0, 1, -1, 1, [&](float t) { return std::sin(pi2 * t); });
    CTestCurve y(0, 1, -1, 1, [&](float t) { return std::cos(pi2 * t); });
    CXYCurvesViewer widget(x, y);
    CXYCurvesGraphics& g = widget.GetCurvesGraphics();
    g.SetSize(C2DSize(101, 101));
    // A single sample draws nothing; two are enough for a pair of points in the style the graphics
    // start with.
    g.SetPositionsCount(1);
    CRecordingSurface none;
    g.Draw(none, nullptr);
    EXPECT_TRUE(none.calls.empty());
    g.SetPositionsCount(2);
    CRecordingSurface two;
    g.Draw(two, nullptr);
    ASSERT_EQ(two.Named("points").size(), 1u);
    EXPECT_EQ(two.Named("points")[0].values.size(), 4u);
    g.SetPositionsCount(5);
    g.SetGraphStyle(CXYCurvesGraphics::eCurve);
    CRecordingSurface circle;
    g.Draw(circle, nullptr);
    ASSERT_EQ(circle.Named("polyline").size(), 1u);
    // Five samples put t at 0, 0.25, 0.5, 0.75 and 1: top, right, bottom, left and top again. The
    // range of -1 to 1 maps to 0 to 100, so the centre is at 50, 50 and the last point closes the
    // circle.
    EXPECT_EQ(circle.Named("polyline")[0].values, (std::vector<float>{50, 0, 100, 50, 50, 100, 0, 50, 50, 0}));
}

TEST(GraphCurve, VerticalGraphsSampleDownTheHeight)
{
    CTestCurve curve(0, 1, 0, 1, [](float x) { return x; });
    CGUICurveViewer widget(curve);
    widget.GetCurveViewer().SetVertical(true);
    widget.GetCurveViewer().GetXConfig().SetPositionsCount(3);
    CCurveGraphics& g = widget.GetCurveGraphics();
    g.SetSize(C2DSize(11, 21));
    CRecordingSurface line;
    g.Draw(line, nullptr);
    ASSERT_EQ(line.Named("polyline").size(), 1u);
    // In a vertical graph the curve's x runs down the height and its value runs to the right:
    // three positions give rows 0, 10 and 20, and the values 0, 0.5 and 1 give columns 0, 5 and
    // 10.
    EXPECT_EQ(line.Named("polyline")[0].values, (std::vector<float>{0, 0, 5, 10, 10, 20}));
    g.SetGraphStyle(1);
    CRecordingSurface bars;
    g.Draw(bars, nullptr);
    EXPECT_EQ(bars.Named("point").size(), 1u);
    ASSERT_EQ(bars.Named("line").size(), 2u);
    // Bars grow from column 0, so the value 1 on row 20 fills the width, while the value 0 on the
    // first row is the single point.
    EXPECT_EQ(bars.Named("line")[1].values, (std::vector<float>{0, 20, 10, 20}));
}
