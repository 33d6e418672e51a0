/*
 * Connects Objective-C views to C++ widgets through classes built at run time. A kit message lands
 * in a static function of CMethods, which looks up the widget behind the receiver, wraps the
 * message in an event object and calls a virtual operation whose default here is often to run the
 * native superclass. Pointer tracking takes a second route, through a small tracker object that
 * owns no view and holds a pointer to the widget. Both routes depend on back pointers, so teardown
 * has to cut these and the observers while the view is still known, and forget the view last.
 */
#include "framework/gui/osx/CWidgetBase.h"

#include "framework/graphics/ICursor.h"
#include "framework/gui/osx/CDummyEvent.h"
#include "framework/gui/osx/COSXAutoreleasePool.h"
#include "framework/gui/osx/COSXNativeLayer.h"
#include "framework/foundation/core/CRunningHandlers.h"
#include "framework/gui/osx/OSXCoordinates.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include "platform/desktop/Event.h"
#include "platform/desktop/RunLoop.h"

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;
using Private::COSXNativeBoolEvent;
using Private::COSXNativeBoolReturnEvent;
using Private::COSXNativeEvent;
using Private::COSXNativeHitTestEvent;
using Private::COSXNativeNSEvent;

namespace {

// Names the instance variable of the tracker that holds the widget. The constructor adds and sets
// it, Tracker reads it and the destructor clears it, all by this string.
const char* const kTrackerMember = "m_GUIWidgetBaseDataMember";
const uint32_t kTrackingOptions = 0x643;

CWidgetBase* WidgetOf(id view)
{
    return GetWidgetBase(view);
}

} // namespace

// The span of a handler the kit sends the widget a message for (an event, a change of focus or of the key window, the
// pointer crossing it): the widget and what the handler uses outlive it, whatever a teardown in it does (a value
// committed as the focus leaves a box may remove the box's own item), and what it sets off (a change running
// through the skin's links) belongs to the widget's load.
class CWidgetBase::CHandlerScope
{
public:
    explicit CHandlerScope(const CWidgetBase& widget) : m_round(widget.GetLoadRound()) { }

private:
    // Declared first, so it is entered before the load round and left after it.
    const Core::CRunningHandlers::CScope m_running;
    const Core::CLoadRound::CScope m_round;
};

// The methods of the run-time classes; each first finds the widget of the receiver.
struct CWidgetBase::CMethods
{
    // An event object without an NSEvent is dropped before any handler runs. Otherwise the virtual
    // operation comes first and the listeners second, so listeners see the state the widget's own
    // handling left.
    static void ForwardNSEvent(id self, SEL selector, id argument)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (!widget)
            return;
        COSXNativeNSEvent event(self, selector, argument);
        if (!event.GetNSEvent())
            return;
        // Has to stand before OnNativeEvent: that call may tear the widget down, and the next line
        // still uses it.
        const CHandlerScope handling(*widget);
        widget->OnNativeEvent(event);
        widget->NotifyNativeEventListeners(event, nullptr);
    }

    static id HitTest(id self, SEL selector, NSPoint point)
    {
        CWidgetBase* widget = WidgetOf(self);
        // A view cut off from its widget answers nil and so takes no mouse hits.
        if (!widget)
            return nil;
        COSXNativeHitTestEvent event(self, selector, &point);
        widget->OnNativeHitTest(event);
        return event.GetResult();
    }

    static BOOL AcceptsFirstResponder(id self, SEL selector)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (!widget)
            return NO;
        COSXNativeBoolReturnEvent event(self, selector);
        widget->OnAcceptsFirstResponder(event);
        return event.GetResult();
    }

    static BOOL BecomeFirstResponder(id self, SEL selector)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (!widget)
            return YES;
        const CHandlerScope handling(*widget);
        COSXNativeBoolReturnEvent event(self, selector);
        // The previous marker is saved and put back instead of being reset to eNone, so a focus
        // change nested in another leaves the outer one still marked.
        const EFocusChange outer = widget->m_focusChange;
        widget->m_focusChange = EFocusChange::eTaking;
        widget->OnBecomeFirstResponder(event);
        widget->m_focusChange = outer;
        // Listeners hear of the focus only when the view accepted it and the flag does not say so
        // already. A second becomeFirstResponder on a focused widget therefore raises no second
        // event.
        if (event.GetResult() && !widget->m_hasFocus)
            widget->FireFocus(true);
        return event.GetResult();
    }

    static BOOL ResignFirstResponder(id self, SEL selector)
    {
        CWidgetBase* widget = WidgetOf(self);
        // Without a widget the view gives up the focus at once, so a detached view cannot hold on
        // to it.
        if (!widget)
            return YES;
        const CHandlerScope handling(*widget);
        COSXNativeBoolReturnEvent event(self, selector);
        const EFocusChange outer = widget->m_focusChange;
        widget->m_focusChange = EFocusChange::eGivingUp;
        widget->OnResignFirstResponder(event);
        widget->m_focusChange = outer;
        if (event.GetResult() && widget->m_hasFocus)
            widget->FireFocus(false);
        return event.GetResult();
    }

    // The window sends these to its first responder only.
    static void WindowKeyChanged(id self, SEL selector)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (!widget)
            return;
        const CHandlerScope handling(*widget);
        // One function serves both messages. Selectors are unique within the process, so comparing
        // them is enough to tell gaining the key state from losing it.
        widget->OnWindowKeyChanged(selector == Selector("becomeKeyWindow"));
    }

    static BOOL CanBecomeKeyView(id self, SEL)
    {
        CWidgetBase* widget = WidgetOf(self);
        return !widget || widget->m_canBecomeKeyView ? YES : NO;
    }

    // With a widget, OnNativeDealloc runs the superclass dealloc itself as part of its sequence. A
    // detached view has no widget to supply the stored superclass, so that is worked out from the
    // receiver's class; the superclass must run on both paths or the view's memory is never freed.
    static void Dealloc(id self, SEL selector)
    {
        COSXNativeEvent event(self, selector);
        if (CWidgetBase* widget = WidgetOf(self))
            widget->OnNativeDealloc(event);
        else
            event.CallSuper(class_getSuperclass(object_getClass(self)));
    }

    static void FrameChanged(id self, SEL, id)
    {
        if (CWidgetBase* widget = WidgetOf(self))
            widget->HandleFrameChanged();
    }

    // The argument of viewDidHide: and viewDidUnhide: is not read.
    static void VisibilityChanged(id self, SEL, id)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (!widget)
            return;
        // Hide and unhide share this function, so the new state is read from the view and not from
        // the selector. The event is raised only when it differs from the stored flag.
        const bool visible = objc_msgSend<BOOL>(widget->GetView(), Selector("isHidden")) == NO;
        if (visible != widget->m_visible) {
            widget->m_visible = visible;
            widget->m_visibilityEvent.Notify();
        }
    }

    static void SetEnabled(id self, SEL selector, BOOL value)
    {
        CWidgetBase* widget = WidgetOf(self);
        if (!widget)
            return;
        COSXNativeBoolEvent event(self, selector, value);
        // The superclass goes first so that OnNativeEnable finds the control already switched.
        // Setting the value it already has still reaches OnNativeEnable but raises no enable
        // event.
        widget->DefaultProcessing(event);
        widget->OnNativeEnable(event);
        const bool enabled = value != NO;
        if (enabled != widget->m_enabled) {
            widget->m_enabled = enabled;
            widget->m_enableEvent.Notify();
        }
    }

    // The argument is not read: the flag can only be set.
    static void SetShouldNotMoveWhileResize(id self, SEL, signed char)
    {
        if (CWidgetBase* widget = WidgetOf(self))
            widget->m_keepOriginOnResize = true;
    }

    static BOOL ShouldNotMoveWhileResize(id self, SEL)
    {
        CWidgetBase* widget = WidgetOf(self);
        return !widget || widget->m_keepOriginOnResize ? YES : NO;
    }

    static void Tracker(id self, SEL selector, id argument)
    {
        void* data = nullptr;
        // The receiver here is the tracker and not a view, so the widget comes from the tracker's
        // own variable. The event below is given the view as receiver, as in the other handlers.
        object_getInstanceVariable(self, kTrackerMember, &data);
        CWidgetBase* widget = static_cast<CWidgetBase*>(data);
        if (!widget)
            return;
        const CHandlerScope handling(*widget);
        COSXNativeNSEvent event(widget->GetView(), selector, argument);
        widget->HandleTrackingEvent(event);
    }
};

// The timer provider receives the address of m_loadRound, not a copy, so the member must stay
// declared before the provider and a later SetLoadRound changes what that address holds.
CWidgetBase::CWidgetBase()
    : m_nativeSuperclass(nullptr)
    , m_loadRound(Core::CLoadRound::Entered())
    , m_timerProvider(COSXNativeLayer::CurrentRunLoop(), &m_loadRound)
    , m_threadInvoker(nullptr)
    , m_trackingArea(nullptr)
    , m_tracker(nullptr)
    , m_hasFocus(false)
    , m_focusChange(EFocusChange::eNone)
    , m_notificationsAttached(false)
    , m_canBecomeKeyView(false)
    , m_keepOriginOnResize(false)
    , m_refreshPending(false)
    , m_asyncRefresh(false)
    , m_refreshCommand(this, &CWidgetBase::DoRefresh)
{
    Core::CCharString name;
    name.SetAttached(MakeRuntimeClassName("CWidgetBase_ObjCAreaTrackerClass"));
    Class tracker = ObjCGetClass(name.GetString());
    // Run-time classes are global to the process: the first widget registers the tracker class and
    // later ones find it by name. Each widget still gets its own instance.
    if (!tracker) {
        tracker = AllocateRuntimeClass(name.GetString(), ObjCGetClassName(RootClass()));
        for (const char* selector : {"mouseMoved:", "mouseEntered:", "mouseExited:", "cursorUpdate:"})
            AddMethod(tracker, Selector(selector), CMethods::Tracker);
        // The runtime accepts new instance variables only between allocating a class and
        // registering it, so this cannot move below the next line.
        AddPointerIvar(tracker, kTrackerMember, "^{CWidgetBase=}");
        RegisterRuntimeClass(tracker);
    }
    m_tracker = class_createInstance(tracker, 0);
    if (m_tracker)
        object_setInstanceVariable(m_tracker, kTrackerMember, this);
}

// The order matters: back pointers go first, then the observers while the view is still there,
// then the view. Removing the view may deallocate it, and its dealloc must by then find no widget,
// or it would call into an object already being destroyed.
CWidgetBase::~CWidgetBase()
{
    const id view = GetView();
    CWidgetBase::DetachBackPointers(view);
    if (m_notificationsAttached && view)
        DetachNativeNotifications();
    if (view) {
        RemoveNativeView(view);
        m_view = nullptr;
    }
    // After a detach the field is already null and this message to nil does nothing.
    objc_msgSend(m_trackingArea, Selector("release"));
    m_trackingArea = nullptr;
    // Cleared before the release because something else may still hold the tracker; a late pointer
    // message then finds null and returns.
    object_setInstanceVariable(m_tracker, kTrackerMember, nullptr);
    objc_msgSend(m_tracker, Selector("release"));
    m_threadInvoker.SetThread(nullptr);
    // A queued refresh points at m_refreshCommand, a member of this widget, so no call may stay
    // queued past this point.
    m_threadInvoker.CancelPendingCalls();
}

// The flag changes before the event, so a listener that asks HasFocus gets the new answer.
void CWidgetBase::FireFocus(bool hasFocus)
{
    m_hasFocus = hasFocus;
    m_focusEvent.Notify();
}

void CWidgetBase::SetFocus(bool focus)
{
    // The kit is already making this change; asking the window again from a
    // focus handler would start it over without end.
    if (m_focusChange == (focus ? EFocusChange::eTaking : EFocusChange::eGivingUp))
        return;
    CWidgetRoot::SetFocus(focus);
}

void CWidgetBase::SetOpacity(float opacity)
{
    // Both the view and the stored value get the clamped number: 1.5 becomes 1 and -0.2 becomes 0.
    const float clamped = opacity < 0.0f ? 0.0f : opacity > 1.0f ? 1.0f : opacity;
    objc_msgSend(GetView(), Selector("setAlphaValue:"), clamped);
    CWidgetRoot::SetOpacity(clamped);
}

void CWidgetBase::Invalidate(const Core::C2DRectangle& rectangle)
{
    InvalidateNativeViewRect(GetView(), rectangle);
    QueueRefresh();
}

void CWidgetBase::Invalidate()
{
    objc_msgSend(GetView(), Selector("setNeedsDisplay:"), static_cast<BOOL>(YES));
    QueueRefresh();
}

// Merges a burst of invalidations into one queued redraw: after the first, the pending flag holds
// the others back until DoRefresh or OnNativeDestroy clears it. The flag takes the result of
// InvokeAsync, so when that is false the next invalidation tries again.
void CWidgetBase::QueueRefresh()
{
    if (!m_refreshPending && m_asyncRefresh)
        m_refreshPending = m_threadInvoker.InvokeAsync(&m_refreshCommand, false);
}

void CWidgetBase::DoRefresh()
{
    // Cleared before drawing, so that an invalidation made while the view draws can queue another
    // refresh.
    m_refreshPending = false;
    objc_msgSend(GetView(), Selector("displayIfNeeded"));
}

bool CWidgetBase::CanTakeFocus() const
{
    return GetView() && objc_msgSend<BOOL>(GetView(), Selector("canBecomeKeyView")) == YES;
}

void CWidgetBase::SetView(id view, Class superclass)
{
    m_view = view;
    m_nativeSuperclass = superclass;
}

void CWidgetBase::ForgetView()
{
    m_view = nullptr;
    m_nativeSuperclass = nullptr;
    m_keepOriginOnResize = false;
}

void CWidgetBase::BindInvokerToCurrentThread()
{
    m_threadInvoker.BindToCurrentThread();
}

// The view can go in two ways. If removal drops its last reference, its dealloc runs
// OnNativeDealloc, which does all the cleanup and leaves GetView() null. If something else still
// holds the view, the same cleanup is done here by hand, and its later dealloc finds no widget and
// goes straight to the superclass.
void CWidgetBase::DestroyNativeView()
{
    const id view = GetView();
    if (!view)
        return;
    {
        // The inner block drains the pool before GetView() is tested, so references that were only
        // autoreleased do not make the view look as if it were still held.
        COSXAutoreleasePool pool;
        RemoveNativeView(view);
    }
    if (!GetView())
        return;
    m_nativeDestroyedEvent.Notify();
    COSXNativeEvent event(nullptr, nullptr);
    OnNativeDestroy(event);
    DetachBackPointers(view);
    DetachNativeNotifications();
    // Comes last because DetachNativeNotifications needs the view to remove the observer and the
    // tracking area.
    ForgetView();
}

void CWidgetBase::DetachBackPointers(id view)
{
    SetWidgetBase(view, nullptr);
}

// The call goes to the stored kit superclass, so the run-time class's own method is not entered
// again. With no view or no superclass the event is left untouched.
void CWidgetBase::DefaultProcessing(INativeEvent& event)
{
    if (GetView() && m_nativeSuperclass)
        event.CallSuper(m_nativeSuperclass);
}

Class CWidgetBase::BuildNativeClass(Class superclass, const char* fullName)
{
    const Class cls = AllocateRuntimeClass(fullName, ObjCGetClassName(superclass));
    // The nine mouse messages here and the key and wheel messages below share one function; the
    // selector carried in the event tells them apart.
    for (const char* selector : {"mouseDown:", "mouseDragged:", "mouseUp:", "rightMouseDown:", "rightMouseDragged:",
             "rightMouseUp:", "otherMouseDown:", "otherMouseDragged:", "otherMouseUp:"})
        AddMethod(cls, Selector(selector), CMethods::ForwardNSEvent);
    AddMethod(cls, Selector("hitTest:"), CMethods::HitTest);
    AddMethod(cls, Selector("acceptsFirstResponder"), CMethods::AcceptsFirstResponder);
    AddMethod(cls, Selector("becomeFirstResponder"), CMethods::BecomeFirstResponder);
    AddMethod(cls, Selector("resignFirstResponder"), CMethods::ResignFirstResponder);
    AddMethod(cls, Selector("canBecomeKeyView"), CMethods::CanBecomeKeyView);
    AddMethod(cls, Selector("becomeKeyWindow"), CMethods::WindowKeyChanged);
    AddMethod(cls, Selector("resignKeyWindow"), CMethods::WindowKeyChanged);
    for (const char* selector : {"keyDown:", "keyUp:", "flagsChanged:", "scrollWheel:"})
        AddMethod(cls, Selector(selector), CMethods::ForwardNSEvent);
    AddMethod(cls, Selector("dealloc"), CMethods::Dealloc);
    // This selector is not the kit's own. AttachNativeNotifications registers the same string with
    // the notification center, so the two must be changed together.
    AddMethod(cls, Selector("CWidgetBase_OnFrameChanged:"), CMethods::FrameChanged);
    AddMethod(cls, Selector("viewDidHide:"), CMethods::VisibilityChanged);
    AddMethod(cls, Selector("viewDidUnhide:"), CMethods::VisibilityChanged);
    AddMethod(cls, Selector("setEnabled:"), CMethods::SetEnabled);
    AddMethod(cls, Selector("zndExtSetShouldNotMoveWhileResize:"), CMethods::SetShouldNotMoveWhileResize);
    AddMethod(cls, Selector("zndExtShouldNotMoveWhileResize"), CMethods::ShouldNotMoveWhileResize);
    return cls;
}

// The class name joins the widget class name and the kit class name, as in a name ending in
// "_NSView", so one widget class over two kit classes gets two run-time classes. A class found by
// name skips BuildNativeClass, so widgets that share both names must also want the same methods.
Class CWidgetBase::GetOrBuildNativeClass(Class superclass, const char* widgetClassName)
{
    // Set even when the class already exists, because DefaultProcessing reads it from each widget.
    m_nativeSuperclass = superclass;
    Core::CCharString name;
    name.SetAttached(MakeRuntimeClassName(widgetClassName));
    name.Append("_");
    name.Append(ObjCGetClassName(superclass));
    if (const Class found = ObjCGetClass(name.GetString()))
        return found;
    const Class cls = BuildNativeClass(superclass, name.GetString());
    RegisterRuntimeClass(cls);
    return cls;
}

void CWidgetBase::AttachNativeNotifications()
{
    const id view = GetView();
    if (!view)
        return;
    const id center = objc_msgSendClass<id>(KitClass("NSNotificationCenter"), Selector("defaultCenter"));
    // The view observes itself, and passing it as the object keeps out the frame changes of other
    // views.
    objc_msgSend(center, Selector("addObserver:selector:name:object:"), view, Selector("CWidgetBase_OnFrameChanged:"),
        Platform::Kit::ConstantString("NSViewFrameDidChangeNotification"), view);
    objc_msgSend(view, Selector("setPostsFrameChangedNotifications:"), static_cast<BOOL>(YES));
    // Drops the reference to an earlier area before the field is overwritten.
    objc_msgSend(m_trackingArea, Selector("release"));
    m_trackingArea = nullptr;
    const NSRect bounds = objc_msgSend<NSRect>(view, Selector("bounds"));
    const id area = objc_msgSendClass<id>(KitClass("NSTrackingArea"), Selector("alloc"));
    // The area's owner is the tracker, so pointer messages arrive in CMethods::Tracker and not in
    // the view. The reference from alloc stays with this widget until it is released.
    m_trackingArea = objc_msgSend<id>(area, Selector("initWithRect:options:owner:userInfo:"), bounds, kTrackingOptions,
        m_tracker, static_cast<id>(nullptr));
    objc_msgSend(view, Selector("addTrackingArea:"), m_trackingArea);
    m_notificationsAttached = true;
}

// Needs the view, so it must run before ForgetView. The release stands outside the condition, and
// clearing the fields lets a second call pass without effect.
void CWidgetBase::DetachNativeNotifications()
{
    const id view = GetView();
    if (m_notificationsAttached && view) {
        const id center = objc_msgSendClass<id>(KitClass("NSNotificationCenter"), Selector("defaultCenter"));
        objc_msgSend(center, Selector("removeObserver:name:object:"), view,
            Platform::Kit::ConstantString("NSViewFrameDidChangeNotification"), view);
        objc_msgSend(view, Selector("removeTrackingArea:"), m_trackingArea);
    }
    objc_msgSend(m_trackingArea, Selector("release"));
    m_trackingArea = nullptr;
    m_notificationsAttached = false;
}

// DefaultProcessing runs the superclass dealloc, after which the view is gone, so whatever uses
// the view comes before it. ForgetView has to follow, since DefaultProcessing needs both the view
// and the superclass that it clears.
void CWidgetBase::OnNativeDealloc(COSXNativeEvent& event)
{
    m_nativeDestroyedEvent.Notify();
    OnNativeDestroy(event);
    DetachNativeNotifications();
    m_nativeEvent.Notify(event);
    DefaultProcessing(event);
    ForgetView();
}

void CWidgetBase::OnNativeEvent(COSXNativeNSEvent& event)
{
    DefaultProcessing(event);
}

void CWidgetBase::OnTrackingEvent(COSXNativeNSEvent&)
{
}

void CWidgetBase::OnNativeDestroy(const IEvent&)
{
    m_threadInvoker.SetThread(nullptr);
    m_threadInvoker.CancelPendingCalls();
    // The cancelled refresh will not run DoRefresh, which would have cleared the flag; left set,
    // it would block QueueRefresh for the next view.
    m_refreshPending = false;
}

void CWidgetBase::OnNativeFrameChanged()
{
}

void CWidgetBase::OnNativeHitTest(COSXNativeHitTestEvent& event)
{
    DefaultProcessing(event);
}

void CWidgetBase::OnAcceptsFirstResponder(COSXNativeBoolReturnEvent& event)
{
    DefaultProcessing(event);
}

void CWidgetBase::OnBecomeFirstResponder(COSXNativeBoolReturnEvent& event)
{
    DefaultProcessing(event);
}

void CWidgetBase::OnResignFirstResponder(COSXNativeBoolReturnEvent& event)
{
    DefaultProcessing(event);
}

void CWidgetBase::OnNativeEnable(COSXNativeBoolEvent&)
{
}

void CWidgetBase::OnWindowKeyChanged(bool)
{
}

// Moves and entries count only when the view is the topmost one under the pointer, since a
// tracking area also reports the pointer where another view covers it. Other tracking messages
// skip that test and go straight to the handler and the listeners.
void CWidgetBase::HandleTrackingEvent(COSXNativeNSEvent& event)
{
    static const SEL superview = Selector("superview");
    const id ns = event.GetNSEvent();
    const id view = GetView();
    id root = nil;
    // Climbs to the topmost ancestor, so that the hit test below covers everything in the window
    // and not just this view's branch.
    for (id up = objc_msgSend<id>(view, superview); up; up = objc_msgSend<id>(up, superview))
        root = up;
    const NSPoint location = objc_msgSend<NSPoint>(ns, Selector("locationInWindow"));
    const NSPoint p = objc_msgSend<NSPoint>(root, Selector("convertPoint:fromView:"), location, static_cast<id>(nil));
    const uint32_t type = objc_msgSend<uint32_t>(ns, Selector("type"));
    if (type == Platform::Desktop::kEventMouseMoved || type == Platform::Desktop::kEventMouseEntered) {
        const id hit = objc_msgSend<id>(root, Selector("hitTest:"), p);
        if (hit != view) {
            // A move that lands on another view while this one still counts as hovered serves as
            // the missing exit. The flag is tested again afterwards because OnTrackingEvent may
            // have cleared it, and the hover event must not be raised twice.
            if (type == Platform::Desktop::kEventMouseMoved && m_mouseOver) {
                OnTrackingEvent(event);
                if (m_mouseOver) {
                    m_mouseOver = false;
                    m_mouseOverEvent.Notify();
                }
            }
            return;
        }
    }
    if (!ns)
        return;
    if (type == Platform::Desktop::kEventMouseMoved || type == Platform::Desktop::kEventMouseEntered) {
        if (ICursor* cursor = GetCursor()) {
            SetNativeCursor(Platform::Kit::CursorObjectFor(cursor->GetNativeHandle()));
        } else {
            const id arrow = CreateNativeSystemCursor(0);
            SetNativeCursor(arrow);
            // Balances the creation just above; the cursor of the other branch belongs to the
            // widget's ICursor and is not released here.
            objc_msgSend(arrow, Selector("release"));
        }
    }
    OnTrackingEvent(event);
    m_nativeEvent.Notify(event);
}

void CWidgetBase::HandleFrameChanged()
{
    const Core::C2DSize size = GetSize();
    const bool changed = size.cx != m_lastSize.cx || size.cy != m_lastSize.cy;
    // Each height counts as cy - 1, but at least 0: growing from 20 to 50 gives 49 - 19 = 30, and
    // from 0 to 20 gives 19 - 0 = 19.
    const int dy = std::max(size.cy - 1, 0) - std::max(m_lastSize.cy - 1, 0);
    const id view = GetView();
    // An unflipped view measures y from its bottom edge, so with dy = 30 a subview at y = 5 must
    // move to 35 to keep its distance from the top. A flipped view measures from the top and needs
    // no shift.
    if (dy != 0 && !IsViewFlipped(view)) {
        const id subviews = objc_msgSend<id>(view, Selector("subviews"));
        const uint32_t count = objc_msgSend<uint32_t>(subviews, Selector("count"));
        for (uint32_t i = 0; i < count; ++i) {
            const id sub = objc_msgSend<id>(subviews, Selector("objectAtIndex:"), i);
            const NSRect f = GetFrameOf(sub);
            objc_msgSend(sub, Selector("setFrameOrigin:"), NSPoint{f.origin.x, f.origin.y + float(dy)});
        }
    }
    // Stored before the handlers run, so a frame change they cause is measured against this size
    // and does not shift the subviews a second time.
    m_lastSize = GetSize();
    OnNativeFrameChanged();
    // A pure move raises no size event, yet the native listeners below are told of every frame
    // change.
    if (changed)
        m_sizeEvent.Notify();
    Private::CDummyEvent dummy;
    m_nativeEvent.Notify(dummy);
}

void CWidgetBase::NotifyNativeEventListeners(COSXNativeNSEvent& event, Core::ICommand* command)
{
    if (command)
        command->Execute();
    // Listeners get an event of their own with the same receiver, selector and NSEvent, so what
    // they do to it does not alter the caller's.
    COSXNativeNSEvent copy(event.GetReceiver(), event.GetSelector(), event.GetNSEvent());
    m_nativeEvent.Notify(copy);
}

bool IsInKeyWindow(IWidget& widget)
{
    // For a widget outside a window the message goes to nil and the answer is false.
    return objc_msgSend<BOOL>(static_cast<id>(widget.GetNativeParentWindow()), Selector("isKeyWindow")) == YES;
}

void WidgetPointToScreen(IWidget& widget, Core::C2DPoint& point)
{
    ViewToScreenPoint(static_cast<id>(widget.GetNativeHandle()), point);
}

} // namespace GUI
} // namespace Morvik
