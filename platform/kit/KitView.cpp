/*
 * Builds NSView on the desktop's views. The state of a kit view holds its frame, superview and
 * ordered subviews, and owns a D::View that mirrors them on the desktop side. Messages to the view
 * update the kit's state and carry the change over to the desktop view; the desktop calls back
 * through the CViewData methods, which turn drawing, events and focus into Objective-C messages.
 * Desktop pixels count down from the top, while an unflipped view counts up from the bottom, so
 * rectangles and points are converted wherever the two sides meet.
 */
#include "platform/kit/KitView.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Event.h"
#include "platform/desktop/Geometry.h"
#include "platform/desktop/IViewDelegate.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"
#include "platform/kit/KitEvent.h"
#include "platform/kit/KitGraphicsContext.h"
#include "platform/kit/KitToolTips.h"
#include "platform/kit/KitWindow.h"
#include "platform/nativegraphics/NativeContext.h"

#include <cxxabi.h>

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <cmath>
#include <string>
#include <vector>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

// Asked by message rather than read from the state, so that a view class changes its direction by
// overriding isFlipped.
bool IsFlipped(id view)
{
    static const SEL isFlipped = S("isFlipped");
    return objc_msgSend<BOOL>(view, isFlipped) == YES;
}

CViewData* ViewData(id view)
{
    return Data<CViewData>(view);
}

// Turns a box measured from the top into a rectangle in the view's own coordinates. In an
// unflipped view 100 high, a box at y 10 with height 20 gets origin y 100 - 10 - 20 = 70; a
// flipped view keeps the 10.
NSRect FrameOfBox(id view, const CBox& box)
{
    const double top = IsFlipped(view) ? box.y : ViewBounds(view, nullptr).size.height - box.y - box.height;
    return NSRect{{float(box.x), float(top)}, {float(box.width), float(box.height)}};
}

// The inverse of FrameOfBox: in the same unflipped view 100 high, origin y 70 with height 20 gives
// the top 100 - (70 + 20) = 10.
CBox BoxOfRect(id view, NSRect rect)
{
    const double top = IsFlipped(view)
        ? rect.origin.y
        : ViewBounds(view, nullptr).size.height - (double(rect.origin.y) + rect.size.height);
    return CBox{rect.origin.x, top, rect.size.width, rect.size.height};
}

CBox BoundsBox(id view)
{
    const NSRect bounds = ViewBounds(view, nullptr);
    return CBox{0, 0, bounds.size.width, bounds.size.height};
}

// Reports the mismatch and ends the process; it does not return to the caller. The kind is a
// mangled type name, shown as it is when it cannot be demangled.
void StateOfWrongKind(id self, const char* kind)
{
    int status = 0;
    char* readable = abi::__cxa_demangle(kind, nullptr, nullptr, &status);
    objc_reportError(std::string("an object of class ") + (self ? object_getClassName(self) : "nil") + " has no "
        + (status == 0 && readable ? readable : kind) + " state: a method of another class was sent to it");
    // __cxa_demangle allocates its result with malloc, so it is freed with free, which also takes
    // the null of a failed call.
    std::free(readable);
    std::abort();
}

// Ties the three parts together: the data knows its object, the desktop view calls the data as its
// delegate, and the user data leads from the desktop view back to the object. None of these links
// retains self, as a view that retained itself would not be deallocated.
id InitView(id self, CViewData* data, NSRect frame)
{
    data->self = self;
    data->frame = frame;
    // The desktop view is placed in whole pixels, while data->frame keeps the fractions it was
    // given.
    data->view.reset(new D::View(
        D::Rect{Near(frame.origin.x), Near(frame.origin.y), Near(frame.size.width), Near(frame.size.height)}, data));
    data->view->SetUserData(self);
    SetData(self, data);
    return self;
}

namespace {

// By message, so that each view class makes its own kind of state.
id ViewInit(id self, SEL)
{
    return objc_msgSend<id>(self, S("initWithFrame:"), NSRect{});
}

} // namespace

// Takes the tree apart before the state goes. A subview that someone else still retains lives on
// without a superview, rather than pointing at this freed one.
void ViewDealloc(id self, SEL selector)
{
    if (CViewData* data = ViewData(self)) {
        std::vector<id> subviews;
        // The list is emptied first, so code run by the releases below finds no subviews here and
        // cannot disturb the loop.
        subviews.swap(data->subviews);
        for (id sub : subviews) {
            if (CViewData* subData = ViewData(sub)) {
                subData->superview = nil;
                subData->view->RemoveFromSuperview();
            }
            // Gives back the reference that AddSubviewAt took.
            Release(sub);
        }
        if (data->view)
            data->view->RemoveFromSuperview();
    }
    // The state has to go before the root's dealloc, after which self may no longer be touched.
    SetData(self, nullptr);
    const objc_super super{self, RootClass()};
    objc_msgSendSuper(&super, selector);
}

// The origin is zero whatever the frame's origin is, and the size is the frame's. Without state
// the result is an empty rectangle. Other functions here call it directly, with a null selector.
NSRect ViewBounds(id self, SEL)
{
    CViewData* data = ViewData(self);
    return data ? NSRect{{0, 0}, data->frame.size} : NSRect{};
}

namespace {

void ViewSetFrame(id self, SEL, NSRect frame)
{
    if (CViewData* data = ViewData(self))
        data->SetFrame(frame);
}

// Keeps the size, as setFrameSize: keeps the origin. The three setters meet in
// CViewData::SetFrame, so what must follow a frame change belongs there.
void ViewSetFrameOrigin(id self, SEL, NSPoint origin)
{
    if (CViewData* data = ViewData(self))
        data->SetFrame(NSRect{origin, data->frame.size});
}

void ViewSetFrameSize(id self, SEL, NSSize size)
{
    if (CViewData* data = ViewData(self))
        data->SetFrame(NSRect{data->frame.origin, size});
}

// Fills a new array on each call, so a caller may add or remove subviews while walking it, and
// changing the array does not change the view.
id ViewSubviews(id self, SEL)
{
    const id array = AllocInit(objc_getClass("NSMutableArray"));
    if (CViewData* data = ViewData(self))
        for (id sub : data->subviews)
            objc_msgSend(array, S("addObject:"), sub);
    return Autorelease(array);
}

// The window is not stored but looked up through the desktop view, so it needs no update when a
// view above this one moves to another window.
id ViewWindow(id self, SEL)
{
    CViewData* data = ViewData(self);
    return data ? WindowOfDesktopWindow(data->view->GetWindow()) : nil;
}

} // namespace

// Undoes AddSubviewAt on both sides. A view without a superview is left alone, so a second call
// does not release it twice.
void ViewRemoveFromSuperview(id self, SEL)
{
    CViewData* data = ViewData(self);
    if (!data || !data->superview)
        return;
    CViewData* parent = ViewData(data->superview);
    data->superview = nil;
    if (parent) {
        auto& list = parent->subviews;
        list.erase(std::remove(list.begin(), list.end(), self), list.end());
    }
    data->view->RemoveFromSuperview();
    // Last, because this may be the final reference, and data goes with the object.
    Release(self);
}

// Inserts sub below other for a negative place and above it for a positive one. When other is nil
// or not a subview of self, sub goes to the very back or the very front instead. A view is not
// added to itself.
void AddSubviewAt(id self, id sub, int place, id other)
{
    CViewData* data = ViewData(self);
    CViewData* subData = ViewData(sub);
    if (!data || !subData || sub == self)
        return;
    // Taken before the removal, which drops the old superview's reference and could otherwise free
    // sub. This reference then becomes the new superview's.
    Retain(sub);
    ViewRemoveFromSuperview(sub, nullptr);
    auto& list = data->subviews;
    // Searched only after the removal, which may have changed this same list. Moving A above B in
    // A, B, C leaves B, C, finds B, steps past it and gives B, A, C.
    auto at = std::find(list.begin(), list.end(), other);
    if (!other || at == list.end())
        at = place < 0 ? list.begin() : list.end();
    else if (place > 0)
        ++at;
    at = list.insert(at, sub);
    subData->superview = self;
    // The desktop keeps the kit's order: the view goes right next to a kit
    // neighbour (rebuilding the whole order made adding n views cost n^3).
    if (at != list.begin())
        data->view->AddSubviewAbove(subData->view.get(), ViewData(*std::prev(at))->view.get());
    else if (std::next(at) != list.end())
        data->view->AddSubviewBelow(subData->view.get(), ViewData(*std::next(at))->view.get());
    else
        data->view->AddSubview(subData->view.get());
    // InitView placed the desktop view before it had a superview; its place is worked out again
    // now that there is one.
    subData->SyncDesktopFrame();
}

namespace {

void ViewAddSubview(id self, SEL, id sub)
{
    AddSubviewAt(self, sub, 1, nil);
}

void ViewAddSubviewPositioned(id self, SEL, id sub, int place, id other)
{
    AddSubviewAt(self, sub, place, other);
}

BOOL ViewIsHidden(id self, SEL)
{
    CViewData* data = ViewData(self);
    return data && data->view->IsHidden() ? YES : NO;
}

// Does nothing when the state stays the same, so viewDidHide: and viewDidUnhide: are sent once per
// real change, after the desktop view has changed.
void ViewSetHidden(id self, SEL, BOOL hidden)
{
    CViewData* data = ViewData(self);
    if (!data || data->view->IsHidden() == (hidden == YES))
        return;
    data->view->SetHidden(hidden == YES);
    objc_msgSend(self, S(hidden ? "viewDidHide:" : "viewDidUnhide:"), static_cast<id>(nullptr));
}

BOOL ViewIsHiddenOrHasHiddenAncestor(id self, SEL)
{
    CViewData* data = ViewData(self);
    return data && data->view->IsHiddenOrHasHiddenAncestor() ? YES : NO;
}

// Passing NO is ignored; it does not cancel a redraw already asked for.
void ViewSetNeedsDisplay(id self, SEL, BOOL flag)
{
    CViewData* data = ViewData(self);
    if (data && flag)
        data->view->SetNeedsDisplay();
}

void ViewSetNeedsDisplayInRect(id self, SEL, NSRect rect)
{
    CViewData* data = ViewData(self);
    if (!data)
        return;
    const double top = BoxOfRect(self, rect).y;
    // Rounds outwards so that partly covered pixels are redrawn too. A rectangle at x 1.5 with
    // width 2 ends at 3.5, so it becomes left 1 and width 4 - 1 = 3.
    const int32_t left = int32_t(std::floor(rect.origin.x));
    const int32_t upper = int32_t(std::floor(top));
    data->view->SetNeedsDisplay(D::Rect{left, upper, int32_t(std::ceil(rect.origin.x + rect.size.width)) - left,
        int32_t(std::ceil(top + rect.size.height)) - upper});
}

// Asks the whole window to display, not just this view; a view outside a window does nothing.
void ViewDisplayIfNeeded(id self, SEL)
{
    CViewData* data = ViewData(self);
    if (data && data->view->GetWindow())
        data->view->GetWindow()->Display();
}

void ViewSetAlphaValue(id self, SEL, float alpha)
{
    if (CViewData* data = ViewData(self))
        data->view->SetAlpha(alpha);
}

float ViewAlphaValue(id self, SEL)
{
    CViewData* data = ViewData(self);
    return data ? data->view->GetAlpha() : 0.0f;
}

void ViewSetPostsFrameChanged(id self, SEL, BOOL flag)
{
    if (CViewData* data = ViewData(self))
        data->postsFrameChanged = flag == YES;
}

// Converts a point of view (window base coordinates for nil) to window content pixels.
CPixel ToWindowPixel(id view, NSPoint p, id window)
{
    if (CViewData* data = ViewData(view))
        return data->ToWindow(data->ToPixel(p));
    const D::Window* desktop = DesktopWindowOf(window);
    // Base coordinates count up from the window's bottom row. At height 200, y 0 is pixel row 199
    // and y 199 is row 0. With no window the row is just -y, which FromWindowPixel turns back the
    // same way.
    const double height = desktop ? desktop->GetBackingSize().height : 0;
    return CPixel{p.x, (height > 1 ? height - 1 : 0) - p.y};
}

// The inverse of ToWindowPixel, with the same height - 1 flip for a nil view.
NSPoint FromWindowPixel(id view, CPixel p, id window)
{
    if (CViewData* data = ViewData(view))
        return data->FromPixel(data->FromWindow(p));
    const D::Window* desktop = DesktopWindowOf(window);
    const double height = desktop ? desktop->GetBackingSize().height : 0;
    return NSPoint{float(p.x), float((height > 1 ? height - 1 : 0) - p.y)};
}

// Goes through window pixels, the one space both views share, so both have to be in the same
// window for the result to mean anything. A nil other stands for the base coordinates of self's
// window.
NSPoint ViewConvertPointFromView(id self, SEL, NSPoint p, id other)
{
    const id window = ViewWindow(self, nullptr);
    return FromWindowPixel(self, ToWindowPixel(other, p, window), window);
}

NSPoint ViewConvertPointToView(id self, SEL, NSPoint p, id other)
{
    const id window = ViewWindow(self, nullptr);
    return FromWindowPixel(other, ToWindowPixel(self, p, window), window);
}

// Finds the frontmost visible view under p, or nil when p lies outside this view or the view is
// hidden. A hidden view hides its whole subtree from the search, and a subview is not hit where it
// sticks out of its parent.
id ViewHitTest(id self, SEL selector, NSPoint p)
{
    CViewData* data = ViewData(self);
    if (!data || data->view->IsHidden())
        return nil;
    // p is in the superview's coordinates: find its pixel in this view.
    CPixel local;
    // The superview turns p into its own pixels, and the desktop frame's corner then gives the
    // offset within this view.
    if (CViewData* parent = ViewData(data->superview)) {
        const CPixel inParent = parent->ToPixel(p);
        const D::Rect f = data->view->GetFrame();
        local = CPixel{inParent.x - f.x, inParent.y - f.y};
    } else {
        // Without a superview p is taken as a point of this view counted from its bottom row: at
        // height 50, y 0 is pixel row 49.
        const double flip = data->Height() > 1 ? data->Height() - 1 : 0;
        local = CPixel{p.x, flip - p.y};
    }
    const D::Rect f = data->view->GetFrame();
    // The far edges are outside: a view 10 wide takes x from 0 up to but not including 10, so
    // views side by side do not both claim a point.
    if (local.x < 0 || local.y < 0 || local.x >= f.width || local.y >= f.height)
        return nil;
    const NSPoint own = data->FromPixel(local);
    // The last subview is in front, so the list is walked backwards. Each is asked by message,
    // with the point in this view's coordinates, so that overrides of hitTest: count.
    for (auto it = data->subviews.rbegin(); it != data->subviews.rend(); ++it)
        if (const id hit = objc_msgSend<id>(*it, selector, own))
            return hit;
    return self;
}

// Retains the area until removeTrackingArea:. The area has room for one tag, so it belongs to one
// view at a time.
void ViewAddTrackingArea(id self, SEL, id area)
{
    CViewData* data = ViewData(self);
    CTrackingData* tracking = Data<CTrackingData>(area);
    if (!data || !tracking)
        return;
    data->trackingAreas.push_back(Retain(area));
    // With kTrackingInVisibleRect the area's own rectangle is ignored and the view's bounds at
    // this moment are used.
    D::Rect rect = data->view->GetBounds();
    if (!(tracking->options & kTrackingInVisibleRect)) {
        // The desktop wants the top left pixel. In an unflipped view a rectangle at y 10 with
        // height 20 covers rows 10 to 29, so its top row is 10 + 20 - 1 = 29.
        const CPixel corner = data->ToPixel(NSPoint{tracking->rect.origin.x,
            IsFlipped(self) ? tracking->rect.origin.y : tracking->rect.origin.y + tracking->rect.size.height - 1});
        rect = D::Rect{
            Near(corner.x), Near(corner.y), Near(tracking->rect.size.width), Near(tracking->rect.size.height)};
    }
    tracking->tag = data->view->AddTrackingRect(rect);
}

void ViewRemoveTrackingArea(id self, SEL, id area)
{
    CViewData* data = ViewData(self);
    CTrackingData* tracking = Data<CTrackingData>(area);
    if (!data || !tracking)
        return;
    auto& list = data->trackingAreas;
    const auto found = std::find(list.begin(), list.end(), area);
    // An area that was not added here holds no reference of this view, so it must not be released.
    if (found == list.end())
        return;
    list.erase(found);
    // The tag is read before the Release, which may free the area and its state.
    data->view->RemoveTrackingRect(tracking->tag);
    Release(area);
}

// Registers the rectangle twice on the desktop, for the text and for the pointer, and returns the
// tag that removeToolTip: needs, or 0 without state. The owner and userData are not retained, so
// they must stay valid until the tooltip is removed.
int ViewAddToolTipRect(id self, SEL, NSRect rect, id owner, void* userData)
{
    CViewData* data = ViewData(self);
    if (!data)
        return 0;
    const double top = BoxOfRect(self, rect).y;
    const D::Rect desktopRect{Near(rect.origin.x), Near(top), Near(rect.size.width), Near(rect.size.height)};
    // The pointer is tracked over the rectangle so that the tooltip can show after a rest.
    const int32_t tracking = data->view->AddTrackingRect(desktopRect);
    // The text is asked for when a tooltip is about to show, not stored, so the owner can answer
    // for the place where the pointer rests at that time.
    const int tag = data->view->AddToolTipRect(desktopRect, [self, owner, userData]() -> std::string {
        CViewData* viewData = ViewData(self);
        if (!viewData)
            return std::string();
        const D::Point screen = D::Desktop::Get().GetPointer();
        const D::Point local = viewData->view->FromScreen(screen);
        const NSPoint point = viewData->FromPixel(CPixel{double(local.x), double(local.y)});
        static const SEL ask = S("view:stringForToolTip:point:userData:");
        // The owner gets 0 as the tag, so it has to tell its rectangles apart by the point or by
        // userData.
        const id text = objc_msgSend<id>(owner, ask, self, 0, point, userData);
        return Utf8Of(text);
    });
    // Remembered so that removing the tooltip by its tag also finds the tracking rectangle.
    data->toolTipTracking[tag] = tracking;
    return tag;
}

void ViewRemoveToolTip(id self, SEL, int tag)
{
    CViewData* data = ViewData(self);
    if (!data)
        return;
    data->view->RemoveToolTip(tag);
    const auto tracking = data->toolTipTracking.find(tag);
    if (tracking != data->toolTipTracking.end()) {
        data->view->RemoveTrackingRect(tracking->second);
        data->toolTipTracking.erase(tracking);
    }
}

} // namespace

// Makes a graphics context for this one drawing, sends lockFocus and drawRect: while it is
// current, then puts the earlier one back, so one drawing may run inside another.
void CViewData::Draw(D::View&, const D::DrawContext& context)
{
    const id previous = t_currentContext;
    const id current = AllocInit(objc_getClass("NSGraphicsContext"));
    CGraphicsContextData* contextData = new CGraphicsContextData;
    SetData(current, contextData);
    t_currentContext = current;
    const D::Rect clip = context.clip;
    const bool flipped = IsFlipped(self);
    NSRect dirty{{float(clip.x), float(clip.y)}, {float(clip.width), float(clip.height)}};
    // The clip counts from the top. In an unflipped view 100 high, a clip at y 10 with height 20
    // becomes a dirty rectangle at y 100 - (10 + 20) = 70.
    if (!flipped)
        dirty.origin.y = float(Height() - (clip.y + clip.height));
    contextData->dirty = dirty;
    // A context over the window's pixels whose user space is the view's own.
    NativeContextRef port = NativeContextCreateWindow(
        context.pixels, context.bufferSize.width, context.bufferSize.height, context.stride);
    if (port) {
        const double viewHeight = view->GetFrame().height;
        // The context counts up from the buffer's bottom, so its origin moves to the view's bottom
        // left corner. With a buffer 300 high and a view 100 high at y 50, that is 300 - (50 +
        // 100) = 150.
        NativeContextTranslateCTM(
            port, context.origin.x, double(context.bufferSize.height) - (context.origin.y + viewHeight));
        // For a flipped view the origin goes on to the top edge and y is mirrored, in that order,
        // so that y 0 is the top row and grows downwards.
        if (flipped) {
            NativeContextTranslateCTM(port, 0, viewHeight);
            NativeContextScaleCTM(port, 1, -1);
        }
        // Clipped after the transforms, because dirty is in the view's own coordinates.
        NativeContextClipToRect(port, NativeRect{dirty.origin.x, dirty.origin.y, dirty.size.width, dirty.size.height});
    }
    contextData->port = port;
    // Points at the caller's context, so it is good only during this call.
    contextData->target = &context;
    static const SEL lockFocus = S("lockFocus");
    static const SEL drawRect = S("drawRect:");
    objc_msgSend(self, lockFocus);
    objc_msgSend(self, drawRect, dirty);
    // Put back before the Release, so the current context does not point at a freed object.
    t_currentContext = previous;
    Release(current);
}

namespace {

void ViewDrawRect(id, SEL, NSRect)
{
}

// Reports the dirty rectangle as a single one, or null and 0 when there is no context to draw in.
// The pointer leads to storage of the thread that the next call overwrites. Either argument may be
// null.
void ViewGetRectsBeingDrawn(id, SEL, const NSRect** rects, int* count)
{
    CGraphicsContextData* data = Data<CGraphicsContextData>(t_currentContext);
    static thread_local NSRect rect;
    if (rects)
        *rects = data ? &(rect = data->dirty) : nullptr;
    if (count)
        *count = data ? 1 : 0;
}

} // namespace

// Sends a button, key or scroll event to the view itself and other events to the owners of its
// tracking areas. The result is false when t_unhandled was set during the sending.
bool CViewData::HandleEvent(D::View&, const D::Event& event)
{
    CToolTips::Get().Track(*view, event);
    const id window = WindowOfDesktopWindow(view->GetWindow());
    const id nsEvent = NewEvent(event, window);
    void* pool = objc_autoreleasePoolPush();
    // A handler may remove this view and drop its last outside reference; this one keeps the
    // object and its state alive until the sending is over.
    Retain(self);
    t_unhandled = false;
    const char* selector = nullptr;
    switch (event.type) {
    case D::kEventLeftMouseDown: selector = "mouseDown:"; break;
    case D::kEventLeftMouseUp: selector = "mouseUp:"; break;
    case D::kEventRightMouseDown: selector = "rightMouseDown:"; break;
    case D::kEventRightMouseUp: selector = "rightMouseUp:"; break;
    case D::kEventLeftMouseDragged: selector = "mouseDragged:"; break;
    case D::kEventRightMouseDragged: selector = "rightMouseDragged:"; break;
    case D::kEventOtherMouseDown: selector = "otherMouseDown:"; break;
    case D::kEventOtherMouseUp: selector = "otherMouseUp:"; break;
    case D::kEventOtherMouseDragged: selector = "otherMouseDragged:"; break;
    case D::kEventKeyDown: selector = "keyDown:"; break;
    case D::kEventKeyUp: selector = "keyUp:"; break;
    case D::kEventFlagsChanged: selector = "flagsChanged:"; break;
    case D::kEventScrollWheel: selector = "scrollWheel:"; break;
    default: break;
    }
    if (selector) {
        objc_msgSend(self, S(selector), nsEvent);
    } else {
        // Tracking: to the owners of the view's tracking areas.
        std::vector<id> areas = trackingAreas;
        // The copy and these references let a handler add or remove areas without upsetting the
        // loop.
        for (id area : areas)
            Retain(area);
        for (id area : areas) {
            CTrackingData* tracking = Data<CTrackingData>(area);
            if (!tracking)
                continue;
            if (event.type == D::kEventMouseMoved && (tracking->options & kTrackingMoved))
                objc_msgSend(tracking->owner, S("mouseMoved:"), nsEvent);
            else if (event.type == D::kEventMouseEntered && (tracking->options & kTrackingEnteredExited))
                objc_msgSend(tracking->owner, S("mouseEntered:"), nsEvent);
            else if (event.type == D::kEventMouseExited && (tracking->options & kTrackingEnteredExited))
                objc_msgSend(tracking->owner, S("mouseExited:"), nsEvent);
            // Not part of the chain above, since one entry can send two messages: options 0x5
            // gives both mouseEntered: and cursorUpdate:.
            if (event.type == D::kEventMouseEntered && (tracking->options & kTrackingCursorUpdate))
                objc_msgSend(tracking->owner, S("cursorUpdate:"), nsEvent);
        }
        for (id area : areas)
            Release(area);
    }
    // Read into a local, as this object may be gone after the Release below.
    const bool handled = !t_unhandled;
    Release(self);
    objc_autoreleasePoolPop(pool);
    Release(nsEvent);
    return handled;
}

bool CViewData::AcceptsFirstResponder(D::View&)
{
    // While the kit itself is moving the focus, the view simply agrees; going on would start
    // another change from within the first.
    if (t_kitFocusChange)
        return true;
    // A click asks: the same messages as the window's makeFirstResponder:.
    if (!objc_msgSend<BOOL>(self, S("acceptsFirstResponder")))
        return false;
    // The window's makeFirstResponder: sends the focus messages and makes the
    // change itself; the desktop's own change is then not needed.
    WindowMakeFirstResponder(WindowOfDesktopWindow(view->GetWindow()), nullptr, self);
    return false;
}

void CViewData::FocusChanged(D::View&, bool isFirstResponder)
{
    // The desktop took the keys by itself, as the view or one around it was hidden or left its window (the items a
    // count change removes, or hides while it builds them again): the view resigns them as when the window moves
    // them, so that an edit held there ends rather than staying open with no keys.
    if (!isFirstResponder && !t_kitFocusChange)
        ResignFirstResponder(self);
}

// The event's place in the view's pixels, counted from the top left. Without a view or an event it
// is -1, -1, which lies outside the view.
CPixel EventPixel(id view, id event)
{
    CViewData* data = ViewData(view);
    const CEventData* e = EventData(event);
    if (!data || !e)
        return CPixel{-1, -1};
    return data->FromWindow(CPixel{double(e->event.locationInWindow.x), double(e->event.locationInWindow.y)});
}

// Converts only the top left corner and keeps the size. Without state the result is an empty
// rectangle.
D::Rect ScreenRectOfViewRect(id view, NSRect rect)
{
    CViewData* data = ViewData(view);
    if (!data)
        return D::Rect{};
    const double top = BoxOfRect(view, rect).y;
    const D::Point corner = data->view->ToScreen(D::Point{Near(rect.origin.x), Near(top)});
    return D::Rect{corner.x, corner.y, Near(rect.size.width), Near(rect.size.height)};
}

void RegisterView()
{
    const Class view = DefineClass("NSView", "NSResponder", false);
    AddMethod(view, "init", ViewInit);
    AddMethod(view, "initWithFrame:", ViewInitWithFrameAs<CViewData>);
    AddMethod(view, "dealloc", ViewDealloc);
    AddMethod(view, "frame", DataField<&CViewData::frame>);
    AddMethod(view, "bounds", ViewBounds);
    AddMethod(view, "setFrame:", ViewSetFrame);
    AddMethod(view, "setFrameOrigin:", ViewSetFrameOrigin);
    AddMethod(view, "setFrameSize:", ViewSetFrameSize);
    AddMethod(view, "superview", DataField<&CViewData::superview>);
    AddMethod(view, "subviews", ViewSubviews);
    AddMethod(view, "window", ViewWindow);
    AddMethod(view, "addSubview:", ViewAddSubview);
    AddMethod(view, "addSubview:positioned:relativeTo:", ViewAddSubviewPositioned);
    AddMethod(view, "removeFromSuperview", ViewRemoveFromSuperview);
    // Views count up from the bottom unless their class overrides this; the conversions above ask
    // for it each time.
    AddMethod(view, "isFlipped", ReturnNo);
    AddMethod(view, "isOpaque", ReturnNo);
    AddMethod(view, "canBecomeKeyView", ReturnYes);
    AddMethod(view, "isHidden", ViewIsHidden);
    AddMethod(view, "setHidden:", ViewSetHidden);
    AddMethod(view, "isHiddenOrHasHiddenAncestor", ViewIsHiddenOrHasHiddenAncestor);
    // Empty, so that ViewSetHidden can send these to a view whose class does not override them.
    AddMethod(view, "viewDidHide:", DoNothingWithObject);
    AddMethod(view, "viewDidUnhide:", DoNothingWithObject);
    AddMethod(view, "viewDidMoveToWindow", DoNothing);
    AddMethod(view, "setNeedsDisplay:", ViewSetNeedsDisplay);
    AddMethod(view, "setNeedsDisplayInRect:", ViewSetNeedsDisplayInRect);
    AddMethod(view, "displayIfNeeded", ViewDisplayIfNeeded);
    AddMethod(view, "lockFocus", DoNothing);
    AddMethod(view, "drawRect:", ViewDrawRect);
    AddMethod(view, "getRectsBeingDrawn:count:", ViewGetRectsBeingDrawn);
    AddMethod(view, "setAlphaValue:", ViewSetAlphaValue);
    AddMethod(view, "alphaValue", ViewAlphaValue);
    AddMethod(view, "setPostsFrameChangedNotifications:", ViewSetPostsFrameChanged);
    AddMethod(view, "convertPoint:fromView:", ViewConvertPointFromView);
    AddMethod(view, "convertPoint:toView:", ViewConvertPointToView);
    AddMethod(view, "hitTest:", ViewHitTest);
    AddMethod(view, "addTrackingArea:", ViewAddTrackingArea);
    AddMethod(view, "removeTrackingArea:", ViewRemoveTrackingArea);
    AddMethod(view, "addToolTipRect:owner:userData:", ViewAddToolTipRect);
    AddMethod(view, "removeToolTip:", ViewRemoveToolTip);
}

} // namespace Detail

// The view's state owns the result, so it must not be deleted or kept beyond the view's life.
D::View* DesktopViewOf(id view)
{
    Detail::CViewData* data = Detail::ViewData(view);
    return data ? data->view.get() : nullptr;
}

// Relies on the user data set in InitView, so a desktop view that carries other user data must not
// be passed. The result is not retained.
id ViewOfDesktopView(D::View* view)
{
    return view ? static_cast<id>(view->GetUserData()) : nil;
}

} // namespace Kit
} // namespace Platform
