#include "platform/kit/KitListView.h"

#include "platform/desktop/Event.h"
#include "platform/kit/KitControl.h"
#include "platform/kit/KitEvent.h"
#include "platform/kit/KitPainter.h"
#include "platform/kit/KitScrollView.h"
#include "platform/kit/KitView.h"

#include <algorithm>
#include <cmath>

namespace Platform {
namespace Kit {
namespace Detail {

namespace {

// The scroll view the list is the document of, or nil.
id ScrollViewOf(id self)
{
    const id clip = objc_msgSend<id>(self, S("superview"));
    const id scroll = clip ? objc_msgSend<id>(clip, S("superview")) : nil;
    return IsKindOf(scroll, "NSScrollView") ? scroll : nil;
}

void FitRows(id self)
{
    const id scroll = ScrollViewOf(self);
    const double visible
        = scroll ? objc_msgSend<NSRect>(objc_msgSend<id>(scroll, S("contentView")), S("frame")).size.height : 0;
    const NSRect frame = objc_msgSend<NSRect>(self, S("frame"));
    const double height = std::max(visible, double(Control(self).rows.size()) * Style::kRowHeight);
    objc_msgSend(self, S("setFrameSize:"), NSSize{frame.size.width, float(height)});
}

int RowOfEvent(id self, id event)
{
    const int row = int(std::floor(EventPixel(self, event).y / Style::kRowHeight));
    return row >= 0 && row < int(Control(self).rows.size()) ? row : -1;
}

void SendDoubleAction(id self)
{
    const SEL action = Control(self).doubleAction;
    if (action)
        objc_msgSend(Control(self).target, action, self);
}

void ListMouseDown(id self, SEL, id event)
{
    const int row = RowOfEvent(self, event);
    ListSelectRow(self, row);
    if (row >= 0 && objc_msgSend<int>(event, S("clickCount")) == 2)
        SendDoubleAction(self);
    else
        SendAction(self);
}

void ListKeyDown(id self, SEL selector, id event)
{
    const CEventData* data = EventData(event);
    const int count = int(Control(self).rows.size());
    const int selected = ListSelectedRow(self);
    switch (data ? data->event.keyCode : 0) {
    case D::kKeyCodeDown: ListSelectRow(self, std::min(count - 1, selected + 1)); break;
    case D::kKeyCodeUp: ListSelectRow(self, std::max(count > 0 ? 0 : -1, selected - 1)); break;
    case D::kKeyCodeHome: ListSelectRow(self, count > 0 ? 0 : -1); break;
    case D::kKeyCodeEnd: ListSelectRow(self, count - 1); break;
    case D::kKeyCodeReturn:
    case D::kKeyCodeKeypadEnter:
        if (selected >= 0)
            SendDoubleAction(self);
        else
            Unhandled(self, selector, event);
        return;
    default: Unhandled(self, selector, event); return;
    }
    SendAction(self);
}

BOOL ListFocusChanged(id self, SEL)
{
    Redraw(self);
    return YES;
}

void ListSetDoubleAction(id self, SEL, SEL action)
{
    Control(self).doubleAction = action;
}

// A small folder: a tab above a body.
void DrawFolder(CKitPainter& painter, double x, double y, const CKitColor& color)
{
    painter.Fill(CBox{x, y + 3, 14, 10}, color);
    painter.Fill(CBox{x, y + 1, 6, 2}, color);
}

void ListDraw(id self, SEL, NSRect)
{
    CKitPainter painter(self);
    if (!painter.IsValid())
        return;
    const CBox bounds = BoundsBox(self);
    painter.Fill(bounds, Style::kField);
    const CControlState& state = Control(self);
    const id window = objc_msgSend<id>(self, S("window"));
    const bool focused = window && objc_msgSend<id>(window, S("firstResponder")) == self;
    const NativeFontRef font = ControlFontOf(self);
    for (size_t i = 0; i < state.rows.size(); ++i) {
        const CBox row{0, double(i) * Style::kRowHeight, bounds.width, Style::kRowHeight};
        const bool selected = int(i) == state.selected;
        if (selected)
            painter.Fill(row, focused ? Style::kHighlight : Style::kSelection);
        const CKitColor ink = selected && focused ? Style::kTextInverted : Style::kText;
        if (state.rows[i].folder)
            DrawFolder(painter, 6, row.y + 2, selected && focused ? Style::kTextInverted : Style::kKnob);
        painter.TextIn(CBox{26, row.y, row.width - 30, row.height}, state.rows[i].title, font, ink, false);
    }
}

} // namespace

void ListSetRows(id list, const std::vector<CListRow>& rows)
{
    CControlState& state = Control(list);
    state.rows = rows;
    state.selected = -1;
    FitRows(list);
    if (const id scroll = ScrollViewOf(list))
        ScrollToPoint(scroll, 0, 0);
    Redraw(list);
}

int ListSelectedRow(id list)
{
    return Control(list).selected;
}

void ListSelectRow(id list, int row)
{
    CControlState& state = Control(list);
    state.selected = row >= 0 && row < int(state.rows.size()) ? row : -1;
    Redraw(list);
    const id scroll = ScrollViewOf(list);
    if (!scroll || state.selected < 0)
        return;
    // Scroll the least that shows the whole row.
    const NSRect clip = objc_msgSend<NSRect>(objc_msgSend<id>(scroll, S("contentView")), S("frame"));
    const double top = state.selected * Style::kRowHeight;
    const double shown = Control(scroll).scrollY;
    if (top < shown)
        ScrollToPoint(scroll, 0, top);
    else if (top + Style::kRowHeight > shown + clip.size.height)
        ScrollToPoint(scroll, 0, top + Style::kRowHeight - clip.size.height);
}

void RegisterListView()
{
    const Class list = DefineClass("NSTableView", "NSControl", false);
    AddMethod(list, "dealloc", ControlDealloc, "v@:");
    AddMethod(list, "isFlipped", ReturnYes, "c@:");
    AddMethod(list, "setDoubleAction:", ListSetDoubleAction, "v@::");
    AddMethod(list, "mouseDown:", ListMouseDown, "v@:@");
    AddMethod(list, "keyDown:", ListKeyDown, "v@:@");
    AddMethod(list, "becomeFirstResponder", ListFocusChanged, "c@:");
    AddMethod(list, "resignFirstResponder", ListFocusChanged, "c@:");
    AddMethod(list, "drawRect:", ListDraw, "v@:{_NSRect={_NSPoint=ff}{_NSSize=ff}}");
}

} // namespace Detail
} // namespace Kit
} // namespace Platform
