/*
 * Exercises the headless QuickDraw and compares recorded calls, rectangles and return values with
 * fixed numbers. Tests that draw use a fixture that makes a new port current, while those on
 * rectangles, regions, angles and the desktop do without one. The library keeps global state, so
 * whatever a test switches has to be put back, by the fixture or by the test itself. Rect literals
 * run top, left, bottom, right and Point literals v, h, whereas MoveTo and LineTo take h first.
 */
#include "platform/carbon/Memory.h"
#include "platform/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

// Takes references so that a temporary Rect can be compared, which EqualRect's pointers do not
// allow directly.
bool Same(const Rect& a, const Rect& b)
{
    return EqualRect(&a, &b);
}

// A fresh current port; the previous one comes back afterwards.
class QuickDrawPort : public ::testing::Test
{
protected:
    void SetUp() override
    {
        GetPort(&m_saved);
        // 100 high and 200 wide.
        m_port = QDNewPort(Rect{0, 0, 100, 200});
        SetPort(m_port);
    }
    void TearDown() override
    {
        QDDisposePort(m_port);
        SetPort(m_saved);
        // Reset here rather than in the tests, because TearDown also runs after a failed ASSERT
        // has ended one early.
        QDSetAllocationFails(false);
        QDSetMouseScript({});
    }
    CGrafPtr m_port = nullptr;

private:
    GrafPtr m_saved = nullptr;
};

TEST_F(QuickDrawPort, DrawingCallsAreRecordedWithTheirColours)
{
    const RGBColor red{0xFFFF, 0, 0}, grey{0x8000, 0x8000, 0x8000};
    RGBForeColor(&red);
    RGBBackColor(&grey);
    MoveTo(10, 20);
    LineTo(30, 40);
    const Rect r{1, 2, 3, 4};
    PaintRect(&r);
    EraseRect(&r);
    FrameOval(&r);
    MoveTo(5, 50);
    // The literal is split because a, b and c are hex digits and would otherwise be read as part
    // of the \x03 length byte.
    DrawString(reinterpret_cast<const unsigned char*>("\x03"
                                                      "abc"));

    // Five calls, since the two MoveTo calls only move the pen.
    ASSERT_EQ(5u, m_port->calls.size());
    EXPECT_EQ("line", m_port->calls[0].op);
    EXPECT_TRUE(Same(Rect{20, 10, 40, 30}, m_port->calls[0].rect));
    EXPECT_EQ(0xFFFF, m_port->calls[0].colour.red);
    EXPECT_EQ("paint", m_port->calls[1].op);
    EXPECT_EQ("erase", m_port->calls[2].op);
    EXPECT_EQ(0x8000, m_port->calls[2].colour.green); // erases in the back colour
    EXPECT_EQ("frameOval", m_port->calls[3].op);
    EXPECT_EQ("text", m_port->calls[4].op);
    EXPECT_EQ("abc", m_port->calls[4].text);
    // Starts at h 5 and is 3 times 6 pixels wide, so it ends at 23; top and bottom are both the
    // baseline.
    EXPECT_TRUE(Same(Rect{50, 5, 50, 23}, m_port->calls[4].rect));
    EXPECT_EQ(23, m_port->pen.h); // the pen moved past the text

    // Without a current port nothing is recorded and nothing crashes.
    SetPort(nullptr);
    // m_port is still alive though no longer current, so its list can show that nothing was added.
    PaintRect(&r);
    LineTo(1, 1);
    DrawText("x", 0, 1);
    EXPECT_EQ(5u, m_port->calls.size());
}

TEST_F(QuickDrawPort, TextIsSixPixelsACharacterAndSevenInBold)
{
    EXPECT_EQ(30, TextWidth("hello", 0, 5));
    EXPECT_EQ(0, TextWidth("hello", 0, 0));
    EXPECT_EQ(0, TextWidth("hello", 0, -3));
    TextFace(1);
    // Bold makes it 5 times 7. No split is needed in this literal, as h is not a hex digit.
    EXPECT_EQ(35, StringWidth(reinterpret_cast<const unsigned char*>("\x05hello")));
    EXPECT_EQ(0, StringWidth(nullptr));
    // Starts at index 1 and takes three characters.
    DrawText("hello", 1, 3);
    ASSERT_EQ(1u, m_port->calls.size());
    EXPECT_EQ("ell", m_port->calls[0].text);
    DrawText("hello", 0, 0);
    DrawText(nullptr, 0, 3);
    EXPECT_EQ(1u, m_port->calls.size());
}

TEST(QuickDrawRects, IntersectionUnionAndPointTests)
{
    struct Case
    {
        Rect a, b;
        bool meets;
        Rect section;
    };
    const Case cases[] = {
        {{0, 0, 10, 10}, {5, 5, 20, 20}, true, {5, 5, 10, 10}},
        {{0, 0, 10, 10}, {10, 0, 20, 10}, false, {0, 0, 0, 0}}, // touching edges do not meet
        {{0, 0, 10, 10}, {2, 2, 4, 4}, true, {2, 2, 4, 4}},
        {{0, 0, 0, 10}, {0, 0, 10, 10}, false, {0, 0, 0, 0}}, // an empty rectangle meets nothing
    };
    for (const Case& c : cases) {
        // Starts with odd values so that a miss is seen to write zeros, not to leave out alone.
        Rect out{9, 9, 9, 9};
        EXPECT_EQ(c.meets, bool(SectRect(&c.a, &c.b, &out)));
        EXPECT_TRUE(Same(c.section, out));
    }
    Rect u;
    const Rect a{0, 0, 10, 10}, b{5, -5, 20, 8};
    UnionRect(&a, &b, &u);
    EXPECT_TRUE(Same(Rect{0, -5, 20, 10}, u));
    EXPECT_TRUE(PtInRect(Point{0, 0}, &a));
    EXPECT_FALSE(PtInRect(Point{10, 5}, &a)); // bottom and right edges lie outside
    Rect r;
    SetRect(&r, 1, 2, 3, 4);
    EXPECT_TRUE(Same(Rect{2, 1, 4, 3}, r));
    // Traced as top, left, bottom, right: (2, 1, 4, 3) grows by one on each side to (1, 0, 5, 4),
    // then moves 20 down and 10 right to (21, 10, 25, 14).
    InsetRect(&r, -1, -1);
    OffsetRect(&r, 10, 20);
    EXPECT_TRUE(Same(Rect{21, 10, 25, 14}, r));
}

TEST(QuickDrawRegions, DifferencesCoverExactlyWhatIsLeft)
{
    RgnHandle a = NewRgn(), b = NewRgn(), out = NewRgn();
    ASSERT_TRUE(a && b && out);
    const Rect whole{0, 0, 100, 100}, hole{40, 40, 60, 60};
    RectRgn(a, &whole);
    RectRgn(b, &hole);
    DiffRgn(a, b, out);
    // No piece may meet the hole, and the areas must add up to 9600: a piece counted twice would
    // raise the sum and a gap would lower it.
    int area = 0;
    for (const Rect& r : (*out)->rects) {
        Rect s;
        EXPECT_FALSE(SectRect(&r, &hole, &s));
        area += (r.bottom - r.top) * (r.right - r.left);
    }
    EXPECT_EQ(100 * 100 - 20 * 20, area);
    Rect bounds;
    GetRegionBounds(out, &bounds);
    // The hole lies inside, so the strips around it still reach all four outer edges.
    EXPECT_TRUE(Same(whole, bounds));

    // An empty rectangle gives an empty region; a region minus itself is empty.
    const Rect empty{5, 5, 5, 9};
    RectRgn(b, &empty);
    EXPECT_TRUE((*b)->rects.empty());
    // The same handle serves as both operands, so its one rectangle is cut by itself.
    DiffRgn(a, a, out);
    EXPECT_TRUE((*out)->rects.empty());
    GetRegionBounds(out, &bounds);
    EXPECT_TRUE(Same(Rect{0, 0, 0, 0}, bounds));
    for (RgnHandle h : {a, b, out})
        DisposeRgn(h);

    QDSetAllocationFails(true);
    EXPECT_EQ(nullptr, NewRgn());
    EXPECT_EQ(nullptr, NewPixPat());
    // This test has no fixture to reset the switch, and leaving it on would make NewRgn fail in
    // later tests.
    QDSetAllocationFails(false);
}

TEST_F(QuickDrawPort, ScrollingPutsTheUncoveredStripInTheUpdateRegion)
{
    RgnHandle update = NewRgn();
    const Rect r{0, 0, 50, 100};
    ScrollRect(&r, 0, -10, update);
    Rect bounds;
    GetRegionBounds(update, &bounds);
    // Moving 50 rows up by 10 leaves rows 40 to 50 uncovered at the bottom.
    EXPECT_TRUE(Same(Rect{40, 0, 50, 100}, bounds));
    // Scrolled further than its size: all of it is uncovered.
    ScrollRect(&r, 300, 0, update);
    GetRegionBounds(update, &bounds);
    EXPECT_TRUE(Same(r, bounds));
    ASSERT_EQ(2u, m_port->calls.size());
    // The recorded text is dh, then dv.
    EXPECT_EQ("0,-10", m_port->calls[0].text);
    DisposeRgn(update);
}

TEST_F(QuickDrawPort, OriginMovesLocalCoordinatesAgainstGlobalOnes)
{
    SetOrigin(10, 20);
    Rect bounds;
    GetPortBounds(m_port, &bounds);
    EXPECT_TRUE(Same(Rect{20, 10, 120, 210}, bounds));
    Point pt{25, 15};
    // The new origin made the offset h -10, v -20, so v 25 and h 15 both become 5.
    LocalToGlobal(&pt);
    EXPECT_EQ(5, pt.v);
    EXPECT_EQ(5, pt.h);
    GlobalToLocal(&pt);
    EXPECT_EQ(25, pt.v);
    EXPECT_EQ(15, pt.h);
    EXPECT_EQ(-50, InvalWindowRect(nullptr, &bounds));
    EXPECT_EQ(0, InvalWindowRect(GetWindowFromPort(m_port), &bounds));
    // The null window was refused before anything was stored, so only the second call counts.
    EXPECT_EQ(1u, m_port->invalidated.size());
}

TEST(QuickDrawAngles, PointsAroundACentreGiveCompassDegrees)
{
    const Rect r{0, 0, 100, 100}; // centre (50, 50)
    struct Case
    {
        Point pt;
        int16_t degrees;
    };
    // Points are v, h, so {0, 100} is the top right corner, at 45 degrees. The last case is the
    // centre itself, which has no direction and gives 0.
    const Case cases[]
        = {{{0, 50}, 0}, {{50, 100}, 90}, {{100, 50}, 180}, {{50, 0}, 270}, {{0, 100}, 45}, {{50, 50}, 0}};
    for (const Case& c : cases) {
        // PtToAngle gives 0 to 359, so -1 would show that it wrote nothing.
        int16_t angle = -1;
        PtToAngle(&r, c.pt, &angle);
        EXPECT_EQ(c.degrees, angle) << c.pt.v << "," << c.pt.h;
    }
}

TEST_F(QuickDrawPort, PolygonsCollectPenMovesInsteadOfDrawing)
{
    PolyHandle poly = OpenPoly();
    ASSERT_NE(nullptr, poly);
    MoveTo(10, 10);
    LineTo(50, 10);
    LineTo(30, 40);
    ClosePoly();
    EXPECT_TRUE(m_port->calls.empty());
    Pattern black;
    FillPoly(poly, GetQDGlobalsBlack(&black));
    ASSERT_EQ(1u, m_port->calls.size());
    EXPECT_EQ("poly", m_port->calls[0].op);
    // The corners span v 10 to 40 and h 10 to 50.
    EXPECT_TRUE(Same(Rect{10, 10, 40, 50}, m_port->calls[0].rect));
    KillPoly(poly);
    LineTo(0, 0); // drawn again once the polygon is closed
    EXPECT_EQ("line", m_port->calls.back().op);
}

// A second OpenPoly while one is open leaves the first to its owner, who still kills it.
TEST_F(QuickDrawPort, OpeningAPolygonWhileOneIsOpenLeavesTheFirstToItsOwner)
{
    PolyHandle first = OpenPoly();
    MoveTo(1, 1);
    PolyHandle second = OpenPoly();
    // Goes to the second polygon, as the first stopped collecting when the second was opened. Each
    // therefore ends with one point.
    LineTo(5, 5);
    ClosePoly();
    ASSERT_TRUE(first && second);
    EXPECT_NE(first, second); // the first is still alive, so the second is another
    EXPECT_EQ(1u, (*first)->points.size());
    EXPECT_EQ(1u, (*second)->points.size());
    KillPoly(first);
    KillPoly(second);
}

TEST_F(QuickDrawPort, PixelPatternsAreCountedAndCopied)
{
    // Compared against a starting count, so patterns left alive elsewhere do not matter.
    const int before = QDLivePixPatCount();
    PixPatHandle resource = GetPixPat(128);
    PixPatHandle plain = NewPixPat();
    EXPECT_EQ(before + 2, QDLivePixPatCount());
    // The id 128 passes by value from resource to the port and from there into plain, replacing
    // its 0.
    BackPixPat(resource);
    GetPortBackPixPat(m_port, plain);
    EXPECT_EQ(128, (*plain)->resourceID);
    Pattern white;
    BackPat(GetQDGlobalsWhite(&white));
    EXPECT_EQ(0, m_port->backPattern.resourceID);
    DisposePixPat(resource);
    DisposePixPat(plain);
    // Null must not lower the count.
    DisposePixPat(nullptr);
    EXPECT_EQ(before, QDLivePixPatCount());
}

TEST_F(QuickDrawPort, TheMouseWalksItsScriptAndThenTheButtonGoesUp)
{
    EXPECT_FALSE(Button());
    // Two positions: the first read leaves one unread, so the button stays down, and the second
    // read uses up the script.
    QDSetMouseScript({{10, 10}, {20, 30}});
    EXPECT_TRUE(Button());
    Point pt;
    GetMouse(&pt);
    EXPECT_EQ(10, pt.h);
    // A single poll after a read does not use up a position, so the next GetMouse still gets the
    // second one.
    EXPECT_TRUE(StillDown());
    GetMouse(&pt);
    EXPECT_EQ(30, pt.h);
    EXPECT_FALSE(StillDown());
    GetMouse(&pt); // stays at the last position
    EXPECT_EQ(30, pt.h);

    // A loop that only polls still ends.
    QDSetMouseScript({{1, 1}, {2, 2}, {3, 3}});
    int polls = 0;
    // Three positions give three true polls and then false, so polls ends at 3. The limit of 10
    // keeps a broken script from hanging the test.
    while (StillDown() && polls < 10)
        ++polls;
    EXPECT_LT(polls, 10);
}

TEST_F(QuickDrawPort, PicturesAndIconsNeedTheirData)
{
    const Rect r{0, 0, 32, 32};
    Handle picture = NewHandle(3);
    // No terminator is stored: the recorded text must take its length of 3 from the handle.
    std::copy_n("pic", 3, *picture);
    DrawPicture(picture, &r);
    DrawPicture(nullptr, &r);
    EXPECT_EQ(-50, PlotIcon(&r, nullptr));
    EXPECT_EQ(0, PlotIcon(&r, picture));
    // One picture and one icon; the calls with null data leave no record.
    ASSERT_EQ(2u, m_port->calls.size());
    EXPECT_EQ("pic", m_port->calls[0].text);
    EXPECT_EQ("icon", m_port->calls[1].op);
    DisposeHandle(picture);
}

TEST(QuickDrawDesktop, TheScreenBoundsAreTheGreyRegionAndTheOneDevice)
{
    // Differs from the initial bounds, so stale values in either the region or the device would
    // show.
    const Rect screen{0, 0, 600, 800};
    QDSetScreenBounds(screen);
    Rect bounds;
    GetRegionBounds(GetGrayRgn(), &bounds);
    EXPECT_TRUE(Same(screen, bounds));
    GDHandle device = GetDeviceList();
    ASSERT_NE(nullptr, device);
    EXPECT_TRUE(Same(screen, (*device)->bounds));
    EXPECT_EQ(nullptr, GetNextDevice(device));
    // Puts the initial bounds back for later tests, as there is no fixture here to do it.
    QDSetScreenBounds(Rect{0, 0, 768, 1024});
}

} // namespace
