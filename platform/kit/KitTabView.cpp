#include "platform/kit/KitTabView.h"

#include "platform/kit/KitControl.h"
#include "platform/kit/KitPainter.h"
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

namespace {

int TabCount(id self, SEL)
{
    return int(Control(self).tabs.size());
}

id TabAt(id self, SEL, int index)
{
    const std::vector<id>& tabs = Control(self).tabs;
    return index >= 0 && size_t(index) < tabs.size() ? tabs[size_t(index)] : nil;
}

const char* const kFrameChanged = "NSViewFrameDidChangeNotification";
// Room between the tab view's edges and its content area, and the content area's top.
const double kContentInset = 5;
const double kContentTop = 24;

NSRect ContentRect(id self, SEL)
{
    const NSRect bounds = ViewBounds(self, nullptr);
    const float width = std::max(0.0f, bounds.size.width - float(2 * kContentInset));
    const float height = std::max(0.0f, bounds.size.height - float(kContentTop + kContentInset));
    return NSRect{{float(kContentInset), float(kContentInset)}, {width, height}};
}

void PlaceContent(id self, SEL, id)
{
    if (const id content = Control(self).tabContent)
        objc_msgSend(content, S("setFrame:"), ContentRect(self, nullptr));
}

// The view the selected item's view lies in: the content area below the tabs, flipped so that a page at (0, 0)
// starts at its top-left corner and stays there as the tab view grows.
id TabContent(id self)
{
    CControlState& state = Control(self);
    if (!state.tabContent) {
        const id content = objc_msgSend<id>(objc_msgSendClass<id>(objc_getClass("KitTabContentView"), S("alloc")),
            S("initWithFrame:"), ContentRect(self, nullptr));
        state.tabContent = content;
        AddSubviewAt(self, content, 1, nil);
        Release(content);
        const id center = objc_msgSendClass<id>(objc_getClass("NSNotificationCenter"), S("defaultCenter"));
        objc_msgSend(center, S("addObserver:selector:name:object:"), self, S("kitPlaceTabContent:"),
            ConstantString(kFrameChanged), self);
    }
    return state.tabContent;
}

void TabDealloc(id self, SEL selector)
{
    const id center = objc_msgSendClass<id>(objc_getClass("NSNotificationCenter"), S("defaultCenter"));
    objc_msgSend(center, S("removeObserver:"), self);
    ControlDealloc(self, selector);
}

void TabSelect(id self, SEL, id item)
{
    CControlState& state = Control(self);
    if (state.selectedTab == item)
        return;
    if (state.selectedTab)
        ViewRemoveFromSuperview(Control(state.selectedTab).itemView, nullptr);
    state.selectedTab = item;
    if (const id view = item ? Control(item).itemView : nil)
        AddSubviewAt(TabContent(self), view, 1, nil);
    Redraw(self);
}

id TabSelected(id self, SEL)
{
    return Control(self).selectedTab;
}

void TabAdd(id self, SEL, id item)
{
    if (item)
        Control(self).tabs.push_back(Retain(item));
    Redraw(self);
}

void TabRemove(id self, SEL, id item)
{
    CControlState& state = Control(self);
    const auto found = std::find(state.tabs.begin(), state.tabs.end(), item);
    if (found == state.tabs.end())
        return;
    if (state.selectedTab == item)
        TabSelect(self, nullptr, nil);
    state.tabs.erase(found);
    Release(item);
    Redraw(self);
}

std::string Label(id item)
{
    return Control(item).label;
}

// The tabs' boxes, side by side and centred over the view.
std::vector<CBox> TabBoxes(id self)
{
    const std::vector<id>& tabs = Control(self).tabs;
    const NativeFontRef font = Style::DefaultFont();
    std::vector<CBox> boxes;
    double total = 0;
    for (id tab : tabs) {
        const double width = std::ceil(CKitPainter::TextWidth(font, Label(tab))) + 24;
        boxes.push_back(CBox{total, 0, width, Style::kTabHeight});
        total += width - 1;
    }
    const double left = std::floor((ViewBounds(self, nullptr).size.width - total) / 2);
    for (CBox& box : boxes)
        box.x += left > 0 ? left : 0;
    return boxes;
}

void TabMouseDown(id self, SEL, id event)
{
    const CPixel p = EventPixel(self, event);
    const std::vector<CBox> boxes = TabBoxes(self);
    for (size_t i = 0; i < boxes.size(); ++i)
        if (boxes[i].Contains(p.x, p.y))
            TabSelect(self, nullptr, Control(self).tabs[i]);
}

void TabDraw(id self, SEL, NSRect)
{
    CKitPainter painter(self);
    if (!painter.IsValid())
        return;
    const CBox bounds = BoundsBox(self);
    const double half = std::floor(Style::kTabHeight / 2);
    const CBox pane{0, half, bounds.width, bounds.height - half};
    painter.Fill(pane.Inset(1), Style::kPane);
    painter.Frame(pane, Style::kFrame);
    const CControlState& state = Control(self);
    const std::vector<CBox> boxes = TabBoxes(self);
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
    AddMethod(tab, "dealloc", TabDealloc, "v@:");
    AddMethod(tab, "contentRect", ContentRect, "{_NSRect={_NSPoint=ff}{_NSSize=ff}}@:");
    AddMethod(tab, "kitPlaceTabContent:", PlaceContent, "v@:@");
    const Class content = DefineClass("KitTabContentView", "NSView", false);
    AddMethod(content, "isFlipped", ReturnYes, "c@:");
    AddMethod(tab, "numberOfTabViewItems", TabCount, "i@:");
    AddMethod(tab, "tabViewItemAtIndex:", TabAt, "@@:i");
    AddMethod(tab, "addTabViewItem:", TabAdd, "v@:@");
    AddMethod(tab, "removeTabViewItem:", TabRemove, "v@:@");
    AddMethod(tab, "selectTabViewItem:", TabSelect, "v@:@");
    AddMethod(tab, "selectedTabViewItem", TabSelected, "@@:");
    AddMethod(tab, "mouseDown:", TabMouseDown, "v@:@");
    AddMethod(tab, "drawRect:", TabDraw, "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
