#pragma once
// NSView: a kit view over a desktop view (geometry, subviews, drawing,
// event delivery, tracking areas and tool tips).
#include "platform/desktop/Event.h"
#include "platform/desktop/Geometry.h"
#include "platform/desktop/IViewDelegate.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"
#include "platform/kit/KitCommon.h"
#include "platform/kit/KitNotificationCenter.h"
#include "platform/kit/KitPainter.h"
#include "platform/kit/KitTrackingArea.h"

#include <cassert>
#include <typeinfo>
#include <map>
#include <memory>
#include <vector>

namespace Platform {
namespace Kit {
namespace Detail {

class CViewData;
// The view's state, or null.
CViewData* ViewData(id view);

// A point in a view's own pixel grid: top-left origin, y down, fractional.
struct CPixel
{
    double x;
    double y;
};

// Whether the view's y axis points down.
bool IsFlipped(id view);

// A rectangle of the view's own Cocoa coordinates from a box of its pixels (top-left origin).
NSRect FrameOfBox(id view, const CBox& box);

// A box of the view's pixels (top-left origin) from a rectangle of its own Cocoa coordinates.
CBox BoxOfRect(id view, NSRect rect);

// The whole view as a box of its pixels.
CBox BoundsBox(id view);

// A view's state: its desktop view (whose delegate it is), frame, superview and subviews.
class CViewData : public CKitData, public D::IViewDelegate
{
public:
    id self = nil;
    std::unique_ptr<D::View> view;
    NSRect frame{};
    id superview = nil;
    std::vector<id> subviews;
    std::vector<id> trackingAreas;
    // The desktop tracking rectangle of each tooltip rectangle, by tooltip tag.
    std::map<int, int32_t> toolTipTracking;
    bool postsFrameChanged = true;
    bool focusMessagesSent = false;

    ~CViewData() override
    {
        for (id area : trackingAreas)
            Release(area);
        // The desktop view tells its delegate while it goes: not this half-gone one.
        if (view)
            view->SetDelegate(nullptr);
        view.reset();
    }

    double Height() const { return frame.size.height; }

    // Own Cocoa point to own pixel.
    CPixel ToPixel(NSPoint p) const
    {
        const double flip = Height() > 1 ? Height() - 1 : 0;
        return IsFlipped(self) ? CPixel{p.x, p.y} : CPixel{p.x, flip - p.y};
    }

    NSPoint FromPixel(CPixel p) const
    {
        const double flip = Height() > 1 ? Height() - 1 : 0;
        return IsFlipped(self) ? NSPoint{float(p.x), float(p.y)} : NSPoint{float(p.x), float(flip - p.y)};
    }

    // Own pixel to window content pixel.
    CPixel ToWindow(CPixel p) const
    {
        const D::Point origin = view->ToWindow(D::Point{});
        return CPixel{p.x + origin.x, p.y + origin.y};
    }

    CPixel FromWindow(CPixel p) const
    {
        const D::Point origin = view->ToWindow(D::Point{});
        return CPixel{p.x - origin.x, p.y - origin.y};
    }

    // Puts the desktop view where the Cocoa frame says, then its subviews.
    void SyncDesktopFrame()
    {
        if (view->GetWindow() && view->GetWindow()->GetContentView() == view.get())
            return;
        const double top = ViewData(superview) ? BoxOfRect(superview, frame).y : frame.origin.y;
        view->SetFrame(D::Rect{Near(frame.origin.x), Near(top), Near(frame.size.width), Near(frame.size.height)});
    }

    void SyncSubviews()
    {
        for (id sub : subviews)
            if (CViewData* data = ViewData(sub))
                data->SyncDesktopFrame();
        UpdateTrackingRects();
    }

    void UpdateTrackingRects()
    {
        for (id area : trackingAreas) {
            CTrackingData* tracking = Data<CTrackingData>(area);
            if (!tracking || !(tracking->options & kTrackingInVisibleRect))
                continue;
            view->RemoveTrackingRect(tracking->tag);
            tracking->tag = view->AddTrackingRect(view->GetBounds());
        }
    }

    // Sets the Cocoa frame; tells the subviews and the observers when it changed.
    void SetFrame(NSRect next)
    {
        const bool resized = next.size.width != frame.size.width || next.size.height != frame.size.height;
        const bool changed = resized || next.origin.x != frame.origin.x || next.origin.y != frame.origin.y;
        frame = next;
        SyncDesktopFrame();
        if (resized)
            SyncSubviews();
        if (changed && postsFrameChanged)
            Post("NSViewFrameDidChangeNotification", self);
    }

    // IViewDelegate
    void Draw(D::View& drawn, const D::DrawContext& context) override;
    bool HitTest(D::View&, D::Point p) override
    {
        static const SEL hitTest = S("hitTest:");
        const NSPoint inSuper = SuperPoint(CPixel{double(p.x), double(p.y)});
        return objc_msgSend<id>(self, hitTest, inSuper) != nil;
    }
    bool HandleEvent(D::View&, const D::Event& event) override;
    bool AcceptsFirstResponder(D::View&) override;
    // Sends resignFirstResponder when the desktop took the keys from the view by itself.
    void FocusChanged(D::View&, bool isFirstResponder) override;
    void FrameChanged(D::View& changed) override
    {
        // Only a window's content view is moved by the desktop itself.
        if (!changed.GetWindow() || changed.GetWindow()->GetContentView() != &changed)
            return;
        const D::Rect f = changed.GetFrame();
        const NSRect next{{0, 0}, {float(f.width), float(f.height)}};
        const bool resized = next.size.width != frame.size.width || next.size.height != frame.size.height;
        frame = next;
        if (resized) {
            SyncSubviews();
            if (postsFrameChanged)
                Post("NSViewFrameDidChangeNotification", self);
        }
    }
    void WindowChanged(D::View&) override
    {
        static const SEL moved = S("viewDidMoveToWindow");
        objc_msgSend(self, moved);
    }

    // A pixel of this view as a point of the superview's Cocoa coordinates
    // (window base coordinates without superview).
    NSPoint SuperPoint(CPixel local) const
    {
        if (CViewData* parent = ViewData(superview)) {
            const D::Rect f = view->GetFrame();
            return parent->FromPixel(CPixel{local.x + f.x, local.y + f.y});
        }
        const double flip = Height() > 1 ? Height() - 1 : 0;
        return NSPoint{float(local.x), float(flip - local.y)};
    }
};

// Gives the view its state (taken over) with the frame; answers the view.
id InitView(id self, CViewData* data, NSRect frame);

// initWithFrame: of a view class whose state is T (a CViewData).
template <class T>
id ViewInitWithFrameAs(id self, SEL, NSRect frame)
{
    return InitView(self, new T, frame);
}

// Reports a method that needs state self does not have (a method of one class sent to an object of
// another) as the runtime's error, and ends the process: there is nothing the method could work on.
[[noreturn]] void StateOfWrongKind(id self, const char* kind);

// The state of kind T of an object whose class made it (a view's initWithFrame:, InitWithData).
template <class T>
T& StateOf(id self)
{
    T* state = Data<T>(self);
    if (!state)
        StateOfWrongKind(self, typeid(T).name());
    return *state;
}

// dealloc of views: lets go of the subviews and the desktop view.
void ViewDealloc(id self, SEL selector);

// The view's bounds (origin 0, its frame's size).
NSRect ViewBounds(id self, SEL);

// Takes the view out of its superview (releasing it).
void ViewRemoveFromSuperview(id self, SEL);

// Adds sub above (place > 0) or below (place < 0) other, or at the top or bottom without other.
void AddSubviewAt(id self, id sub, int place, id other);

// Where a pointer event happened in the view's pixels (top-left origin, y down).
CPixel EventPixel(id view, id event);

// A rectangle of the view's own coordinates on the screen (top-left origin, whole pixels).
D::Rect ScreenRectOfViewRect(id view, NSRect rect);

// Registers NSView.
void RegisterView();

} // namespace Detail
} // namespace Kit
} // namespace Platform
