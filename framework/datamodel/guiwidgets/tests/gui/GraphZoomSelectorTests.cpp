/*
 * Drives the zoom selector with simulated mouse gestures and checks the parameters it writes. Each
 * test presses, drags, releases or hovers on the pad, then reads the zoom and offset values, the
 * pointer position or the selection rectangle. The parameters also count the edits begun on them,
 * so the tests can check that every edit begun is ended.
 */
#include <gtest/gtest.h>

#include "framework/datamodel/guiwidgets/CGUIXYZoomSelector.h"
#include "framework/datamodel/guiwidgets/tests/WidgetsTestSupport.h"
#include "framework/datamodel/guiwidgets/tests/graphics/GraphTestSupport.h"
#include "framework/datamodel/guiwidgets/tests/gui/WidgetGestures.h"

using namespace Morvik::DataModel::GUIWidgets;
using Morvik::Core::C2DRectangle;
using Morvik::Core::C2DSize;
using WidgetsTest::CTestParam;

namespace {

// A 201 x 101 selector over an unzoomed view: zooms 1 .. 10, offsets 0 .. 1.
struct GraphZoomSelector : ::testing::Test
{
    GraphZoomSelector()
        : x(2, 0, 1, 0, 0)
        , y(2, 0, 1, 0, 0)
        , xZoom(2, 1, 10, 1, 1)
        , xOffset(2, 0, 1, 0, 0)
        , yZoom(2, 1, 10, 1, 1)
        , yOffset(2, 0, 1, 0, 0)
        , pad(x, y, xZoom, xOffset, yZoom, yOffset)
        , gestures(pad)
    {
        // With 201 x 101 pixels the last column is 200 and the last row 100, so (100, 50) is the
        // exact middle and the expected values stay simple.
        pad.GetSelectorGraphics().SetSize(C2DSize(201, 101));
    }
    // Members are built in this order and destroyed in reverse, so the parameters exist before the
    // pad that refers to them and outlast it.
    CTestParam x, y, xZoom, xOffset, yZoom, yOffset;
    CGUIXYZoomSelector pad;
    WidgetsTest::CGestures gestures;
};

} // namespace

TEST_F(GraphZoomSelector, DraggingARectangleZoomsAndCentresTheView)
{
    gestures.Press(50, 25);
    gestures.Drag(150, 75);
    const C2DRectangle r = pad.GetSelectorGraphics().GetSelection();
    EXPECT_EQ((std::vector<int>{r.x, r.y, r.cx, r.cy}), (std::vector<int>{50, 25, 100, 50}));
    // Drawn while the button is still down, since the release clears the selection.
    GraphTest::CRecordingSurface s;
    pad.GetSelectorGraphics().Draw(s, nullptr);
    ASSERT_EQ(s.Named("rect").size(), 1u);
    // The selection's corner reaches the surface as a translation.
    EXPECT_EQ(s.Named("translate")[0].values, (std::vector<float>{50, 25}));
    gestures.Release(150, 75);
    // The zoom is the pad's size over the rectangle's: 201 / 100 = 2.01 across and 101 / 50 = 2.02
    // down. The rectangle's middle (100, 50) is the pad's middle, hence both offsets of 0.5.
    EXPECT_FLOAT_EQ(xZoom.GetValue(), 2.01f);
    EXPECT_FLOAT_EQ(yZoom.GetValue(), 2.02f);
    EXPECT_NEAR(xOffset.GetValue(), 0.5f, 1e-5f);
    EXPECT_NEAR(yOffset.GetValue(), 0.5f, 1e-5f);
    // One edit spans the whole gesture.
    EXPECT_EQ(xZoom.begins.count, 1);
    EXPECT_TRUE(xZoom.Balanced() && yOffset.Balanced());
    EXPECT_EQ(pad.GetSelectorGraphics().GetSelection().cx, 0);
}

TEST_F(GraphZoomSelector, RightClickAndOptionClickResetTheView)
{
    gestures.Press(20, 20);
    // No drag comes between, so the release point alone has to complete the rectangle.
    gestures.Release(120, 60);
    // Without a changed zoom the reset checks below would pass on untouched values.
    ASSERT_NE(xZoom.GetValue(), 1.0f);
    gestures.RightPress(5, 5);
    gestures.RightRelease(5, 5);
    EXPECT_EQ(xZoom.GetValue(), 1.0f);
    EXPECT_EQ(yOffset.GetValue(), 0.0f);
    gestures.Press(20, 20);
    gestures.Release(120, 60);
    gestures.Press(5, 5, WidgetsTest::kOption);
    // Checked before the release, because the press itself does the reset and must not start a
    // selection.
    EXPECT_EQ(yZoom.GetValue(), 1.0f);
    EXPECT_EQ(pad.GetSelectorGraphics().GetSelection().cx, 0);
    gestures.Release(5, 5, WidgetsTest::kOption);
    EXPECT_TRUE(xZoom.Balanced() && yZoom.Balanced() && xOffset.Balanced() && yOffset.Balanced());
}

TEST_F(GraphZoomSelector, AClickKeepsTheZoomAndAReleaseOutsideIsClamped)
{
    // A rectangle without width or height gives no zoom to divide out, so the view stays as it
    // was.
    gestures.Press(100, 50);
    gestures.Release(100, 50);
    EXPECT_EQ(xZoom.GetValue(), 1.0f);
    EXPECT_EQ(xOffset.GetValue(), 0.0f);
    gestures.Press(100, 50);
    gestures.Drag(900, -400);
    gestures.Release(900, -400);
    // Clamped to (200, 0): half the width and half the height.
    EXPECT_FLOAT_EQ(xZoom.GetValue(), 2.01f);
    // The drag runs upwards from row 50 to row 0, and still counts as a height of 50: 101 / 50 =
    // 2.02.
    EXPECT_FLOAT_EQ(yZoom.GetValue(), 2.02f);
}

TEST_F(GraphZoomSelector, HoveringWritesThePointerPosition)
{
    // The last column and the top row: y grows upwards, so row 0 is its maximum.
    gestures.Hover(200, 0);
    EXPECT_EQ(x.GetValue(), 1.0f);
    EXPECT_EQ(y.GetValue(), 1.0f);
}

TEST_F(GraphZoomSelector, ATinyPadOnlyEndsTheEdits)
{
    // A single pixel leaves no span to measure positions against (1 - 1 = 0), yet the edits begun
    // by the press must still be ended.
    pad.GetSelectorGraphics().SetSize(C2DSize(1, 1));
    gestures.Press(0, 0);
    gestures.Release(0, 0);
    EXPECT_EQ(xZoom.GetValue(), 1.0f);
    EXPECT_TRUE(xZoom.Balanced());
}
