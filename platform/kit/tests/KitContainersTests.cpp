#include "KitTestSupport.h"

namespace {

using namespace KitTest;

class KitContainers : public KitWindowTest
{
protected:
    id Tab(id tabs, const char* label, id view)
    {
        const id item = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSTabViewItem"), Selector("alloc")),
            Selector("initWithIdentifier:"), static_cast<id>(nil));
        SendText(item, "setLabel:", label);
        objc_msgSend(item, Selector("setView:"), view);
        objc_msgSend(tabs, Selector("addTabViewItem:"), item);
        objc_msgSend(item, Selector("release"));
        return item;
    }

    // The selected tab's face: the first and last columns of the tab strip (two rows into it, content y 12) in
    // the selected colour; -1 when none.
    std::pair<int32_t, int32_t> SelectedTabColumns()
    {
        Desktop().Display();
        std::pair<int32_t, int32_t> columns{-1, -1};
        for (int32_t x = 0; x < 400; ++x)
            if (Desktop().GetPixel(D::Point{x, 12}) == Colour::kDefaultFace) {
                columns.first = columns.first < 0 ? x : columns.first;
                columns.second = x;
            }
        return columns;
    }

    // The document view's top-left corner in window content pixels, as "x,y".
    std::string DocumentCorner(id document)
    {
        const D::Point p = DesktopViewOf(document)->ToWindow(D::Point{});
        return std::to_string(p.x) + "," + std::to_string(p.y);
    }
};

TEST_F(KitContainers, AClickOnATabShowsItsPage)
{
    const id tabs = Add("NSTabView", NSMakeRect(10, 10, 380, 280));
    const id first = NewKitView("NSView", NSMakeRect(5, 5, 370, 240));
    const id second = NewKitView("NSView", NSMakeRect(5, 5, 370, 240));
    const id skin = Tab(tabs, "Skin", first);
    const id midi = Tab(tabs, "MIDI Input", second);
    EXPECT_EQ(SelectedTabColumns().first, -1);
    objc_msgSend(tabs, Selector("selectTabViewItem:"), skin);
    EXPECT_TRUE(Snapshot(Desktop(), "tabs"));
    // Only the selected tab has the selected face. The tabs are centred over the view (content x 200): the
    // first one ends left of the middle, the second one starts where the first ends.
    const std::pair<int32_t, int32_t> skinFace = SelectedTabColumns();
    ASSERT_GE(skinFace.first, 0);
    EXPECT_LT(skinFace.second, 200);
    D::Desktop::Get().Click(Screen(200 + 30, 20));
    EXPECT_EQ(objc_msgSend<id>(tabs, Selector("selectedTabViewItem")), midi);
    const std::pair<int32_t, int32_t> midiFace = SelectedTabColumns();
    EXPECT_EQ(midiFace.first, skinFace.second + 2);
    EXPECT_GT(midiFace.second, 200);
    EXPECT_NEAR((skinFace.first - 1 + midiFace.second + 1) / 2.0, 200, 1);
    // Pages lie in the content area 5 in from the sides, 24 below the top, flipped: a page at (5, 5) has its
    // top-left corner at (5 + 5, 24 + 5) of the tab view.
    const id content = objc_msgSend<id>(second, Selector("superview"));
    EXPECT_EQ(objc_msgSend<id>(content, Selector("superview")), tabs);
    EXPECT_EQ(objc_msgSend<id>(first, Selector("superview")), nil);
    EXPECT_EQ(DesktopViewOf(second)->ToWindow(D::Point{}).x, 10 + 10);
    EXPECT_EQ(DesktopViewOf(second)->ToWindow(D::Point{}).y, 10 + 29);
    D::Desktop::Get().Click(Screen(200 - 30, 20));
    EXPECT_EQ(objc_msgSend<id>(tabs, Selector("selectedTabViewItem")), skin);
    // A click on the pane switches nothing.
    D::Desktop::Get().Click(Screen(200 + 30, 200));
    EXPECT_EQ(objc_msgSend<id>(tabs, Selector("selectedTabViewItem")), skin);
    objc_msgSend(first, Selector("release"));
    objc_msgSend(second, Selector("release"));
}

TEST_F(KitContainers, TheWheelAndTheScrollerScrollTheDocument)
{
    const id scroll = Add("NSScrollView", NSMakeRect(10, 10, 200, 100));
    objc_msgSend(scroll, Selector("setHasVerticalScroller:"), static_cast<BOOL>(YES));
    objc_msgSend(scroll, Selector("setAutohidesScrollers:"), static_cast<BOOL>(YES));
    const id document = NewKitView("NSView", NSMakeRect(0, 0, 150, 400));
    objc_msgSend(scroll, Selector("setDocumentView:"), document);
    objc_msgSend(document, Selector("release"));
    // The scroll view's top-left corner is at content (10, 190); the document starts there.
    EXPECT_EQ(DocumentCorner(document), "10,190");
    D::Desktop::Get().MouseMove(Screen(50, 220));
    D::Desktop::Get().Wheel(-2);
    EXPECT_EQ(DocumentCorner(document), "10,158");
    D::Desktop::Get().Wheel(5);
    EXPECT_EQ(DocumentCorner(document), "10,190");
    // The knob (a quarter of the 100-pixel track) dragged down to the end shows the document's end.
    D::Desktop::Get().MouseMove(Screen(203, 200));
    D::Desktop::Get().MouseDown(0);
    D::Desktop::Get().MouseMove(Screen(203, 300));
    D::Desktop::Get().MouseUp(0);
    EXPECT_EQ(DocumentCorner(document), "10,-110");
    EXPECT_TRUE(Snapshot(Desktop(), "scroll"));
    // The knob (25 high, 2 in from the track's sides) sits at the track's bottom (content rows 265..289).
    const D::Rect knobColumn{10 + 188, 190, 10, 100};
    EXPECT_EQ(CountPixels(Desktop(), knobColumn, Colour::kKnob), 10 * 25);
    EXPECT_EQ(CountPixels(Desktop(), D::Rect{10 + 188, 190 + 75, 10, 25}, Colour::kKnob), 10 * 25);
    // A click in the track above the knob pages up.
    D::Desktop::Get().Click(Screen(203, 195));
    EXPECT_EQ(DocumentCorner(document), "10,-10");
    // A document that fits hides the scroller and cannot be scrolled.
    objc_msgSend(document, Selector("setFrameSize:"), NSSize{150, 80});
    EXPECT_EQ(DocumentCorner(document), "10,190");
    D::Desktop::Get().MouseMove(Screen(50, 220));
    D::Desktop::Get().Wheel(-2);
    EXPECT_EQ(DocumentCorner(document), "10,190");
    EXPECT_EQ(
        objc_msgSend<NSRect>(objc_msgSend<id>(scroll, Selector("contentView")), Selector("frame")).size.width, 200);
}

TEST_F(KitContainers, ABorderFramesTheScrollViewAndTheCornerFillsTheGapBetweenItsScrollers)
{
    // At content (10, 190), 200 by 100: a one-pixel border, then the clip view and 14-pixel scrollers.
    const id scroll = Add("NSScrollView", NSMakeRect(10, 10, 200, 100));
    objc_msgSend(scroll, Selector("setHasVerticalScroller:"), static_cast<BOOL>(YES));
    objc_msgSend(scroll, Selector("setHasHorizontalScroller:"), static_cast<BOOL>(YES));
    objc_msgSend(scroll, Selector("setBorderType:"), 1);
    const id document = NewKitView("NSView", NSMakeRect(0, 0, 400, 400));
    objc_msgSend(scroll, Selector("setDocumentView:"), document);
    objc_msgSend(document, Selector("release"));
    const uint32_t frame = 0xFF8C8C91u;
    EXPECT_EQ(Pixel(10, 190), frame);
    EXPECT_EQ(Pixel(10 + 199, 190 + 99), frame);
    EXPECT_EQ(Pixel(10 + 100, 190 + 99), frame);
    // The square where the scrollers meet, inside the border.
    const uint32_t track = 0xFFE6E6E6u;
    EXPECT_EQ(Pixel(10 + 185, 190 + 85), track);
    EXPECT_EQ(Pixel(10 + 198, 190 + 98), track);
}

} // namespace
