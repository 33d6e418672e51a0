/*
 * Decides what a window does with a key sent to it: WindowKeyDown turns Return, Enter and Escape
 * into button clicks and Tab into a focus move, and gives unused keys to Unhandled. Each focus
 * move rebuilds the key view list from the content view's tree, so no stored order can go stale.
 * The index and ordering rules take plain numbers and points, which lets tests run them without a
 * window.
 */
#include "platform/kit/KitWindowKeys.h"

#include "platform/desktop/Event.h"
#include "platform/desktop/View.h"
#include "platform/kit/KitButton.h"
#include "platform/kit/KitEvent.h"
#include "platform/kit/KitView.h"

#include <algorithm>

namespace Platform {
namespace Kit {
namespace Detail {

namespace {

bool Shows(id view)
{
    CViewData* data = ViewData(view);
    return data && !data->view->IsHiddenOrHasHiddenAncestor() && data->view->IsEnabled();
}

bool IsKeyView(id view)
{
    return (IsKindOf(view, "NSTextField") || IsKindOf(view, "NSTableView")) && Shows(view)
        && objc_msgSend<BOOL>(view, S("canBecomeKeyView")) && objc_msgSend<BOOL>(view, S("acceptsFirstResponder"));
}

void Collect(id view, std::vector<id>& out)
{
    // A hidden view ends the walk for its whole subtree.
    CViewData* data = ViewData(view);
    if (!data || data->view->IsHidden())
        return;
    if (IsKeyView(view))
        out.push_back(view);
    for (id sub : data->subviews)
        Collect(sub, out);
}

// Buttons of the view's tree whose key equivalent is the text.
id ButtonWithKey(id view, const std::string& key)
{
    CViewData* data = ViewData(view);
    if (!data || data->view->IsHidden())
        return nil;
    // A matching button that is hidden or disabled does not end the search; a later one with the
    // same key can still be found.
    if (IsKindOf(view, "NSButton") && StateOf<CButtonData>(view).keyEquivalent == key && Shows(view))
        return view;
    for (id sub : data->subviews)
        if (const id found = ButtonWithKey(sub, key))
            return found;
    return nil;
}

void MoveFocus(id window, int step)
{
    const std::vector<id> views = KeyViews(window);
    if (views.empty())
        return;
    // A first responder that is not a key view gives -1, so Tab starts at the first key view and
    // Shift-Tab at the last.
    const auto at = std::find(views.begin(), views.end(), objc_msgSend<id>(window, S("firstResponder")));
    const int current = at == views.end() ? -1 : int(at - views.begin());
    objc_msgSend<BOOL>(
        window, S("makeFirstResponder:"), views[size_t(NextKeyViewIndex(int(views.size()), current, step))]);
}

// A hidden or disabled button takes no keys.
bool Click(id button)
{
    if (!button || !Shows(button))
        return false;
    objc_msgSend(button, S("performClick:"), static_cast<id>(nil));
    return true;
}

} // namespace

int NextKeyViewIndex(int count, int current, int step)
{
    if (count <= 0)
        return -1;
    if (current < 0 || current >= count)
        return step > 0 ? 0 : count - 1;
    // The remainder of a negative number is not positive in C++, hence the added count: 3 views,
    // current 0, step -1 gives (-1 + 3) % 3 = 2.
    return ((current + step) % count + count) % count;
}

bool PrecedesInFocusOrder(D::Point a, D::Point b)
{
    return a.y != b.y ? a.y < b.y : a.x < b.x;
}

std::vector<id> KeyViews(id window)
{
    std::vector<id> views;
    Collect(objc_msgSend<id>(window, S("contentView")), views);
    // Window points make views of different parents comparable; the stable sort keeps tree order
    // for views at the same point.
    std::stable_sort(views.begin(), views.end(), [](id a, id b) {
        return PrecedesInFocusOrder(ViewData(a)->view->ToWindow(D::Point{}), ViewData(b)->view->ToWindow(D::Point{}));
    });
    return views;
}

void WindowKeyDown(id self, SEL selector, id event)
{
    const CEventData* data = EventData(event);
    if (!data) {
        Unhandled(self, selector, event);
        return;
    }
    const D::Event& e = data->event;
    const id content = objc_msgSend<id>(self, S("contentView"));
    bool handled = false;
    switch (e.keyCode) {
    case D::kKeyCodeReturn:
    case D::kKeyCodeKeypadEnter:
        // The second search runs only when the default button is missing, hidden or disabled.
        handled = Click(ControlOfCell(objc_msgSend<id>(self, S("defaultButtonCell"))))
            || Click(ButtonWithKey(content, "\r"));
        break;
    case D::kKeyCodeEscape: handled = Click(ButtonWithKey(content, "\x1b")); break;
    case D::kKeyCodeTab:
        // Tab counts as handled even when there is no key view to move to.
        MoveFocus(self, (e.modifierFlags & D::kModifierShift) ? -1 : 1);
        handled = true;
        break;
    default: break;
    }
    if (!handled)
        Unhandled(self, selector, event);
}

void WindowSelectNextKeyView(id self, SEL, id)
{
    MoveFocus(self, 1);
}

void WindowSelectPreviousKeyView(id self, SEL, id)
{
    MoveFocus(self, -1);
}

} // namespace Detail
} // namespace Kit
} // namespace Platform
