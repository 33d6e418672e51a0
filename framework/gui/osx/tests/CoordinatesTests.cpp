/*
 * Checks the conversions between framework coordinates, whose y runs down from the top, and
 * Cocoa's, whose y runs up in a plain view. Each test makes views of a known height through the
 * fixture and compares converted points or rectangles with worked values. Flipped views and null
 * views must leave y unflipped.
 */
#include "framework/gui/osx/COSXAutoreleasePool.h"
#include "framework/gui/osx/OSXCoordinates.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include <gtest/gtest.h>

#include <vector>

using namespace Morvik;
using namespace Morvik::GUI;
using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

namespace {

// The four values of a rectangle, for comparisons.
std::vector<int32_t> Values(const Core::C2DRectangle& r)
{
    // A plain vector, so that a failed comparison prints the four numbers.
    return {r.x, r.y, r.cx, r.cy};
}

// A plain and a flipped view of the given height, released at the end.
class CoordinatesTest : public ::testing::Test
{
protected:
    id MakeView(float height, bool flipped)
    {
        const Class cls = flipped ? GetFlippedViewClass(KitClass("NSView")) : KitClass("NSView");
        const id view = objc_msgSend<id>(
            objc_msgSendClass<id>(cls, Selector("alloc")), Selector("initWithFrame:"), NSRect{{0, 0}, {50, height}});
        // The list keeps the reference that alloc gave, and TearDown releases it while the pool
        // still exists.
        m_views.push_back(view);
        return view;
    }
    void TearDown() override
    {
        for (id view : m_views)
            objc_msgSend(view, Selector("release"));
    }
    COSXAutoreleasePool m_pool;
    std::vector<id> m_views;
};

// The flip uses height - 1, which would give row -1 for a height of 0; the result must stay at 0.
TEST_F(CoordinatesTest, HeightsOfZeroAndOneFlipToTheSameRow)
{
    for (float height : {0.0f, 1.0f}) {
        const NSPoint p = FrameworkPointToNSInView(MakeView(height, false), Core::C2DPoint(5, 0));
        EXPECT_EQ(p.x, 5);
        EXPECT_EQ(p.y, 0);
    }
}

// Row 10 of 100 becomes 100 - 1 - 10 = 89. On the way back the fraction is dropped after the flip:
// 99 - 89.7 = 9.3 gives 9, where dropping it first would give 10. Without a view, -1.5 becomes -1,
// towards zero.
TEST_F(CoordinatesTest, PointsFlipWithTheHeightMinusOne)
{
    const id view = MakeView(100, false);
    EXPECT_EQ(FrameworkPointToNSInView(view, Core::C2DPoint(3, 10)).y, 89);
    EXPECT_EQ(NSPointToViewPoint(view, NSPoint{3.9f, 89.7f}), Core::C2DPoint(3, 9));
    const id flipped = MakeView(100, true);
    EXPECT_EQ(FrameworkPointToNSInView(flipped, Core::C2DPoint(3, 10)).y, 10);
    EXPECT_EQ(NSPointToViewPoint(flipped, NSPoint{3.9f, 89.7f}), Core::C2DPoint(3, 89));
    EXPECT_EQ(NSPointToViewPoint(nullptr, NSPoint{-1.5f, 2.5f}), Core::C2DPoint(-1, 2));
}

// The Cocoa origin is the lower edge: 200 - 20 - 40 = 140, and back 200 - 140 - 40 = 20.
TEST_F(CoordinatesTest, RectanglesFlipByTheirBottomRow)
{
    const id container = MakeView(200, false);
    const NSRect r = FrameworkRectToNSInContainer(container, Core::C2DRectangle(10, 20, 30, 40));
    EXPECT_EQ(r.origin.x, 10);
    EXPECT_EQ(r.origin.y, 140);
    EXPECT_EQ(r.size.width, 30);
    EXPECT_EQ(r.size.height, 40);
    EXPECT_EQ(Values(NSRectToFrameworkRect(50, 200, r)), Values(Core::C2DRectangle(10, 20, 30, 40)));
    const NSRect same = FrameworkRectToNSInView(nullptr, Core::C2DRectangle(10, 20, 30, 40));
    EXPECT_EQ(same.origin.y, 20);
}

// Origins drop their fraction (1.7 gives 1), while sizes round (10.6 gives 11, 4.4 gives 4).
TEST_F(CoordinatesTest, FlippedViewRectanglesKeepTheirOriginAndRoundTheirSize)
{
    const id flipped = MakeView(100, true);
    EXPECT_EQ(Values(NSRectToViewRect(flipped, NSRect{{1.7f, 2.2f}, {10.6f, 4.4f}})),
        Values(Core::C2DRectangle(1, 2, 11, 4)));
}

// Rectangles flip without the minus one that points need; with it, this result would be 499.
TEST_F(CoordinatesTest, ScreenFramesFlipLikeAnyContainer)
{
    // A screen 900 high: framework y 100 with height 300 is Cocoa y 500.
    const id screen = MakeView(900, false);
    EXPECT_EQ(FrameworkRectToNSInContainer(screen, Core::C2DRectangle(0, 100, 10, 300)).origin.y, 500);
}

} // namespace
