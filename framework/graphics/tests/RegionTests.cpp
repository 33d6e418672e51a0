/*
 * Exercises a region built from rectangles through union, intersection, offset and cloning.
 * Results are read back as bounds, and since bounds alone cannot show gaps or notches, some tests
 * also intersect with a probe rectangle placed where the region should have nothing.
 */
#include <memory>

#include "framework/graphics/CSimple2DRegion.h"
#include "framework/graphics/tests/GraphicsTestSupport.h"

namespace {

using namespace GraphicsTest;
using Morvik::Graphics::CSimple2DRegion;
using Morvik::Graphics::ISimple2DRegion;

TEST(Region, EmptyRegionTakesTheBoundsOfAUnion)
{
    CSimple2DRegion region(C2DRectangle(0, 0, 0, 0));
    EXPECT_TRUE(region.IsEmpty());
    // The empty rectangle at the origin must not count: the bounds stay at (10, 20) instead of
    // stretching to 0, 0, 40, 60.
    region.Union(C2DRectangle(10, 20, 30, 40));
    EXPECT_FALSE(region.IsEmpty());
    EXPECT_EQ(C2DRectangle(10, 20, 30, 40), region.GetBounds());
}

TEST(Region, UnionOfDisjointRectanglesSpansBoth)
{
    CSimple2DRegion region(C2DRectangle(0, 0, 10, 10));
    region.Union(C2DRectangle(20, 0, 10, 10));
    EXPECT_EQ(C2DRectangle(0, 0, 30, 10), region.GetBounds());
    // The gap between them is not part of the region.
    EXPECT_TRUE(region.GetIntersectionBounds(C2DRectangle(12, 0, 5, 10)).cx == 0
        || region.GetIntersectionBounds(C2DRectangle(12, 0, 5, 10)).cy == 0);
}

TEST(Region, IntersectWithoutOverlapLeavesItEmpty)
{
    CSimple2DRegion region(C2DRectangle(0, 0, 10, 10));
    region.Intersect(C2DRectangle(50, 50, 5, 5));
    EXPECT_TRUE(region.IsEmpty());
}

TEST(Region, IntersectionBoundsLeaveTheRegionAlone)
{
    CSimple2DRegion region(C2DRectangle(0, 0, 10, 10));
    EXPECT_EQ(C2DRectangle(5, 5, 5, 5), region.GetIntersectionBounds(C2DRectangle(5, 5, 100, 100)));
    EXPECT_EQ(C2DRectangle(0, 0, 10, 10), region.GetBounds());
}

TEST(Region, OffsetMovesTheBounds)
{
    CSimple2DRegion region(C2DRectangle(10, 10, 5, 5));
    region.Offset(C2DPoint(-3, 4));
    EXPECT_EQ(C2DRectangle(7, 14, 5, 5), region.GetBounds());
}

TEST(Region, CloneIsIndependent)
{
    CSimple2DRegion region(C2DRectangle(0, 0, 10, 10));
    std::unique_ptr<ISimple2DRegion> clone(region.Clone());
    clone->Offset(C2DPoint(5, 5));
    // The clone now covers 5..15 on both axes, and cutting it to 0..8 leaves 5..8, a 3 by 3
    // square.
    clone->Intersect(C2DRectangle(0, 0, 8, 8));
    EXPECT_EQ(C2DRectangle(5, 5, 3, 3), clone->GetBounds());
    EXPECT_EQ(C2DRectangle(0, 0, 10, 10), region.GetBounds());
}

TEST(Region, OverlappingUnionsStayExact)
{
    CSimple2DRegion region(C2DRectangle(0, 0, 10, 10));
    region.Union(C2DRectangle(5, 5, 10, 10));
    // This square is already covered, so adding it again must change nothing.
    region.Union(C2DRectangle(0, 0, 10, 10));
    // An L-shaped cut: the corner (10..15, 0..5) is outside.
    EXPECT_EQ(C2DRectangle(0, 0, 15, 15), region.GetBounds());
    std::unique_ptr<ISimple2DRegion> corner(region.Clone());
    corner->Intersect(C2DRectangle(10, 0, 5, 5));
    EXPECT_TRUE(corner->IsEmpty());
    // The probe spans x 5..25 and y 5..10, but the region ends at x 15, hence a width of 10.
    EXPECT_EQ(C2DRectangle(5, 5, 10, 5), region.GetIntersectionBounds(C2DRectangle(5, 5, 20, 5)));
}

} // namespace
