/*
 * Draws rulers onto a recording surface and checks the text calls it collected: which values are
 * labelled, in what order and at what places. The plain ruler takes its range from a CParamInfo,
 * the two curve rulers from a curve's axes, and all of them draw through ruler graphics. The tests
 * set positions, zoom, margin and size before Draw, because the labels follow from these; the last
 * test compares the labels recorded with the work taken from the frame's budget.
 */
#include <gtest/gtest.h>

#include <string>

#include "framework/datamodel/guiwidgets/CGUIRuler.h"
#include "framework/datamodel/guiwidgets/CGUIXCurveRuler.h"
#include "framework/datamodel/guiwidgets/CGUIYCurveRuler.h"
#include "framework/datamodel/guiwidgets/GraphDrawing.h"
#include "framework/datamodel/guiwidgets/tests/graphics/GraphTestSupport.h"
#include "framework/graphics/CFrameDrawBudget.h"

using namespace GraphTest;
using namespace Morvik::DataModel;
using namespace Morvik::DataModel::GUIWidgets;

namespace {

// The labels' values and x positions, in drawing order.
void Labels(const CRecordingSurface& s, std::vector<float>& values, std::vector<float>& xs)
{
    // A recorded call keeps the label's text in name and its x in the first value. The results are
    // appended, so callers pass empty vectors; text that is no number makes stof throw and fails
    // the test.
    for (const CCall& c : s.Texts()) {
        values.push_back(std::stof(c.name));
        xs.push_back(c.values[0]);
    }
}

} // namespace

TEST(GraphRuler, LabelsStartAtTheDefaultThenRunRightThenLeft)
{
    struct Case
    {
        float def;
        std::vector<float> values;
    } cases[] = {{0, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10}}, {5, {5, 6, 7, 8, 9, 10, 4, 3, 2, 1, 0}}};
    // With the default at 5 the walk gives 5 to 10 first, then goes back to the default and gives
    // 4 down to 0. With the default at 0 there is nothing to its left, so one run covers the
    // range.
    for (const Case& c : cases) {
        Objects::CParamInfo info(2, 0, 10, c.def);
        CGUIRuler ruler(info);
        ruler.GetConfig().SetPositionsCount(11);
        // Without centring, a label's x is the tick itself, which lets the places be compared
        // exactly.
        ruler.GetRulerGraphics().SetCenterText(false);
        ruler.GetRulerGraphics().SetSize(C2DSize(101, 12));
        CRecordingSurface s;
        ruler.GetRulerGraphics().Draw(s, nullptr);
        std::vector<float> values, xs;
        Labels(s, values, xs);
        EXPECT_EQ(values, c.values) << c.def;
        // Eleven positions over 101 pixels lie 10 apart, so the value 7 belongs at x 70.
        for (size_t i = 0; i < xs.size(); ++i)
            EXPECT_EQ(xs[i], values[i] * 10.0f) << c.def;
        EXPECT_FALSE(ruler.IsMouseSensitive());
    }
}

TEST(GraphRuler, CentredLabelsMoveLeftByHalfTheirWidthAndFitTheTextHeight)
{
    Objects::CParamInfo info(2, 0, 10, 0);
    CGUIRuler ruler(info);
    ruler.GetConfig().SetPositionsCount(3);
    ruler.GetRulerGraphics().SetSize(C2DSize(101, 40));
    // The text's height depends on the font, so the test asks only that the height shrinks from 40
    // and stays above zero.
    ruler.GetRulerGraphics().FitHeightToText();
    EXPECT_GT(ruler.GetRulerGraphics().GetSize().cy, 0);
    EXPECT_LT(ruler.GetRulerGraphics().GetSize().cy, 40);
    CRecordingSurface s;
    ruler.GetRulerGraphics().Draw(s, nullptr);
    std::vector<float> values, xs;
    Labels(s, values, xs);
    ASSERT_EQ(xs.size(), 3u);
    // The ticks lie at 0, 50 and 100; a centred label starts left of its tick, so the first one
    // begins off the ruler at a negative x.
    EXPECT_LT(xs[0], 0.0f);
    EXPECT_LT(xs[1], 50.0f);
}

TEST(GraphRuler, FewerThanTwoPositionsDrawNoLabel)
{
    Objects::CParamInfo info(1, 0, 0, 0);
    CGUIRuler ruler(info);
    // A single pixel over the range 0 to 0 has no room for two ticks, and then even the default's
    // label is left out.
    ruler.GetRulerGraphics().SetSize(C2DSize(1, 12));
    CRecordingSurface s;
    ruler.GetRulerGraphics().Draw(s, nullptr);
    EXPECT_TRUE(s.Texts().empty());
}

TEST(GraphCurveRulers, LabelTheCurvesAxesInTheirOrientations)
{
    CTestCurve curve(0, 4, -1, 1, [](float x) { return x; });
    CGUIXCurveRuler x(curve);
    CGUIYCurveRuler y(curve);
    x.GetCurveViewer().GetXConfig().SetPositionsCount(5);
    y.GetCurveViewer().GetYConfig().SetPositionsCount(3);
    x.GetRulerGraphics().SetCenterText(false);
    y.GetRulerGraphics().SetCenterText(false);
    x.GetRulerGraphics().SetSize(C2DSize(101, 12));
    y.GetRulerGraphics().SetSize(C2DSize(30, 101));
    CRecordingSurface sx, sy;
    x.GetRulerGraphics().Draw(sx, nullptr);
    y.GetRulerGraphics().Draw(sy, nullptr);
    std::vector<float> values, xs;
    Labels(sx, values, xs);
    EXPECT_EQ(values, (std::vector<float>{0, 1, 2, 3, 4}));
    EXPECT_EQ(xs, (std::vector<float>{0, 25, 50, 75, 100}));
    std::vector<CCall> texts = sy.Texts();
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(std::stof(texts[0].name), -1.0f);
    // The vertical ruler runs upward: the lowest value has the largest y. Three positions over 101
    // pixels lie 50 apart, so -1 is at 101 and 0 at 51.
    EXPECT_EQ(texts[0].values[1], 101.0f);
    EXPECT_EQ(texts[1].values[1], 51.0f);
}

// Where the labels go, in drawing order, as the ruler's orientation, margin and positions say: along a horizontal
// ruler the label's left edge, along a vertical one its top. A continuous range is labelled once per pixel of the
// width. The curve scales draw the same ticks on their curve's axis. Zoomed far from its default, a ruler
// labels the default and the positions inside it, however many steps away they lie (at a billion times, a
// float's steps are lost and only the default's label is drawn, a million pixels off at most).
TEST(GraphRuler, TicksFollowTheOrientationTheMarginAndThePositions)
{
    enum EOn
    {
        kRange,
        kXScale,
        kYScale
    };
    // A margin is taken off both ends: 10 on a width of 101 leaves 80 pixels, so five positions
    // lie 20 apart, from 10 to 90. A positions count of -1 makes the range continuous. Zoomed ten
    // thousand times, the view covers so little of the range 0 to 4 that all the labels inside it
    // read 4, while the default's 0 comes first, far to the left.
    const struct
    {
        const char* name;
        EOn on;
        bool vertical;
        int margin;
        int positions;
        C2DSize size;
        float zoom;
        std::vector<float> values;
        std::vector<float> places;
    } cases[] = {
        {"horizontal", kRange, false, 0, 5, C2DSize(101, 12), 1, {0, 1, 2, 3, 4}, {0, 25, 50, 75, 100}},
        {"horizontal with a margin", kRange, false, 10, 5, C2DSize(101, 12), 1, {0, 1, 2, 3, 4}, {10, 30, 50, 70, 90}},
        {"vertical", kRange, true, 0, 3, C2DSize(30, 101), 1, {0, 2, 4}, {101, 51, 1}},
        {"vertical with a margin", kRange, true, 10, 5, C2DSize(30, 101), 1, {0, 1, 2, 3, 4}, {91, 71, 51, 31, 11}},
        {"continuous", kRange, false, 0, -1, C2DSize(5, 12), 1, {0, 1, 2, 3, 4}, {0, 1, 2, 3, 4}},
        {"x scale with a margin", kXScale, false, 20, 3, C2DSize(101, 12), 1, {0, 2, 4}, {20, 50, 80}},
        {"y scale with a margin", kYScale, true, 20, 3, C2DSize(30, 101), 1, {-1, 0, 1}, {81, 51, 21}},
        {"continuous, zoomed ten thousand times at the end", kRange, false, 0, -1, C2DSize(5, 12), 1.0e4f,
            {0, 4, 4, 4, 4, 4}, {-39995, 0, 1, 2, 3, 4}},
        {"continuous, zoomed a billion times at the end", kRange, false, 0, -1, C2DSize(101, 12), 1.0e9f, {0},
            {-1048576}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Objects::CParamInfo info(2, 0, 4, 0);
        CTestCurve curve(0, 4, -1, 1, [](float x) { return x; });
        CGUIRuler range(info);
        CGUIXCurveRuler x(curve);
        CGUIYCurveRuler y(curve);
        // All three rulers are built for each case and the case picks one; the config chosen below
        // must belong to the same ruler, or the settings would not reach the one drawn.
        CGUIRulerGraphics& ruler = c.on == kRange ? range.GetRulerGraphics()
            : c.on == kXScale                     ? x.GetRulerGraphics()
                                                  : y.GetRulerGraphics();
        Controls::IParamViewerConfig& config = c.on == kRange ? range.GetConfig()
            : c.on == kXScale                                 ? x.GetCurveViewer().GetXConfig()
                                                              : y.GetCurveViewer().GetYConfig();
        // Only the plain ruler is turned here; the curve scales are drawn in the orientation they
        // already have.
        if (c.on == kRange)
            ruler.SetOrientation(c.vertical ? 1 : 0);
        config.SetPositionsCount(c.positions);
        config.SetZoom(c.zoom);
        // An offset of 1 puts a zoomed view at the range's end. At zoom 1 the whole range is in
        // view and the places still start from its beginning.
        config.SetOffset(1.0f);
        ruler.SetMargin(c.margin);
        ruler.SetCenterText(false);
        ruler.SetSize(c.size);
        CRecordingSurface s;
        ruler.Draw(s, nullptr);
        std::vector<float> values, places;
        for (const CCall& text : s.Texts()) {
            values.push_back(std::stof(text.name));
            places.push_back(text.values[c.vertical ? 1 : 0]);
            // Across the ruler the check is looser: vertical labels must start left of the last
            // column, horizontal ones exactly at the top.
            if (c.vertical)
                EXPECT_LT(text.values[0], float(c.size.cx - 1)) << text.name;
            else
                EXPECT_EQ(0.0f, text.values[1]) << text.name;
        }
        EXPECT_EQ(c.values, values);
        EXPECT_EQ(c.places, places);
    }
}

// A margin up to the graph extent bound still places the labels; one past it draws nothing.
TEST(GraphRuler, AMarginPastTheExtentBoundDrawsNothing)
{
    // The bound itself is allowed: with that margin all five labels are still drawn, and one pixel
    // more leaves none.
    for (int64_t margin : {kMaxGraphExtent, kMaxGraphExtent + 1}) {
        Objects::CParamInfo info(2, 0, 4, 0);
        CGUIRuler ruler(info);
        ruler.GetConfig().SetPositionsCount(5);
        CGUIRulerGraphics& graphics = ruler.GetRulerGraphics();
        graphics.SetMargin(static_cast<int32_t>(margin));
        graphics.SetCenterText(false);
        graphics.SetSize(C2DSize(101, 12));
        CRecordingSurface s;
        graphics.Draw(s, nullptr);
        EXPECT_EQ(margin <= kMaxGraphExtent ? 5u : 0u, s.Texts().size()) << margin;
    }
}

// The frame pays a stroke for each label the ruler draws, the default's among them, and for no other: rulers whose
// default lies inside, at an end, or far outside a zoomed view (where only the default's label lies off the ruler).
TEST(GraphRuler, TheFramePaysAStrokeForEachLabelDrawn)
{
    const struct
    {
        const char* what;
        float def;
        int positions;
        float zoom;
        float offset;
    } cases[] = {
        {"the default in the middle", 5, 11, 1.0f, 0.0f},
        {"the default at the start", 0, 11, 1.0f, 0.0f},
        {"the default at the end", 10, 3, 1.0f, 0.0f},
        {"two positions", 0, 2, 1.0f, 0.0f},
        {"zoomed far from the default", 0, 101, 10.0f, 1.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Objects::CParamInfo info(2, 0, 10, c.def);
        CGUIRuler ruler(info);
        ruler.GetConfig().SetPositionsCount(c.positions);
        ruler.GetConfig().SetZoom(c.zoom);
        ruler.GetConfig().SetOffset(c.offset);
        ruler.GetRulerGraphics().SetSize(C2DSize(101, 12));
        // Not used by name, but it has to be built before the first GetLeft and live past the
        // last, so that both readings fall within its lifetime.
        const Morvik::Graphics::CFrameDrawBudget paint;
        CRecordingSurface s;
        const int64_t before = Morvik::Graphics::CFrameDrawBudget::GetLeft().graphWork;
        ruler.GetRulerGraphics().Draw(s, nullptr);
        // Without this, a ruler that drew nothing and paid nothing would pass the comparison below
        // as 0 equal to 0.
        ASSERT_FALSE(s.Texts().empty());
        // The price is exact in both directions: eleven labels must take eleven times kStrokeWork,
        // so a position passed over without a label may cost nothing.
        EXPECT_EQ(
            int64_t(s.Texts().size()) * kStrokeWork, before - Morvik::Graphics::CFrameDrawBudget::GetLeft().graphWork);
    }
}
