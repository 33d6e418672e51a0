/*
 * Draws graph drawers onto a real software bitmap and reads single pixels back, so the tests check
 * the colours that come out rather than the calls made. Each test sets up its data, colours and
 * view, then the drawer's size, and only then builds a CPainted, whose constructor takes the
 * bitmap's size from the drawer and does the whole drawing.
 */
#include <gtest/gtest.h>

#include <memory>

#include "framework/datamodel/guiwidgets/CGUICurveViewer.h"
#include "framework/datamodel/guiwidgets/CGUIGrid.h"
#include "framework/datamodel/guiwidgets/CGUIRuler.h"
#include "framework/datamodel/guiwidgets/tests/graphics/GraphTestSupport.h"
#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/IDrawSurface.h"

using namespace GraphTest;
using namespace Morvik::DataModel;
using namespace Morvik::DataModel::GUIWidgets;

namespace {

// A drawer painted once onto a fresh software bitmap of its size.
struct CPainted
{
    CPainted(Morvik::Graphics::I2DGraphics& drawer) : bitmap(drawer.GetSize(), 32)
    {
        // The surface is released as the constructor ends, so the drawing is over before At reads
        // the bitmap.
        std::unique_ptr<Morvik::Graphics::IDrawSurface> surface(bitmap.CreateDrawSurface(0));
        drawer.Draw(*surface, nullptr);
    }
    uint32_t At(int x, int y) const
    {
        // Rows of 32-bit pixels need no padding, so in a bitmap 21 wide (3, 2) is pixel 2 * 21 + 3
        // = 45. The mask drops the top byte; x and y must lie inside the bitmap.
        return reinterpret_cast<const uint32_t*>(bitmap.GetData())[y * bitmap.GetSize().cx + x] & 0xFFFFFFu;
    }
    Morvik::Graphics::CDIBBitmap bitmap;
};

} // namespace

TEST(GraphPixels, ACurveGraphPaintsItsRowAndNothingElse)
{
    // A constant 0.5 between 0 and 1 falls on row 5 of rows 0 to 10.
    CTestCurve curve(0, 1, 0, 1, [](float) { return 0.5f; });
    CGUICurveViewer graph(curve);
    graph.GetCurveGraphics().SetColor(Morvik::Graphics::CColor(255, 0, 0));
    graph.GetCurveGraphics().SetSize(C2DSize(21, 11));
    CPainted painted(graph.GetCurveGraphics());
    for (int x = 0; x < 21; ++x) {
        EXPECT_EQ(painted.At(x, 5), 0xFF0000u) << x;
        EXPECT_EQ(painted.At(x, 2), 0u) << x;
        EXPECT_EQ(painted.At(x, 8), 0u) << x;
    }
}

TEST(GraphPixels, GridLinesAndTheOriginLieOnTheirColumns)
{
    Objects::CParamInfo x(2, 0, 10, 5), y(2, 0, 10, 0);
    CGUIGrid grid(x, y);
    // Ten steps over 101 columns put a line every 10: the default 5 at column 50, 6 at column 60,
    // nothing at 55.
    grid.GetXConfig().SetPositionsCount(11);
    grid.GetGridGraphics().SetYAxisEnabled(false);
    grid.GetGridGraphics().SetColor(Morvik::Graphics::CColor(0, 255, 0));
    grid.GetGridGraphics().SetOriginColor(Morvik::Graphics::CColor(0, 0, 255));
    grid.GetGridGraphics().SetSize(C2DSize(101, 20));
    CPainted painted(grid.GetGridGraphics());
    EXPECT_EQ(painted.At(50, 10), 0x0000FFu);
    EXPECT_EQ(painted.At(60, 10), 0x00FF00u);
    EXPECT_EQ(painted.At(0, 10), 0x00FF00u);
    EXPECT_EQ(painted.At(55, 10), 0u);
}

// A label a billion pixels off the ruler (its default, zoomed far away) stays off it, whichever way the ruler runs:
// a drawing system that cannot place text that far brought it back onto the ruler's first pixels.
TEST(GraphPixels, ARulersLabelFarOffItLeavesItBlank)
{
    for (const int orientation : {0, 1}) {
        Objects::CParamInfo info(2, 0, 10, 0);
        CGUIRuler ruler(info);
        ruler.GetConfig().SetZoom(1.0e9f);
        ruler.GetConfig().SetOffset(orientation == 0 ? 1.0f : 0.0f);
        // The vertical view stays at the range's start, so the default moves to the far end to lie
        // off it.
        if (orientation != 0)
            info.SetDefault(10.0f);
        ruler.GetRulerGraphics().SetOrientation(orientation);
        ruler.GetRulerGraphics().SetColor(Morvik::Graphics::CColor(255, 255, 255));
        ruler.GetRulerGraphics().SetSize(orientation == 0 ? C2DSize(101, 16) : C2DSize(40, 101));
        CPainted painted(ruler.GetRulerGraphics());
        int inked = 0;
        for (int y = 0; y < ruler.GetRulerGraphics().GetSize().cy; ++y)
            for (int x = 0; x < ruler.GetRulerGraphics().GetSize().cx; ++x)
                inked += painted.At(x, y) != 0;
        EXPECT_EQ(0, inked) << orientation;
    }
}
