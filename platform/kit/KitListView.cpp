/*
 * Runs a one-column list: a click or key picks a row, ListSelectRow stores it, redraws and scrolls
 * it into view, and then the action or double action goes to the target. Row positions are not
 * stored; drawing, hit testing and scrolling each derive them from the index times
 * Style::kRowHeight, so they must change together. The selection is kept at -1 or a valid index.
 * New rows clear it, refit the view's height and scroll back to the top.
 */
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

// Steps from the selection first and clamps afterwards. With 10 rows, row 8 selected and a page of
// 4, Page Down gives 12, clamped to 9. With nothing selected (-1), Down gives 0, and Up gives -2,
// clamped to 0.
bool CListData::RowAfterKey(uint16_t keyCode, int pageRows, int& row) const
{
    const int last = int(rows.size()) - 1;
    // A clip view lower than one row, or no scroll view, gives 0 page rows; a step of at least 1
    // keeps the page keys moving.
    const int page = std::max(1, pageRows);
    switch (keyCode) {
    case D::kKeyCodeDown: row = selected + 1; break;
    case D::kKeyCodeUp: row = selected - 1; break;
    case D::kKeyCodePageDown: row = selected + page; break;
    case D::kKeyCodePageUp: row = selected - page; break;
    case D::kKeyCodeHome: row = 0; break;
    case D::kKeyCodeEnd: row = last; break;
    default: return false;
    }
    row = last < 0 ? -1 : std::min(last, std::max(0, row));
    return true;
}

// With rows 20 high, 100 visible and 40 scrolled off, row 1 (top 20) gives 20, row 3 (60 to 80)
// leaves 40, and row 7 (140 to 160) gives 60, its bottom meeting the lower edge.
double ScrollToShowRow(int row, double rowHeight, double shown, double visibleHeight)
{
    const double top = row * rowHeight;
    if (top < shown)
        return top;
    if (top + rowHeight > shown + visibleHeight)
        return top + rowHeight - visibleHeight;
    return shown;
}

namespace {

CListData& List(id self)
{
    return StateOf<CListData>(self);
}

// The scroll view the list is the document of, or nil.
id ScrollViewOf(id self)
{
    const id clip = objc_msgSend<id>(self, S("superview"));
    const id scroll = clip ? objc_msgSend<id>(clip, S("superview")) : nil;
    return IsKindOf(scroll, "NSScrollView") ? scroll : nil;
}

// The height of the clip view the list shows in (0 outside a scroll view).
double VisibleHeight(id self)
{
    const id scroll = ScrollViewOf(self);
    return scroll ? objc_msgSend<NSRect>(objc_msgSend<id>(scroll, S("contentView")), S("frame")).size.height : 0;
}

// The height is at least the clip view's, so the area under a short list still belongs to the
// list, which paints it and takes clicks there.
void FitRows(id self)
{
    const double visible = VisibleHeight(self);
    const NSRect frame = objc_msgSend<NSRect>(self, S("frame"));
    const double height = std::max(visible, double(List(self).rows.size()) * Style::kRowHeight);
    objc_msgSend(self, S("setFrameSize:"), NSSize{frame.size.width, float(height)});
}

int RowOfEvent(id self, id event)
{
    // Rounds down instead of truncating: a point just above the list gives -1, where a plain cast
    // would give row 0.
    const int row = int(std::floor(EventPixel(self, event).y / Style::kRowHeight));
    return row >= 0 && row < int(List(self).rows.size()) ? row : -1;
}

void SendDoubleAction(id self)
{
    const CListData& state = List(self);
    if (state.doubleAction)
        objc_msgSend(state.target, state.doubleAction, self);
}

void ListMouseDown(id self, SEL, id event)
{
    const int row = RowOfEvent(self, event);
    // A press below the last row gives -1, which clears the selection; the action is still sent,
    // so the target has to cope with no selected row.
    ListSelectRow(self, row);
    // The first press of a double click has already selected the row and sent the action; the
    // second sends only the double action.
    if (row >= 0 && objc_msgSend<int>(event, S("clickCount")) == 2)
        SendDoubleAction(self);
    else
        SendAction(self);
}

// The rows the clip view shows whole.
int PageRows(id self)
{
    return int(VisibleHeight(self) / Style::kRowHeight);
}

void ListKeyDown(id self, SEL selector, id event)
{
    const CEventData* data = EventData(event);
    const uint16_t key = data ? data->event.keyCode : 0;
    int row = -1;
    if (List(self).RowAfterKey(key, PageRows(self), row)) {
        ListSelectRow(self, row);
        // Sent for every moving key, even when the clamped row is the one already selected, as
        // with Down on the last row.
        SendAction(self);
    } else if ((key == D::kKeyCodeReturn || key == D::kKeyCodeKeypadEnter) && List(self).selected >= 0
        && List(self).doubleAction) {
        // Return opens the selected row where rows open (a file panel's); elsewhere it is the window's (its default
        // button).
        SendDoubleAction(self);
    } else {
        Unhandled(self, selector, event);
    }
}

// Serves both gaining and losing focus, because ListDraw picks the selected row's colours by
// whether the list is first responder.
BOOL ListFocusChanged(id self, SEL)
{
    Redraw(self);
    return YES;
}

void ListSetDoubleAction(id self, SEL, SEL action)
{
    List(self).doubleAction = action;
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
    const CListData& state = List(self);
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
    CListData& state = List(list);
    state.rows = rows;
    // The old index would point at an unrelated row of the new list.
    state.selected = -1;
    // Refitted before scrolling, so that ScrollToPoint works on the new height.
    FitRows(list);
    if (const id scroll = ScrollViewOf(list))
        ScrollToPoint(scroll, 0, 0);
    Redraw(list);
}

int ListSelectedRow(id list)
{
    return List(list).selected;
}

void ListSelectRow(id list, int row)
{
    CListData& state = List(list);
    // An index outside the rows counts as no selection, so callers may pass -1 or a stale index.
    state.selected = row >= 0 && row < int(state.rows.size()) ? row : -1;
    Redraw(list);
    const id scroll = ScrollViewOf(list);
    if (!scroll || state.selected < 0)
        return;
    const NSRect clip = objc_msgSend<NSRect>(objc_msgSend<id>(scroll, S("contentView")), S("frame"));
    const double shown = StateOf<CScrollViewData>(scroll).scrollY;
    const double top = ScrollToShowRow(state.selected, Style::kRowHeight, shown, clip.size.height);
    // Left alone when the row is already in full view, so selecting it does not shift the list.
    if (top != shown)
        ScrollToPoint(scroll, 0, top);
}

void RegisterListView()
{
    const Class list = DefineClass("NSTableView", "NSControl", false);
    AddMethod(list, "initWithFrame:", ViewInitWithFrameAs<CListData>);
    AddMethod(list, "isFlipped", ReturnYes);
    AddMethod(list, "setDoubleAction:", ListSetDoubleAction);
    AddMethod(list, "mouseDown:", ListMouseDown);
    AddMethod(list, "keyDown:", ListKeyDown);
    AddMethod(list, "becomeFirstResponder", ListFocusChanged);
    AddMethod(list, "resignFirstResponder", ListFocusChanged);
    AddMethod(list, "drawRect:", ListDraw);
}

} // namespace Detail
} // namespace Kit
} // namespace Platform
