/*
 * Keeps a tree of views linked by plain pointers both ways, with geometry relative to the
 * superview. The window is read from the root view alone, so GetWindow climbs the superviews at
 * each call, and moving a view can change the window of its whole branch, which
 * NotifyWindowChanged tells from the top down. Visible changes go through SetNeedsDisplay, which
 * cuts the rectangle to the bounds and hands it to the window in content coordinates. Hit tests
 * run the other way, from a view down into its subviews.
 */
#include "platform/desktop/View.h"

#include <algorithm>

#include "platform/desktop/Desktop.h"
#include "platform/desktop/IViewDelegate.h"
#include "platform/desktop/Window.h"

namespace Platform {
namespace Desktop {

View::View(Rect frame, IViewDelegate* delegate) : m_delegate(delegate), m_frame(frame)
{
}

View::~View()
{
    if (m_delegate)
        m_delegate->ViewDestroyed(*this);
    // A view going away tells its behaviour nothing more.
    m_delegate = nullptr;
    if (m_contentWindow)
        m_contentWindow->SetContentView(nullptr);
    RemoveFromSuperview();
    // Cut loose after the removal above, which still reaches the subviews through this view to
    // tell them that the window is gone.
    for (View* child : m_subviews)
        child->m_superview = nullptr;
    Desktop::Get().ForgetView(this);
}

void View::SetFrame(Rect frame)
{
    if (frame.x == m_frame.x && frame.y == m_frame.y && frame.width == m_frame.width && frame.height == m_frame.height)
        return;
    // Once m_frame changes the old area is no longer known here, so the superview marks it first.
    if (m_superview)
        m_superview->SetNeedsDisplay(m_frame);
    m_frame = frame;
    SetNeedsDisplay();
    if (m_delegate)
        m_delegate->FrameChanged(*this);
}

void View::AddSubview(View* view)
{
    AddSubviewAbove(view, nullptr);
}

void View::AddSubviewAbove(View* view, View* other)
{
    InsertSubview(view, other, true);
}

void View::AddSubviewBelow(View* view, View* other)
{
    InsertSubview(view, other, false);
}

void View::InsertSubview(View* view, View* other, bool above)
{
    // Refuses null, the view itself and its ancestors: an ancestor as subview would close a ring
    // that GetWindow climbs forever.
    if (!view || view == this || IsDescendantOf(view))
        return;
    // Read before the view leaves its old place, for the comparison at the end: a move within one
    // window sends no WindowChanged.
    Window* before = view->GetWindow();
    if (view->m_superview) {
        auto& old = view->m_superview->m_subviews;
        old.erase(std::remove(old.begin(), old.end(), view), old.end());
        view->m_superview->SetNeedsDisplay(view->m_frame);
    }
    // Searched after the removal, which may have changed this same list: with A, B, C, putting A
    // above B leaves B, C and then gives B, A, C. A view placed next to itself is no longer found
    // and goes to the top or bottom.
    auto at = std::find(m_subviews.begin(), m_subviews.end(), other);
    if (at == m_subviews.end())
        at = above ? m_subviews.end() : m_subviews.begin();
    else if (above)
        ++at;
    m_subviews.insert(at, view);
    view->m_superview = this;
    view->SetNeedsDisplay();
    if (before != view->GetWindow())
        view->NotifyWindowChanged();
}

void View::RemoveFromSuperview()
{
    if (!m_superview)
        return;
    Window* before = GetWindow();
    // Marked while the superview is still set; afterwards no path leads from this view to the
    // window.
    m_superview->SetNeedsDisplay(m_frame);
    auto& list = m_superview->m_subviews;
    list.erase(std::remove(list.begin(), list.end(), this), list.end());
    m_superview = nullptr;
    // Told once the view is out: a first responder that loses the keys with it sees itself out of the window.
    if (before)
        before->ForgetView(this);
    if (before != GetWindow())
        NotifyWindowChanged();
}

bool View::IsDescendantOf(const View* view) const
{
    for (const View* v = this; v; v = v->m_superview)
        if (v == view)
            return true;
    return false;
}

Window* View::GetWindow() const
{
    const View* top = this;
    while (top->m_superview)
        top = top->m_superview;
    return top->m_contentWindow;
}

void View::SetContentWindow(Window* window)
{
    if (m_contentWindow == window)
        return;
    m_contentWindow = window;
    NotifyWindowChanged();
}

void View::NotifyWindowChanged()
{
    if (m_delegate)
        m_delegate->WindowChanged(*this);
    // A copy keeps the iteration valid when a delegate adds or removes subviews in WindowChanged.
    std::vector<View*> children = m_subviews;
    for (View* child : children)
        child->NotifyWindowChanged();
}

void View::SetHidden(bool hidden)
{
    if (hidden == m_hidden)
        return;
    if (hidden)
        SetNeedsDisplay();
    m_hidden = hidden;
    if (hidden) {
        if (Window* window = GetWindow()) {
            // The first responder may be this view or one anywhere below it; either way it must
            // give up the keys, since it no longer shows.
            View* responder = window->GetFirstResponder();
            if (responder && responder->IsDescendantOf(this))
                window->MakeFirstResponder(nullptr);
        }
    } else {
        SetNeedsDisplay();
    }
}

bool View::IsHiddenOrHasHiddenAncestor() const
{
    for (const View* v = this; v; v = v->m_superview)
        if (v->m_hidden)
            return true;
    return false;
}

void View::SetAlpha(float alpha)
{
    // With 0 as the first argument of max, a NaN also ends as 0 and cannot count as a change at
    // each call.
    alpha = std::min(1.0f, std::max(0.0f, alpha));
    if (alpha == m_alpha)
        return;
    m_alpha = alpha;
    SetNeedsDisplay();
}

void View::SetNeedsDisplay(Rect rect)
{
    // In a view 100 wide, a rectangle at x -10 with width 30 is cut to x 0 and width 20; one
    // wholly outside invalidates nothing.
    Rect visible = rect.Intersect(GetBounds());
    if (visible.IsEmpty())
        return;
    Window* window = GetWindow();
    if (!window)
        return;
    Point origin = ToWindow(Point{visible.x, visible.y});
    window->Invalidate(Rect{origin.x, origin.y, visible.width, visible.height});
}

bool View::NeedsDisplay() const
{
    Window* window = GetWindow();
    if (!window)
        return false;
    Point origin = ToWindow(Point{0, 0});
    return !window->GetDirtyRect().Intersect(GetBounds().Offset(origin.x, origin.y)).IsEmpty();
}

Point View::ToWindow(Point p) const
{
    // Stops before the root, whose frame origin is not added, as its top left is the content's (0,
    // 0). In a view at (10, 5) inside one at (20, 30) under the root, (1, 1) becomes (31, 36).
    for (const View* v = this; v && v->m_superview; v = v->m_superview) {
        p.x += v->m_frame.x;
        p.y += v->m_frame.y;
    }
    return p;
}

Point View::FromWindow(Point p) const
{
    Point origin = ToWindow(Point{0, 0});
    return Point{p.x - origin.x, p.y - origin.y};
}

Point View::ToScreen(Point p) const
{
    Window* window = GetWindow();
    if (!window)
        return p;
    Point inWindow = ToWindow(p);
    Rect content = window->GetContentRect();
    return Point{inWindow.x + content.x, inWindow.y + content.y};
}

Point View::FromScreen(Point p) const
{
    Window* window = GetWindow();
    if (!window)
        return p;
    Rect content = window->GetContentRect();
    return FromWindow(Point{p.x - content.x, p.y - content.y});
}

View* View::HitTest(Point p)
{
    // Cuts off the whole branch: a part of a subview that reaches outside this frame is not hit.
    if (m_hidden || !m_frame.Contains(p))
        return nullptr;
    Point local{p.x - m_frame.x, p.y - m_frame.y};
    for (auto it = m_subviews.rbegin(); it != m_subviews.rend(); ++it)
        if (View* hit = (*it)->HitTest(local))
            return hit;
    // Asked after the subviews, so a delegate that lets the pointer through does not take it from
    // them.
    if (m_delegate && !m_delegate->HitTest(*this, local))
        return nullptr;
    return this;
}

int32_t View::AddTrackingRect(Rect rect)
{
    m_tracking.push_back(CTrackingRect{m_nextTag, rect});
    // Tooltips draw from the same counter, so within a view no tag stands for both a tracking and
    // a tooltip rectangle.
    return m_nextTag++;
}

void View::RemoveTrackingRect(int32_t tag)
{
    m_tracking.erase(
        std::remove_if(m_tracking.begin(), m_tracking.end(), [tag](const CTrackingRect& t) { return t.tag == tag; }),
        m_tracking.end());
}

std::vector<Rect> View::GetTrackingRects() const
{
    std::vector<Rect> rects;
    for (const CTrackingRect& t : m_tracking)
        rects.push_back(t.rect);
    return rects;
}

int32_t View::AddToolTipRect(Rect rect, std::function<std::string()> text)
{
    m_toolTips.push_back(CToolTip{m_nextTag, rect, std::move(text)});
    return m_nextTag++;
}

void View::RemoveToolTip(int32_t tag)
{
    m_toolTips.erase(
        std::remove_if(m_toolTips.begin(), m_toolTips.end(), [tag](const CToolTip& t) { return t.tag == tag; }),
        m_toolTips.end());
}

bool View::ToolTipAt(Point p, std::string& text) const
{
    // Backwards, because the rectangle added last counts as topmost. One without a text function
    // still answers true, with an empty text, and covers those below it.
    for (auto it = m_toolTips.rbegin(); it != m_toolTips.rend(); ++it) {
        if (it->rect.Contains(p)) {
            text = it->text ? it->text() : std::string();
            return true;
        }
    }
    return false;
}

} // namespace Desktop
} // namespace Platform
