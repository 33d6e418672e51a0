#pragma once
// A view of the offscreen desktop: a rectangle in its superview with
// z-ordered subviews, state flags, tracking areas and tooltip rectangles.
// Whoever creates a view owns it; destroying it takes it out of its tree and
// leaves its subviews without superview.
#include <functional>
#include <string>
#include <vector>

#include "platform/desktop/Geometry.h"

namespace Platform {
namespace Desktop {

class IViewDelegate;
class Window;

class View
{
public:
    // A view with that frame (superview coordinates) and behaviour (not owned; may be null).
    explicit View(Rect frame = Rect(), IViewDelegate* delegate = nullptr);
    // Tells the delegate, leaves the tree, orphans the subviews.
    ~View();
    View(const View&) = delete;
    View& operator=(const View&) = delete;

    // The behaviour, or null.
    IViewDelegate* GetDelegate() const { return m_delegate; }
    // Replaces the behaviour (not owned).
    void SetDelegate(IViewDelegate* delegate) { m_delegate = delegate; }
    // A free word for whoever implements the view.
    void* GetUserData() const { return m_userData; }
    // Stores the free word.
    void SetUserData(void* data) { m_userData = data; }

    // The frame in superview coordinates.
    Rect GetFrame() const { return m_frame; }
    // Moves or resizes; redraws old and new area and tells the delegate when it changed.
    void SetFrame(Rect frame);
    // (0, 0) and the frame size.
    Rect GetBounds() const { return Rect{0, 0, m_frame.width, m_frame.height}; }

    // The superview, or null.
    View* GetSuperview() const { return m_superview; }
    // The subviews, bottom first.
    const std::vector<View*>& GetSubviews() const { return m_subviews; }
    // Adds a view on top of the subviews (taking it from its old superview).
    void AddSubview(View* view);
    // Adds a view directly above another subview (on top when other is not a subview).
    void AddSubviewAbove(View* view, View* other);
    // Adds a view directly below another subview (at the bottom when other is not a subview).
    void AddSubviewBelow(View* view, View* other);
    // Takes the view out of its superview.
    void RemoveFromSuperview();
    // Whether this view is view or one of its ancestors.
    bool IsDescendantOf(const View* view) const;

    // The window that shows the view (through its ancestors), or null.
    Window* GetWindow() const;

    // Hides or shows the view.
    void SetHidden(bool hidden);
    // The own hidden flag.
    bool IsHidden() const { return m_hidden; }
    // Whether the view or an ancestor is hidden.
    bool IsHiddenOrHasHiddenAncestor() const;
    // Stores the enabled flag.
    void SetEnabled(bool enabled) { m_enabled = enabled; }
    // The enabled flag (true at first).
    bool IsEnabled() const { return m_enabled; }
    // Opacity 0..1 the view and its subviews are composed with.
    void SetAlpha(float alpha);
    // The opacity (1 at first).
    float GetAlpha() const { return m_alpha; }

    // Marks a rectangle (view coordinates) for redrawing.
    void SetNeedsDisplay(Rect rect);
    // Marks the whole view for redrawing.
    void SetNeedsDisplay() { SetNeedsDisplay(GetBounds()); }
    // Whether a part of the view waits for redrawing.
    bool NeedsDisplay() const;

    // Converts a point of this view into window content coordinates.
    Point ToWindow(Point p) const;
    // Converts a point of window content coordinates into this view.
    Point FromWindow(Point p) const;
    // Converts a point of this view into screen coordinates (window needed; else unchanged).
    Point ToScreen(Point p) const;
    // Converts a screen point into this view (window needed; else unchanged).
    Point FromScreen(Point p) const;
    // The deepest shown view at p (superview coordinates) that takes the pointer, or null.
    View* HitTest(Point p);

    // Adds a rectangle (view coordinates) inside which the pointer is tracked; answers its tag.
    int32_t AddTrackingRect(Rect rect);
    // Removes a tracking rectangle.
    void RemoveTrackingRect(int32_t tag);
    // The tracking rectangles.
    std::vector<Rect> GetTrackingRects() const;
    // Adds a tooltip rectangle whose text is asked when shown; answers its tag.
    int32_t AddToolTipRect(Rect rect, std::function<std::string()> text);
    // Removes a tooltip rectangle.
    void RemoveToolTip(int32_t tag);
    // The text of the topmost tooltip rectangle at p (view coordinates), asked now; empty when none.
    bool ToolTipAt(Point p, std::string& text) const;
    // How many tooltip rectangles the view has.
    size_t GetToolTipCount() const { return m_toolTips.size(); }

    // Sets the window that shows this view as its content (called by the window).
    void SetContentWindow(Window* window);

private:
    void InsertSubview(View* view, View* other, bool above);

    struct CTrackingRect
    {
        int32_t tag;
        Rect rect;
    };
    struct CToolTip
    {
        int32_t tag;
        Rect rect;
        std::function<std::string()> text;
    };

    void NotifyWindowChanged();

    IViewDelegate* m_delegate;
    void* m_userData = nullptr;
    Rect m_frame;
    View* m_superview = nullptr;
    Window* m_contentWindow = nullptr;
    std::vector<View*> m_subviews;
    bool m_hidden = false;
    bool m_enabled = true;
    float m_alpha = 1.0f;
    int32_t m_nextTag = 1;
    std::vector<CTrackingRect> m_tracking;
    std::vector<CToolTip> m_toolTips;
};

} // namespace Desktop
} // namespace Platform
