#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ViewTestSupport.h"
#include "host/library/CCachedPicture.h"
#include "host/library/CCachedPictureManager.h"
#include "host/library/CControlView.h"
#include "host/library/CDAEError.h"
#include "host/library/CDialControlEditor.h"
#include "host/library/CIconView.h"
#include "host/library/CItemListView.h"
#include "host/library/CPictureView.h"
#include "host/library/CScrollControlView.h"
#include "host/library/CSliderControlEditor.h"
#include "host/library/CStaticTextView.h"
#include "host/library/CTextPopupControlEditor.h"
#include "host/library/HostValueConversions.h"
#include "platform/carbon/Events.h"
#include "platform/menus/Menus.h"

namespace {

std::vector<QDCall> CallsOf(CGrafPtr port, const std::string& op)
{
    std::vector<QDCall> out;
    for (const QDCall& c : port->calls)
        if (c.op == op)
            out.push_back(c);
    return out;
}

class ViewDrawing : public ::testing::Test
{
protected:
    void SetUp() override
    {
        builder.AddOpaque(FourCharCode("PICT"), 128, "normal");
        builder.AddOpaque(FourCharCode("PICT"), 129, "clicked");
        builder.AddOpaque(FourCharCode("PICT"), 130, "disabled");
        builder.AddOpaque(FourCharCode("ICON"), 7, "icon");
        resources.reset(new CPlugInResources(builder));
        port = QDNewPort(R(0, 0, 300, 300));
    }
    void TearDown() override
    {
        QDDisposePort(port);
        resources.reset();
    }
    CResourceFileBuilder builder;
    std::unique_ptr<CPlugInResources> resources;
    CGrafPtr port = nullptr;
};

} // namespace

TEST_F(ViewDrawing, PictureCacheSharesAndCounts)
{
    CCachedPictureManager manager;
    EXPECT_EQ(manager.GetPictureCount(), 0);
    CCachedPicture* first = manager.GetPicture(128);
    first->Load(128);
    EXPECT_EQ(first->GetResourceID(), 128);
    CCachedPicture* second = manager.GetPicture(128);
    EXPECT_EQ(first, second);
    EXPECT_EQ(second->GetUseCount(), 2);
    CCachedPicture stranger;
    manager.ReleasePicture(&stranger); // not held: nothing happens
    manager.ReleasePicture(first);
    EXPECT_EQ(manager.GetPictureCount(), 1);
    manager.ReleasePicture(first);
    EXPECT_EQ(manager.GetPictureCount(), 0);
    EXPECT_EQ(stranger.RemoveUse(), 0); // never below 0

    CCachedPicture missing;
    missing.Load(999);
    EXPECT_EQ(missing.GetResourceID(), -1);
    missing.Draw(&(const Rect&)R(0, 0, 10, 10)); // draws nothing, without a port either
}

TEST_F(ViewDrawing, PictureViewsFollowTheirStateAndShareTheCache)
{
    auto* a = new CPictureView();
    auto* b = new CPictureView();
    Rect f = R(10, 10, 50, 50);
    a->SetFrameRect(&f);
    a->SetEnabled(true);
    a->SetPicture(0, 128);
    a->SetPicture(1, 129);
    a->SetPicture(2, 130);
    b->SetPicture(0, 128);
    ASSERT_NE(CPictureView::GetCache(), nullptr);
    // 128, 129, 130 and the missing companions 10128, 10129, 10130 (one entry each, b shares 128's).
    EXPECT_EQ(CPictureView::GetCache()->FindPicture(128)->GetUseCount(), 2);
    EXPECT_EQ(a->GetPictureID(2), 130);
    EXPECT_THROW(a->SetPicture(3, 1), CDAEError);
    EXPECT_THROW(a->GetPictureID(-1), CDAEError);

    a->SetPort(port);
    a->Update(nullptr);
    a->SetHighlight(true);
    a->SetHighlight(false);
    a->SetEnabled(false);
    std::vector<std::string> drawn;
    for (const QDCall& c : CallsOf(port, "picture"))
        drawn.push_back(c.text);
    EXPECT_EQ(drawn, (std::vector<std::string>{"normal", "clicked", "normal", "disabled"}));
    EXPECT_TRUE(CallsOf(port, "erase").empty()); // no background

    // Changing a picture never changes what another view shows.
    a->SetPicture(0, 129);
    EXPECT_EQ(b->GetPictureID(0), 128);
    a->SetPort(nullptr);
    delete a;
    ASSERT_NE(CPictureView::GetCache(), nullptr);
    delete b;
    EXPECT_EQ(CPictureView::GetCache(), nullptr);
}

TEST_F(ViewDrawing, IconView)
{
    CIconView icon;
    Rect f = R(0, 0, 32, 32);
    icon.SetFrameRect(&f);
    icon.SetIcon(7);
    EXPECT_TRUE(icon.HasIcon());
    icon.SetPort(port);
    icon.Update(nullptr);
    EXPECT_EQ(CallsOf(port, "icon").size(), 1u);
    icon.SetIcon(8); // missing: nothing drawn
    EXPECT_FALSE(icon.HasIcon());
    icon.SetIcon(-1);
    icon.SetPort(nullptr);
}

TEST_F(ViewDrawing, SliderGrooveAndKnob)
{
    CSliderControlEditor slider;
    Rect f = R(0, 0, 100, 20);
    slider.SetFrameRect(&f);
    slider.SetUp();
    slider.SetValue(INT32_MIN);
    Rect knob;
    slider.GetKnobRect(&knob);
    EXPECT_TRUE(EqualRect(&knob, &(const Rect&)R(85, 0, 100, 20))); // the bottom: pos 0
    slider.SetValue(INT32_MAX);
    slider.GetKnobRect(&knob);
    EXPECT_TRUE(EqualRect(&knob, &(const Rect&)R(0, 0, 15, 20))); // the top: pos 85
    slider.SetPort(port);
    port->calls.clear();
    Rect area = f;
    slider.Update(&area);
    // The root slider erases in grey, then the groove's two edges of two lines each.
    const std::vector<QDCall> erases = CallsOf(port, "erase");
    ASSERT_FALSE(erases.empty());
    EXPECT_EQ(erases[0].colour.red, 0x8888);
    const std::vector<QDCall> lines = CallsOf(port, "line");
    ASSERT_GE(lines.size(), 4u);
    EXPECT_TRUE(EqualRect(&lines[0].rect, &(const Rect&)R(97, 9, 2, 9))); // (left, bottom - 1) to (left, top)
    EXPECT_EQ(lines[0].colour.red, 0x3333);
    EXPECT_EQ(lines[2].colour.red, 0x9999);
    slider.SetPort(nullptr);
}

TEST_F(ViewDrawing, DialIndicatorAndDrawing)
{
    CDialControlEditor dial;
    Rect f = R(0, 0, 56, 56);
    dial.SetFrameRect(&f);
    Point inner, outer;
    dial.IndicatorPoints(0, &inner, &outer);
    EXPECT_EQ(outer.h, 28);
    EXPECT_EQ(outer.v, 8); // straight up
    EXPECT_EQ(inner.v, 23);
    dial.IndicatorPoints(INT32_MAX, &inner, &outer);
    EXPECT_GT(outer.h, 28); // clockwise
    dial.SetPort(port);
    dial.ValueChanged();
    port->calls.clear();
    dial.Update(nullptr);
    ASSERT_EQ(CallsOf(port, "eraseOval").size(), 1u);
    EXPECT_EQ(CallsOf(port, "eraseOval")[0].colour.red, 0xAAAA);
    EXPECT_TRUE(EqualRect(&CallsOf(port, "frameOval")[0].rect, &(const Rect&)R(4, 4, 52, 52)));
    EXPECT_EQ(port->penSize.h, 1);
    dial.SetPort(nullptr);
}

TEST_F(ViewDrawing, StaticTextFitsLinesIntoShortFrames)
{
    CStaticTextView text;
    text.SetTextString("Hello");
    text.SetPort(port);
    // A frame of one line (11) less 1 (inside the inset of 3): one fitted line.
    const struct
    {
        int16_t innerHeight;
        size_t lines;
    } cases[] = {{10, 1}, {9, 1}, {8, 0}};
    for (const auto& c : cases) {
        Rect f = R(0, 0, int16_t(c.innerHeight + 6), 100);
        text.SetFrameRect(&f);
        port->calls.clear();
        text.Update(nullptr);
        EXPECT_EQ(CallsOf(port, "text").size(), c.lines) << c.innerHeight;
        EXPECT_TRUE(CallsOf(port, "textbox").empty());
    }
    // A line 30 pixels wide, right-justified in a 50-pixel band, starts 20 pixels in.
    port->calls.clear();
    ::SetPort(port);
    text.DrawTextInRect("abcde", 5, &(const Rect&)R(10, 100, 19, 150), -1);
    ASSERT_EQ(CallsOf(port, "text").size(), 1u);
    EXPECT_EQ(CallsOf(port, "text")[0].rect.left, 120);
    EXPECT_EQ(CallsOf(port, "text")[0].rect.top, 8 + 11 - 2); // band bottom - descent
    // Taller frames use the wrapped text box.
    Rect tall = R(0, 0, 40, 100);
    text.SetFrameRect(&tall);
    port->calls.clear();
    text.Update(nullptr);
    EXPECT_EQ(CallsOf(port, "textbox").size(), 1u);
    text.SetPort(nullptr);
    Rect r = R(0, 0, 30, 100);
    text.GetTextRect(&r);
    EXPECT_TRUE(EqualRect(&r, &(const Rect&)R(8, 1, 34, 97)));
}

TEST_F(ViewDrawing, ScrollControlViewScrollsAnItemList)
{
    CCustomView root;
    Rect rootFrame = R(0, 0, 300, 300);
    root.SetFrameRect(&rootFrame);
    auto* list = new CItemListView();
    Rect listFrame = R(0, 0, 50, 100);
    list->SetFrameRect(&listFrame);
    for (int i = 0; i < 3; ++i) {
        auto* item = new CPlugInView();
        Rect f = R(int16_t(i * 40), 0, int16_t(i * 40 + 40), 100);
        item->SetFrameRect(&f);
        list->AddSubView(item, false);
    }
    list->SetScrollerIDs(CPlugInView::kNoID, FourCharCode("vscr"));
    auto* scroller = new CScrollControlView();
    scroller->SetID(FourCharCode("vscr"));
    root.AddSubView(scroller, false);
    root.AddSubView(list, false);
    root.BindSubViews();
    ASSERT_EQ(list->GetVerticalScroller(), scroller);
    EXPECT_EQ(scroller->GetNumSteps(), 3); // 120 of content in 50 visible
    EXPECT_EQ(scroller->GetValue(), HostValueFromInteger(0, 0, 70));
    scroller->SetValue(INT32_MAX); // the end: content moved up by 70
    Rect content;
    list->GetContentBounds(&content);
    EXPECT_EQ(content.top, -70);
    scroller->AttachTarget(list, 2);
    EXPECT_EQ(scroller->GetValue(), HostValueFromInteger(70, 0, 70));
    root.UnbindSubViews();
    EXPECT_EQ(scroller->GetTarget(), nullptr);
}

// A list whose frame has no height (or a negative one) shows its whole content as one page: no division by the
// visible height, and setting the value scrolls nothing.
TEST_F(ViewDrawing, ScrollControlViewOfAListWithoutHeightHasOnePage)
{
    for (int16_t height : {int16_t(0), int16_t(-10)}) {
        CCustomView root;
        Rect rootFrame = R(0, 0, 300, 300);
        root.SetFrameRect(&rootFrame);
        auto* list = new CItemListView();
        Rect listFrame = R(0, 0, height, 100);
        list->SetFrameRect(&listFrame);
        auto* item = new CPlugInView();
        Rect itemFrame = R(0, 0, 40, 100);
        item->SetFrameRect(&itemFrame);
        list->AddSubView(item, false);
        auto* scroller = new CScrollControlView();
        root.AddSubView(scroller, false);
        root.AddSubView(list, false);
        scroller->AttachTarget(list, 2);
        EXPECT_EQ(scroller->GetNumSteps(), 1) << height;
        EXPECT_EQ(scroller->GetValue(), INT32_MIN) << height;
        scroller->SetValue(INT32_MAX);
        Rect content;
        list->GetContentBounds(&content);
        EXPECT_EQ(content.top, 0) << height;
        scroller->AttachTarget(nullptr, 2);
    }
}

// Whatever the position, the menu opens with its row under the pointer: a menu of thousands of 14-pixel rows
// reaches past 16-bit coordinates, and a position past the rows the menu holds (its height is 16-bit) puts its
// last row there.
TEST(TextPopupMenu, TheCurrentRowOpensUnderThePointerAtAnyPosition)
{
    // A screen reaching far above the main one's top.
    QDSetScreenBounds(R(-1000, 0, 300, 400));
    const struct
    {
        int32_t steps, index;
        int16_t pointer; // vertical
        int16_t row; // the row under the pointer
    } kCases[] = {
        {40, 20, -300, 21},
        {3000, 0, 150, 1},
        {2285, 2284, 150, 2285}, // the most rows a menu holds
        {2340, 2339, 150, 2285},
        {2400, 2399, 150, 2285},
        {3000, 2999, 150, 2285},
        {40000, 39999, 150, 2285},
        // Far up, the menu's top stops at the coordinate bound: the row before the last comes there.
        {3000, 2999, -800, 2284},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(std::to_string(c.steps) + " steps at " + std::to_string(c.index));
        CControlView control;
        control.SetNumSteps(c.steps);
        control.SetValue(HostValueFromInteger(c.index, 0, c.steps - 1));
        CTextPopupControlEditor popup;
        Rect f = R(100, 10, 120, 110);
        popup.SetFrameRect(&f);
        popup.SetUp();
        control.AttachEditor(&popup);
        ASSERT_EQ(c.index, popup.GetIndex());
        CalcMenuSize(popup.GetMenu());
        ASSERT_EQ(14, popup.GetItemHeight());
        Rect frame;
        const Point hit{c.pointer, 50};
        popup.PlaceMenu(&frame, hit);
        EXPECT_GE(frame.top, -995);
        EXPECT_LE(frame.bottom, 295);
        EXPECT_LT(frame.top, frame.bottom);
        EXPECT_EQ(c.row, popup.FindItem(Point{hit.v, int16_t(hit.h + 20)}));
        control.DetachEditor(&popup);
    }
    QDSetScreenBounds(R(0, 0, 768, 1024));
}

TEST(TextPopupMenu, TallMenusShowArrowsAndScroll)
{
    // 40 positions of 14 pixels do not fit a 300-pixel screen.
    QDSetScreenBounds(R(0, 0, 300, 400));
    CControlView control;
    control.SetNumSteps(40);
    control.SetValue(HostValueFromInteger(20, 0, 39));
    CTextPopupControlEditor popup;
    Rect f = R(100, 10, 120, 110);
    popup.SetFrameRect(&f);
    popup.SetUp();
    control.AttachEditor(&popup);
    CalcMenuSize(popup.GetMenu());
    EXPECT_EQ(GetMenuHeight(popup.GetMenu()), 40 * 14);
    Rect frame;
    popup.PlaceMenu(&frame, Point{150, 50});
    const CPopupMenuGeometry& g = popup.GetGeometry();
    EXPECT_EQ(g.arrows, kArrowAbove | kArrowBelow);
    EXPECT_TRUE(EqualRect(&frame, &(const Rect&)R(5, 60, 295, g.items.right)));
    const int16_t itemsTop = g.items.top;
    const uint32_t delayed = DelayedTicks();
    EXPECT_TRUE(popup.AutoScroll(Point{7, 70})); // on the upper arrow band: a slow step of 16
    EXPECT_EQ(g.items.top, itemsTop + 16);
    EXPECT_EQ(DelayedTicks(), delayed + 10);
    EXPECT_FALSE(popup.AutoScroll(Point{150, 70})); // among the rows
    // A menu near the bottom that fits is moved up whole.
    control.SetNumSteps(5);
    CalcMenuSize(popup.GetMenu());
    popup.PlaceMenu(&frame, Point{290, 50});
    EXPECT_EQ(frame.bottom, 295);
    EXPECT_EQ(popup.GetGeometry().arrows, 0);
    control.DetachEditor(&popup);
    QDSetScreenBounds(R(0, 0, 768, 1024));
}
