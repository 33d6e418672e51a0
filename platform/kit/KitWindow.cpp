/*
 * Gives the runtime its NSWindow and NSPanel classes, each object backed by a desktop window that
 * holds the real frame, title, level and visibility. The object's state owns that desktop window
 * and is also its delegate: messages go down through the registered functions, while key events
 * and changes of key state or size come back up as messages and notifications. Frames are turned
 * over on the way, since Cocoa measures from the bottom of the screen and the desktop from the
 * top. A change of first responder is settled between the kit's responders first, and the desktop
 * is told afterwards.
 */
#include "platform/kit/KitWindow.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Event.h"
#include "platform/desktop/Geometry.h"
#include "platform/desktop/IWindowDelegate.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"
#include "platform/kit/KitControl.h"
#include "platform/kit/KitNotificationCenter.h"
#include "platform/kit/KitToolTips.h"
#include "platform/kit/KitView.h"
#include "platform/kit/KitWindowKeys.h"

#include <map>
#include <memory>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

// The state behind one NSWindow object, attached with SetData. It owns the desktop window, and
// holds a reference to the content view and to each standard button it made.
class CWindowData : public CKitData, public D::IWindowDelegate
{
public:
    // The object this state belongs to; not retained, as that would keep the window alive for
    // good.
    id self = nil;
    std::unique_ptr<D::Window> window;
    id contentView = nil;
    // Whether close gives up one reference to the window, besides the one it takes for its own
    // run.
    bool releasedWhenClosed = true;
    // Set by close and cleared by orderFront, so that a second close does nothing until the window
    // is shown again.
    bool closed = false;
    // Bit 1 means a title bar; it decides the frame's extra height and whether the window may
    // become key.
    uint32_t styleMask = 0;
    // Not retained here, unlike the content view and the standard buttons.
    id defaultButtonCell = nil;
    id firstResponder = nil;
    std::map<int, id> standardButtons;
    // The frame size last seen, by which FrameChanged tells a resize from a mere move.
    D::Size lastSize;
    // The window that was key when this one became key: it is key again when this one closes.
    D::Window* keyBefore = nullptr;
    // Goes with keyBefore, which may outlive its window: the address alone does not prove that it
    // is still the same one.
    uint64_t keyBeforeSerial = 0;

    ~CWindowData() override
    {
        for (auto& button : standardButtons)
            Release(button.second);
        // The delegate goes first, so that taking out the content view and destroying the window
        // call nothing on this half-gone state.
        if (window) {
            window->SetDelegate(nullptr);
            window->SetContentView(nullptr);
        }
        // The content view's state owns the desktop view, so the desktop window goes before the
        // reference that may be the view's last.
        window.reset();
        Release(contentView);
    }

    // IWindowDelegate
    bool HandleKeyEvent(D::Window&, const D::Event& event) override
    {
        // The event is owned here and released after the message; a handler that keeps it must
        // retain it.
        const id nsEvent = NewEvent(event, self);
        // Cleared just before the message and read just after it: the key counts as handled unless
        // something sets the flag during the send.
        t_unhandled = false;
        objc_msgSend(self, S(event.type == D::kEventKeyUp ? "keyUp:" : "keyDown:"), nsEvent);
        Release(nsEvent);
        return !t_unhandled;
    }
    void KeyChanged(D::Window&, bool isKey) override
    {
        // Sent as a message rather than called directly, so that a subclass can override it;
        // NSWindow's own method passes it on to the first responder.
        objc_msgSend(self, S(isKey ? "becomeKeyWindow" : "resignKeyWindow"));
    }
    void FrameChanged(D::Window& changed) override
    {
        const D::Rect f = changed.GetFrame();
        if (f.width != lastSize.width || f.height != lastSize.height) {
            // Stored before the post, so that an observer that changes the frame again is compared
            // with the new size, not the old one.
            lastSize = D::Size{f.width, f.height};
            Post("NSWindowDidResizeNotification", self);
        }
    }
    // Nothing to do: WindowClose itself posts the notification, hands on the key state and
    // releases the window around the desktop's Close.
    void Closed(D::Window&) override { }
};

CWindowData* WindowData(id window)
{
    return Data<CWindowData>(window);
}

int32_t TitleHeight(uint32_t style)
{
    // Without the title bar bit the content fills the whole frame, so the extra height is 0.
    return (style & 1) ? D::Window::kTitleBarHeight : 0;
}

NSRect CocoaFrameOf(const D::Rect& f)
{
    // The Cocoa origin is the bottom-left corner, so the desktop's bottom edge is what gets turned
    // over. On a screen 1000 high, y 100 and height 300 give a Cocoa y of 1000 - 400 = 600.
    return NSRect{{float(f.x), ScreenHeight() - float(f.y + f.height)}, {float(f.width), float(f.height)}};
}

D::Rect DesktopFrameOf(NSRect r)
{
    // The reverse of CocoaFrameOf, rounded to whole pixels: Cocoa y 600 and height 300 on a screen
    // 1000 high give 1000 - 900 = 100. The sum is made in double before it is rounded.
    return D::Rect{Near(r.origin.x), Near(ScreenHeight() - (double(r.origin.y) + r.size.height)), Near(r.size.width),
        Near(r.size.height)};
}

void WindowSetContentView(id self, SEL, id view);

id WindowInitWithContentRect(id self, SEL, NSRect content, uint32_t style, uint32_t, BOOL)
{
    CWindowData* data = new CWindowData;
    data->self = self;
    data->styleMask = style;
    const D::Rect desktopContent = DesktopFrameOf(content);
    data->window.reset(new D::Window(desktopContent, (style & 1) != 0, data));
    // The way back from the desktop window to its object; WindowOfDesktopWindow relies on it.
    data->window->SetUserData(self);
    // Read back from the window instead of taken from the content rectangle, since FrameChanged
    // compares whole frames.
    const D::Rect f = data->window->GetFrame();
    data->lastSize = D::Size{f.width, f.height};
    // Must come before WindowSetContentView, which finds the state through the object and does
    // nothing without it.
    SetData(self, data);
    const id view = objc_msgSend<id>(
        objc_msgSendClass<id>(objc_getClass("NSView"), S("alloc")), S("initWithFrame:"), NSRect{{0, 0}, content.size});
    WindowSetContentView(self, nullptr, view);
    // Gives up the reference from alloc; the one WindowSetContentView took keeps the view.
    Release(view);
    return self;
}

NSRect WindowFrame(id self, SEL)
{
    CWindowData* data = WindowData(self);
    return data ? CocoaFrameOf(data->window->GetFrame()) : NSRect{};
}

void WindowSetFrameDisplay(id self, SEL, NSRect frame, BOOL)
{
    if (CWindowData* data = WindowData(self))
        data->window->SetFrame(DesktopFrameOf(frame));
}

void WindowSetFrameOrigin(id self, SEL, NSPoint origin)
{
    CWindowData* data = WindowData(self);
    if (!data)
        return;
    // Goes through Cocoa coordinates because the origin given is the bottom-left corner; the size
    // stays as it is.
    NSRect frame = CocoaFrameOf(data->window->GetFrame());
    frame.origin = origin;
    data->window->SetFrame(DesktopFrameOf(frame));
}

NSRect ContentRectFor(NSRect frame, uint32_t style)
{
    // The title bar is at the top and the origin at the bottom, so only the height shrinks and the
    // origin stays.
    frame.size.height -= float(TitleHeight(style));
    return frame;
}

NSRect WindowContentRectForFrameRect(id self, SEL, NSRect frame)
{
    CWindowData* data = WindowData(self);
    return ContentRectFor(frame, data ? data->styleMask : 0);
}

NSRect WindowClassContentRectForFrameRect(id, SEL, NSRect frame, uint32_t style)
{
    return ContentRectFor(frame, style);
}

void WindowSetContentView(id self, SEL, id view)
{
    CWindowData* data = WindowData(self);
    if (!data || view == data->contentView)
        return;
    // Taken before the view leaves its superview, which releases it and might otherwise drop the
    // last reference.
    Retain(view);
    ViewRemoveFromSuperview(view, nullptr);
    const id old = data->contentView;
    data->contentView = view;
    CViewData* viewData = ViewData(view);
    data->window->SetContentView(viewData ? viewData->view.get() : nullptr);
    if (viewData) {
        // The window decides the content view's size: the desktop frame is copied into the Cocoa
        // frame, with origin 0, and the subviews are placed anew if the size changed.
        const D::Rect f = viewData->view->GetFrame();
        viewData->SetFrame(NSRect{{0, 0}, {float(f.width), float(f.height)}});
    }
    // Last, when the desktop window already points to the new view, so that the old one can go
    // without leaving a dangling pointer.
    Release(old);
}

void WindowSetContentSize(id self, SEL, NSSize size)
{
    CWindowData* data = WindowData(self);
    if (!data)
        return;
    // Works on the desktop frame, so the top-left corner stays in place and the bottom edge moves;
    // in Cocoa coordinates the origin's y changes. A content height of 200 gives a frame of 200
    // plus the title bar, if there is one.
    D::Rect f = data->window->GetFrame();
    f.width = Near(size.width);
    f.height = Near(size.height) + TitleHeight(data->styleMask);
    data->window->SetFrame(f);
}

void WindowOrderFront(id self, SEL, id)
{
    if (CWindowData* data = WindowData(self)) {
        data->closed = false;
        data->window->OrderFront();
    }
}

void WindowOrderOut(id self, SEL, id)
{
    if (CWindowData* data = WindowData(self))
        data->window->OrderOut();
}

void WindowMakeKeyWindow(id self, SEL)
{
    CWindowData* data = WindowData(self);
    // Asked by message, so a subclass can let a window without title bar become key, or refuse.
    if (!data || !objc_msgSend<BOOL>(self, S("canBecomeKeyWindow")))
        return;
    D::Window* before = D::Desktop::Get().GetKeyWindow();
    // A window that is key already keeps its earlier record; otherwise it would name itself as its
    // own predecessor.
    if (before != data->window.get()) {
        data->keyBefore = before;
        data->keyBeforeSerial = before ? before->GetSerial() : 0;
    }
    data->window->MakeKey();
}

// The window key before the closing one, when it is still shown; else none.
D::Window* KeyAfterClosing(const CWindowData& data)
{
    // keyBefore may point to a window long gone, so it is only compared with the desktop's present
    // windows, and the serial is read from the listed one. A window with the same address but
    // another serial does not count.
    for (D::Window* window : D::Desktop::Get().GetWindows())
        if (window == data.keyBefore && window->GetSerial() == data.keyBeforeSerial && window->IsVisible()
            && window != data.window.get())
            return window;
    return nullptr;
}

void WindowMakeKeyAndOrderFront(id self, SEL, id sender)
{
    // Shown even when it then declines to become key.
    WindowOrderFront(self, nullptr, sender);
    WindowMakeKeyWindow(self, nullptr);
}

BOOL WindowIsKeyWindow(id self, SEL)
{
    CWindowData* data = WindowData(self);
    return data && data->window->IsKey() ? YES : NO;
}

BOOL WindowIsVisible(id self, SEL)
{
    CWindowData* data = WindowData(self);
    return data && data->window->IsVisible() ? YES : NO;
}

void WindowClose(id self, SEL)
{
    CWindowData* data = WindowData(self);
    if (!data || data->closed)
        return;
    // Set before the notification, so that an observer that sends close again does not start a
    // second closing.
    data->closed = true;
    CToolTips::Get().Hide();
    // Keeps the object alive through the observers and the release below; matched by the last
    // line.
    Retain(self);
    Post("NSWindowWillCloseNotification", self);
    // Looked up again, since the observers have run meanwhile.
    if (CWindowData* still = WindowData(self)) {
        // The key state is handed on before the window closes, and only if this window has it;
        // with no suitable predecessor no window is key.
        if (D::Desktop::Get().GetKeyWindow() == still->window.get())
            D::Desktop::Get().SetKeyWindow(KeyAfterClosing(*still));
        still->window->Close();
        // Gives up the owner's reference, not the one taken above.
        if (still->releasedWhenClosed)
            Release(self);
    }
    Release(self);
}

void WindowSetReleasedWhenClosed(id self, SEL, BOOL flag)
{
    if (CWindowData* data = WindowData(self))
        data->releasedWhenClosed = flag == YES;
}

id WindowParentWindow(id self, SEL)
{
    CWindowData* data = WindowData(self);
    return data ? WindowOfDesktopWindow(data->window->GetParentWindow()) : nil;
}

void WindowAddChildWindow(id self, SEL, id child, int)
{
    CWindowData* data = WindowData(self);
    CWindowData* childData = WindowData(child);
    if (data && childData)
        data->window->AddChildWindow(childData->window.get());
}

void WindowRemoveChildWindow(id self, SEL, id child)
{
    CWindowData* data = WindowData(self);
    CWindowData* childData = WindowData(child);
    if (data && childData)
        data->window->RemoveChildWindow(childData->window.get());
}

void WindowSetParentWindow(id self, SEL, id parent)
{
    CWindowData* data = WindowData(self);
    if (!data)
        return;
    // Leaves the old parent first; a parent without window state, such as nil, therefore just
    // detaches the window.
    if (D::Window* old = data->window->GetParentWindow())
        old->RemoveChildWindow(data->window.get());
    if (CWindowData* parentData = WindowData(parent))
        parentData->window->AddChildWindow(data->window.get());
}

int WindowLevel(id self, SEL)
{
    CWindowData* data = WindowData(self);
    return data ? data->window->GetLevel() : 0;
}

void WindowSetLevel(id self, SEL, int level)
{
    if (CWindowData* data = WindowData(self))
        data->window->SetLevel(level);
}

float WindowAlphaValue(id self, SEL)
{
    CWindowData* data = WindowData(self);
    return data ? data->window->GetAlpha() : 0.0f;
}

void WindowSetAlphaValue(id self, SEL, float alpha)
{
    if (CWindowData* data = WindowData(self))
        data->window->SetAlpha(alpha);
}

id WindowTitle(id self, SEL)
{
    CWindowData* data = WindowData(self);
    return data ? Autorelease(NewString(data->window->GetTitle().c_str())) : nil;
}

void WindowSetTitle(id self, SEL, id title)
{
    if (CWindowData* data = WindowData(self))
        data->window->SetTitle(Utf8Of(title));
}

id WindowFirstResponder(id self, SEL)
{
    CWindowData* data = WindowData(self);
    if (!data)
        return nil;
    // The desktop's record is the one that counts. When no view has the keys, the window itself is
    // the first responder.
    if (D::View* view = data->window->GetFirstResponder())
        return ViewOfDesktopView(view);
    return self;
}

// becomeKeyWindow and resignKeyWindow: passed on to the first responder when it answers them, so that a view
// holding the keys learns that they now go to another window (or come back).
void WindowKeyChanged(id self, SEL selector)
{
    const id responder = WindowFirstResponder(self, nullptr);
    // Leaving out the window itself prevents endless recursion, as this function is its own method
    // for both selectors. Views need not have either method, hence the check.
    if (responder && responder != self && class_respondsToSelector(object_getClass(responder), selector))
        objc_msgSend(responder, selector);
}

} // namespace

// True while the kit itself moves the desktop's first responder, which tells such a change from
// one the desktop makes on its own.
thread_local bool t_kitFocusChange = false;

namespace {

// Whether the responder is the window itself or one of its views.
bool IsInWindow(const CWindowData& data, id responder)
{
    if (responder == data.self)
        return true;
    // Asks the desktop view for its present window, so a view removed during the old responder's
    // resignation no longer passes.
    const CViewData* viewData = ViewData(responder);
    return viewData && viewData->view->GetWindow() == data.window.get();
}

// The responder whose resignFirstResponder runs now.
thread_local id t_resigning = nil;

// The desktop's side of a change whose focus messages were sent.
void SetDesktopResponder(CWindowData& data, D::View* view)
{
    // The earlier value is put back rather than false, so that a change nested in another does not
    // end the outer one's mark.
    const bool outer = t_kitFocusChange;
    t_kitFocusChange = true;
    data.window->MakeFirstResponder(view);
    t_kitFocusChange = outer;
}

// The focus messages of a change of first responder, then the change itself.
BOOL ChangeFirstResponder(CWindowData& data, id old, id responder)
{
    const id self = data.self;
    // A refusal here leaves everything as it was. The window itself is not asked to resign.
    if (old && old != self && !ResignFirstResponder(old))
        return NO;
    // The window check comes first, so a view that has left gets no becomeFirstResponder. A nil
    // responder skips both and just clears the keys.
    if (responder
        && (!IsInWindow(data, responder)
            || (responder != self && !objc_msgSend<BOOL>(responder, S("becomeFirstResponder"))))) {
        // The old responder has already resigned and cannot simply stay, so the keys fall back to
        // the window.
        SetDesktopResponder(data, nullptr);
        return NO;
    }
    CViewData* viewData = ViewData(responder);
    // The window has no view state, so making it first responder means no desktop view has the
    // keys.
    SetDesktopResponder(data, viewData ? viewData->view.get() : nullptr);
    return YES;
}

} // namespace

BOOL ResignFirstResponder(id responder)
{
    // The value an edit's end sets may hide the responder or take it out of its window, and the desktop then takes
    // the keys from it: that asks no second resignation.
    if (responder == t_resigning)
        return YES;
    // Resignations can nest: if ending one responder makes another resign, the first is marked
    // again once the second is done.
    const id outer = t_resigning;
    t_resigning = responder;
    const BOOL resigned = objc_msgSend<BOOL>(responder, S("resignFirstResponder"));
    t_resigning = outer;
    return resigned;
}

BOOL WindowMakeFirstResponder(id self, SEL, id responder)
{
    CWindowData* data = WindowData(self);
    if (!data)
        return NO;
    const id old = WindowFirstResponder(self, nullptr);
    // No messages for the responder that is first already; an edit in progress is not ended by it.
    if (old == responder)
        return YES;
    // The old responder's resignation may end an edit whose value removes views, the new responder among them (a
    // count typed lower removing the items whose box was clicked or tabbed to): the responder lives till the change
    // is made, and one that left this window meanwhile is not made first.
    Retain(responder);
    // NO means either that the old responder stays, or that it resigned and the new one could not
    // take over, which leaves the window as first responder.
    const BOOL made = ChangeFirstResponder(*data, old, responder);
    Release(responder);
    return made;
}

namespace {

NSPoint WindowConvertBaseToScreen(id self, SEL, NSPoint p)
{
    const NSRect frame = WindowFrame(self, nullptr);
    // Base coordinates start at the frame's bottom-left corner, so a shift is enough: with the
    // frame at (100, 600), (10, 20) becomes (110, 620).
    return NSPoint{frame.origin.x + p.x, frame.origin.y + p.y};
}

NSPoint WindowConvertScreenToBase(id self, SEL, NSPoint p)
{
    const NSRect frame = WindowFrame(self, nullptr);
    return NSPoint{p.x - frame.origin.x, p.y - frame.origin.y};
}

id WindowStandardButton(id self, SEL, int kind)
{
    CWindowData* data = WindowData(self);
    if (!data)
        return nil;
    // A reference into the map, so the button made below is stored at once. Each kind gets one
    // button, made when first asked for; the map owns it and the caller does not.
    id& button = data->standardButtons[kind];
    if (!button)
        button = objc_msgSend<id>(
            objc_msgSendClass<id>(objc_getClass("NSButton"), S("alloc")), S("initWithFrame:"), NSRect{});
    return button;
}

void WindowCenter(id self, SEL)
{
    if (CWindowData* data = WindowData(self))
        data->window->CentreOverOwner();
}

void WindowSetDefaultButtonCell(id self, SEL, id cell)
{
    CWindowData* data = WindowData(self);
    if (!data || data->defaultButtonCell == cell)
        return;
    // Both buttons change their look.
    for (const id button : {ControlOfCell(data->defaultButtonCell), ControlOfCell(cell)})
        if (CViewData* view = ViewData(button))
            view->view->SetNeedsDisplay();
    data->defaultButtonCell = cell;
}

BOOL WindowCanBecomeKey(id self, SEL)
{
    CWindowData* data = WindowData(self);
    // The default answer: only windows with a title bar. WindowMakeKeyWindow asks through the
    // message, so subclasses may differ.
    return data && (data->styleMask & 1) ? YES : NO;
}

} // namespace

void RegisterWindow()
{
    const Class window = DefineClass("NSWindow", "NSResponder", false);
    AddMethod(window, "initWithContentRect:styleMask:backing:defer:", WindowInitWithContentRect);
    AddMethod(window, "frame", WindowFrame);
    AddMethod(window, "setFrame:display:", WindowSetFrameDisplay);
    AddMethod(window, "setFrameOrigin:", WindowSetFrameOrigin);
    AddMethod(window, "contentRectForFrameRect:", WindowContentRectForFrameRect);
    AddClassMethod(window, "contentRectForFrameRect:styleMask:", WindowClassContentRectForFrameRect);
    AddMethod(window, "contentView", DataField<&CWindowData::contentView>);
    AddMethod(window, "setContentView:", WindowSetContentView);
    AddMethod(window, "setContentSize:", WindowSetContentSize);
    AddMethod(window, "orderFront:", WindowOrderFront);
    AddMethod(window, "orderOut:", WindowOrderOut);
    AddMethod(window, "makeKeyAndOrderFront:", WindowMakeKeyAndOrderFront);
    AddMethod(window, "makeKeyWindow", WindowMakeKeyWindow);
    AddMethod(window, "isKeyWindow", WindowIsKeyWindow);
    AddMethod(window, "isVisible", WindowIsVisible);
    AddMethod(window, "close", WindowClose);
    AddMethod(window, "setReleasedWhenClosed:", WindowSetReleasedWhenClosed);
    AddMethod(window, "parentWindow", WindowParentWindow);
    AddMethod(window, "setParentWindow:", WindowSetParentWindow);
    AddMethod(window, "addChildWindow:ordered:", WindowAddChildWindow);
    AddMethod(window, "removeChildWindow:", WindowRemoveChildWindow);
    AddMethod(window, "level", WindowLevel);
    AddMethod(window, "setLevel:", WindowSetLevel);
    AddMethod(window, "alphaValue", WindowAlphaValue);
    AddMethod(window, "setAlphaValue:", WindowSetAlphaValue);
    AddMethod(window, "title", WindowTitle);
    AddMethod(window, "setTitle:", WindowSetTitle);
    AddMethod(window, "firstResponder", WindowFirstResponder);
    AddMethod(window, "makeFirstResponder:", WindowMakeFirstResponder);
    AddMethod(window, "convertBaseToScreen:", WindowConvertBaseToScreen);
    AddMethod(window, "convertScreenToBase:", WindowConvertScreenToBase);
    AddMethod(window, "standardWindowButton:", WindowStandardButton);
    AddMethod(window, "center", WindowCenter);
    // Accepted for callers' sake, without effect, like recalculateKeyViewLoop below.
    AddMethod(window, "setAutorecalculatesKeyViewLoop:", DoNothingWithFlag);
    AddMethod(window, "recalculateKeyViewLoop", DoNothing);
    AddMethod(window, "defaultButtonCell", DataField<&CWindowData::defaultButtonCell>);
    AddMethod(window, "setDefaultButtonCell:", WindowSetDefaultButtonCell);
    AddMethod(window, "canBecomeKeyWindow", WindowCanBecomeKey);
    AddMethod(window, "acceptsFirstResponder", ReturnYes);
    AddMethod(window, "keyDown:", WindowKeyDown);
    AddMethod(window, "selectNextKeyView:", WindowSelectNextKeyView);
    AddMethod(window, "selectPreviousKeyView:", WindowSelectPreviousKeyView);
    // Both selectors share one function, which passes on whichever it was called with.
    AddMethod(window, "becomeKeyWindow", WindowKeyChanged);
    AddMethod(window, "resignKeyWindow", WindowKeyChanged);
    // Defined after NSWindow, its superclass, from which it takes all its methods.
    DefineClass("NSPanel", "NSWindow", false);
}

} // namespace Detail

D::Window* DesktopWindowOf(id window)
{
    // The pointer stays owned by the window's state and must not be kept beyond it.
    Detail::CWindowData* data = Detail::WindowData(window);
    return data ? data->window.get() : nullptr;
}

id WindowOfDesktopWindow(D::Window* window)
{
    return window ? static_cast<id>(window->GetUserData()) : nil;
}

} // namespace Kit
} // namespace Platform
