/*
 * Shows a row of tabs over a pane and swaps in the page of the chosen one. A press is turned into
 * a tab index through boxes measured from the labels, and selecting that item takes the old page
 * out of a content view and puts the new one in. Drawing measures the same boxes, so the tabs are
 * hit where they are seen. The content view is made when a page first needs it and then follows
 * the tab view's size through a frame notification, which dealloc cancels.
 */
#include "platform/kit/KitTabView.h"

#include "platform/kit/KitControl.h"
#include "platform/kit/KitPainter.h"
#include "platform/kit/KitTabViewItem.h"
#include "platform/kit/KitView.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

// Gives back one reference for each entry; the selected item and the content view are plain
// pointers that hold none.
CTabViewData::~CTabViewData()
{
    for (id tab : tabs)
        Release(tab);
}

std::vector<CBox> TabBoxes(const std::vector<double>& labelWidths, double width)
{
    std::vector<CBox> boxes;
    double total = 0;
    for (double label : labelWidths) {
        // The label is rounded up and given 24 pixels of room, and the next box starts one pixel
        // early to share the frame. Labels of 30.2 and 40 give boxes 55 and 64 wide; total is then
        // 117, so in a width of 200 they start at 41 and 95.
        const double tab = std::ceil(label) + 24;
        boxes.push_back(CBox{total, 0, tab, Style::kTabHeight});
        total += tab - 1;
    }
    const double left = std::floor((width - total) / 2);
    // A row wider than the view would get a negative margin; it starts at 0 instead and runs off
    // the right.
    for (CBox& box : boxes)
        box.x += left > 0 ? left : 0;
    return boxes;
}

int TabIndexAt(const std::vector<CBox>& boxes, double x, double y)
{
    // Neighbours share their frame column; the later tab is drawn over it.
    for (size_t i = boxes.size(); i-- > 0;)
        if (boxes[i].Contains(x, y))
            return int(i);
    return -1;
}

namespace {

CTabViewData& Tabs(id self)
{
    return StateOf<CTabViewData>(self);
}

int TabCount(id self, SEL)
{
    return int(Tabs(self).tabs.size());
}

id TabAt(id self, SEL, int index)
{
    const std::vector<id>& tabs = Tabs(self).tabs;
    return index >= 0 && size_t(index) < tabs.size() ? tabs[size_t(index)] : nil;
}

const char* const kFrameChanged = "NSViewFrameDidChangeNotification";
// Room between the tab view's edges and its content area, and the content area's top.
const double kContentInset = 5;
const double kContentTop = 24;

// Leaves 5 pixels at the left, right and bottom and 24 at the top: a 200 by 150 view gives 190 by
// 121 at (5, 5). A view too small for these margins gets a size of zero, not a negative one.
NSRect ContentRect(id self, SEL)
{
    const NSRect bounds = ViewBounds(self, nullptr);
    const float width = std::max(0.0f, bounds.size.width - float(2 * kContentInset));
    const float height = std::max(0.0f, bounds.size.height - float(kContentTop + kContentInset));
    return NSRect{{float(kContentInset), float(kContentInset)}, {width, height}};
}

void PlaceContent(id self, SEL, id)
{
    if (const id content = Tabs(self).tabContent)
        objc_msgSend(content, S("setFrame:"), ContentRect(self, nullptr));
}

// The view the selected item's view lies in: the content area below the tabs, flipped so that a page at (0, 0)
// starts at its top-left corner and stays there as the tab view grows.
id TabContent(id self)
{
    CTabViewData& state = Tabs(self);
    if (!state.tabContent) {
        const id content = objc_msgSend<id>(objc_msgSendClass<id>(objc_getClass("KitTabContentView"), S("alloc")),
            S("initWithFrame:"), ContentRect(self, nullptr));
        state.tabContent = content;
        AddSubviewAt(self, content, 1, nil);
        Release(content);
        const id center = objc_msgSendClass<id>(objc_getClass("NSNotificationCenter"), S("defaultCenter"));
        // Asks for this view's own frame changes only, and just once, as the content view is made
        // once.
        objc_msgSend(center, S("addObserver:selector:name:object:"), self, S("kitPlaceTabContent:"),
            ConstantString(kFrameChanged), self);
    }
    return state.tabContent;
}

void TabDealloc(id self, SEL selector)
{
    const id center = objc_msgSendClass<id>(objc_getClass("NSNotificationCenter"), S("defaultCenter"));
    // Must come before the teardown, or a later frame notification could be sent to a freed
    // object.
    objc_msgSend(center, S("removeObserver:"), self);
    ViewDealloc(self, selector);
}

void TabSelect(id self, SEL, id item)
{
    CTabViewData& state = Tabs(self);
    if (state.selectedTab == item)
        return;
    // The old page has to leave while selectedTab still names its item.
    if (state.selectedTab)
        ViewRemoveFromSuperview(StateOf<CTabItemData>(state.selectedTab).view, nullptr);
    state.selectedTab = item;
    if (const id view = item ? StateOf<CTabItemData>(item).view : nil)
        AddSubviewAt(TabContent(self), view, 1, nil);
    Redraw(self);
}

id TabSelected(id self, SEL)
{
    return Tabs(self).selectedTab;
}

void TabAdd(id self, SEL, id item)
{
    if (item)
        Tabs(self).tabs.push_back(Retain(item));
    Redraw(self);
}

void TabRemove(id self, SEL, id item)
{
    CTabViewData& state = Tabs(self);
    const auto found = std::find(state.tabs.begin(), state.tabs.end(), item);
    if (found == state.tabs.end())
        return;
    // Deselects while the list still holds its reference: the page leaves the view tree, and
    // selectedTab is not left pointing at an item that the Release below may free.
    if (state.selectedTab == item)
        TabSelect(self, nullptr, nil);
    state.tabs.erase(found);
    Release(item);
    Redraw(self);
}

const std::string& Label(id item)
{
    return StateOf<CTabItemData>(item).label;
}

std::vector<CBox> TabBoxesOf(id self)
{
    std::vector<double> widths;
    for (id tab : Tabs(self).tabs)
        widths.push_back(CKitPainter::TextWidth(Style::DefaultFont(), Label(tab)));
    return TabBoxes(widths, ViewBounds(self, nullptr).size.width);
}

void TabMouseDown(id self, SEL, id event)
{
    const CPixel p = EventPixel(self, event);
    const int index = TabIndexAt(TabBoxesOf(self), p.x, p.y);
    if (index >= 0)
        TabSelect(self, nullptr, Tabs(self).tabs[size_t(index)]);
}

void TabDraw(id self, SEL, NSRect)
{
    CKitPainter painter(self);
    if (!painter.IsValid())
        return;
    const CBox bounds = BoundsBox(self);
    const double half = std::floor(Style::kTabHeight / 2);
    // The pane starts halfway down the 22 pixel strip, at 11, and is painted first so that the
    // tabs cover its top edge.
    const CBox pane{0, half, bounds.width, bounds.height - half};
    painter.Fill(pane.Inset(1), Style::kPane);
    painter.Frame(pane, Style::kFrame);
    const CTabViewData& state = Tabs(self);
    const std::vector<CBox> boxes = TabBoxesOf(self);
    for (size_t i = 0; i < boxes.size(); ++i) {
        const bool selected = state.tabs[i] == state.selectedTab;
        painter.Fill(boxes[i].Inset(1), selected ? Style::kDefaultFace : Style::kFace);
        painter.Frame(boxes[i], selected ? Style::kDefaultFacePressed : Style::kFrame);
        painter.TextIn(
            boxes[i], Label(state.tabs[i]), Style::DefaultFont(), selected ? Style::kTextInverted : Style::kText, true);
    }
}

} // namespace

void RegisterTabView()
{
    const Class tab = DefineClass("NSTabView", "NSView", false);
    AddMethod(tab, "initWithFrame:", ViewInitWithFrameAs<CTabViewData>);
    AddMethod(tab, "dealloc", TabDealloc);
    AddMethod(tab, "contentRect", ContentRect);
    AddMethod(tab, "kitPlaceTabContent:", PlaceContent);
    // TabContent looks this class up by name, so it has to be defined before a page is first
    // shown.
    const Class content = DefineClass("KitTabContentView", "NSView", false);
    AddMethod(content, "isFlipped", ReturnYes);
    AddMethod(tab, "numberOfTabViewItems", TabCount);
    AddMethod(tab, "tabViewItemAtIndex:", TabAt);
    AddMethod(tab, "addTabViewItem:", TabAdd);
    AddMethod(tab, "removeTabViewItem:", TabRemove);
    AddMethod(tab, "selectTabViewItem:", TabSelect);
    AddMethod(tab, "selectedTabViewItem", TabSelected);
    AddMethod(tab, "mouseDown:", TabMouseDown);
    AddMethod(tab, "drawRect:", TabDraw);
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
