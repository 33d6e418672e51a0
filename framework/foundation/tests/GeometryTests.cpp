/*
 * Integer points, sizes and rectangles are checked with tables of cases. A rectangle is an origin
 * and an extent, and covers x up to but not including x + cx, and likewise for y. SRect is a plain
 * aggregate so that rows can be written in braces; Make turns it into a rectangle and ExpectRect
 * compares a result with it. Rows near INT_MAX cover edges that do not fit an int.
 */
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "framework/foundation/core/C2DRectangle.h"

using Morvik::Core::C2DPoint;
using Morvik::Core::C2DRectangle;
using Morvik::Core::C2DSize;

namespace {

struct SRect
{
    int x, y, cx, cy;
};

// Compares field by field, so a failure shows which field is off as well as which case.
void ExpectRect(const C2DRectangle& r, const SRect& e, const char* what)
{
    EXPECT_EQ(r.x, e.x) << what;
    EXPECT_EQ(r.y, e.y) << what;
    EXPECT_EQ(r.cx, e.cx) << what;
    EXPECT_EQ(r.cy, e.cy) << what;
}

C2DRectangle Make(const SRect& r)
{
    return C2DRectangle(r.x, r.y, r.cx, r.cy);
}

} // namespace

TEST(Geometry, PointAndSizeBasics)
{
    C2DPoint p(3, -4);
    p.Negate();
    EXPECT_EQ(p, C2DPoint(-3, 4));
    p += C2DPoint(1, 1);
    EXPECT_EQ(p, C2DPoint(-2, 5));
    EXPECT_NE(p, C2DPoint(-2, 6));
    p.Set(7, 8);
    EXPECT_EQ(p, C2DPoint(7, 8));

    C2DSize s(10, 20);
    EXPECT_EQ(s, C2DSize(10, 20));
    EXPECT_NE(s, C2DSize(10, 21));
    EXPECT_NE(s, C2DSize(11, 20));
    s.Set(1, 2);
    EXPECT_EQ(s, C2DSize(1, 2));
}

TEST(Geometry, ContainmentIsHalfOpen)
{
    struct SCase
    {
        C2DPoint point;
        SRect rect;
        bool inside;
    };
    // From 0 with extent 10, position 9 is inside and 10 is not. A zero or negative extent holds
    // no point. In the last row the right edge would be INT_MAX + 5, yet the point lies only 4
    // from the origin and counts as inside.
    const SCase cases[] = {
        {{5, 5}, {0, 0, 10, 10}, true}, {{0, 0}, {0, 0, 10, 10}, true}, {{9, 9}, {0, 0, 10, 10}, true},
        {{10, 5}, {0, 0, 10, 10}, false}, {{5, 10}, {0, 0, 10, 10}, false}, {{-1, 5}, {0, 0, 10, 10}, false},
        {{0, 0}, {0, 0, 0, 10}, false}, {{0, 0}, {0, 0, 10, -3}, false},
        {{INT_MAX - 1, 0}, {INT_MAX - 5, 0, 10, 1}, true}, // edge past the range
    };
    for (const SCase& c : cases)
        EXPECT_EQ(c.point.IsInside(Make(c.rect)), c.inside) << c.point.x << "," << c.point.y;
}

TEST(Geometry, ConstructorsOffsetAndNormalize)
{
    // Two points are both taken as covered corners, so the extent is their difference plus one: 0
    // to 9 gives 10, and a point paired with itself gives 1.
    ExpectRect(C2DRectangle(C2DPoint(2, 3), C2DPoint(2, 3)), {2, 3, 1, 1}, "corner single pixel");
    ExpectRect(C2DRectangle(C2DPoint(0, 0), C2DPoint(9, 9)), {0, 0, 10, 10}, "corner form");
    ExpectRect(C2DRectangle(C2DPoint(1, 2), C2DSize(3, 4)), {1, 2, 3, 4}, "origin and size");
    // A negative extent moves the origin back and turns positive: x is 10 - 4 = 6 and y is 10 - 6
    // = 4.
    ExpectRect(C2DRectangle(10, 10, -4, -6).Normalize(), {6, 4, 4, 6}, "normalize");
    ExpectRect(C2DRectangle(1, 1, 4, 6).Normalize(), {1, 1, 4, 6}, "normalize positive");
    ExpectRect(C2DRectangle(1, 1, 4, 6).Offset(C2DPoint(-2, 3)), {-1, 4, 4, 6}, "offset");
}

TEST(Geometry, IntersectionClampsToEmpty)
{
    struct SCase
    {
        SRect a, b, expected;
    };
    // Per axis the origin is the greater of the two, and the extent runs to the nearer end, but
    // not below 0. In the second row 10 - 20 becomes 0. The axes are clamped separately, so
    // touching rectangles keep a height of 5. In the last row the shared run ends at INT_MAX + 5
    // and is still 7 wide.
    const SCase cases[] = {
        {{0, 0, 10, 10}, {5, 5, 10, 10}, {5, 5, 5, 5}},
        {{0, 0, 10, 10}, {20, 20, 5, 5}, {20, 20, 0, 0}},
        {{0, 0, 10, 10}, {2, 3, 4, 5}, {2, 3, 4, 5}},
        {{0, 0, 10, 10}, {10, 0, 5, 5}, {10, 0, 0, 5}}, // touching edges share nothing
        {{INT_MAX - 5, 0, 10, 10}, {INT_MAX - 2, 0, 10, 10}, {INT_MAX - 2, 0, 7, 10}},
    };
    for (const SCase& c : cases) {
        ExpectRect(Make(c.a).Intersection(Make(c.b)), c.expected, "a with b");
        ExpectRect(Make(c.b).Intersection(Make(c.a)), c.expected, "b with a");
    }
}

TEST(Geometry, SubtractCutsOnlyWhenTheRestIsOneRectangle)
{
    struct SCase
    {
        const char* name;
        SRect cut, expected;
    };
    const SRect base = {0, 0, 10, 10};
    // A cut counts when it spans one axis fully and reaches an edge on the other. A middle band
    // would leave two pieces and a corner an L shape, so the base stays whole. An equal rectangle
    // is cut as from the top: y moves to 10 and the height becomes 0.
    const SCase cases[] = {
        {"top band", {0, 0, 10, 4}, {0, 4, 10, 6}},
        {"bottom band", {0, 6, 10, 10}, {0, 0, 10, 6}},
        {"left band", {0, 0, 3, 10}, {3, 0, 7, 10}},
        {"right band", {7, -5, 20, 20}, {0, 0, 7, 10}},
        {"inner square", {4, 4, 2, 2}, {0, 0, 10, 10}},
        {"inner horizontal band", {0, 3, 10, 2}, {0, 0, 10, 10}},
        {"inner vertical band", {3, 0, 2, 10}, {0, 0, 10, 10}},
        {"equal", {0, 0, 10, 10}, {0, 10, 10, 0}},
        {"above, not touching", {0, -5, 10, 5}, {0, 0, 10, 10}},
        {"below, not touching", {0, 10, 10, 5}, {0, 0, 10, 10}},
        {"corner", {5, 5, 10, 10}, {0, 0, 10, 10}},
    };
    for (const SCase& c : cases)
        ExpectRect(Make(base).Subtract(Make(c.cut)), c.expected, c.name);
}
