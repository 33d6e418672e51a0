/*
 * Ties a C++ window object to a Cocoa window whose class is assembled at run time. Kit messages
 * enter through the static functions of CMethods, which look up the receiver's window object and
 * turn the message into a virtual call or a notification; default processing hands it back to
 * m_superclass, which GetWindowClass must have set before. Teardown starts from the destructor,
 * DestroyNativeWindow or the kit's dealloc, and each path calls ForgetWindow only after the
 * observers are removed, because their removal still needs the native window.
 */
#include "framework/gui/osx/CWindowBase.h"

#include "framework/gui/osx/CDummyEvent.h"
#include "framework/gui/osx/COSXNativeLayer.h"
#include "framework/gui/osx/COSXNativeNSEvent.h"
#include "framework/gui/osx/CWidgetAdapter.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include "platform/desktop/RunLoop.h"

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;
using Platform::Kit::ConstantString;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;
using Private::COSXNativeBoolReturnEvent;
using Private::COSXNativeEvent;
using Private::COSXNativeNSEvent;

namespace {

id CurrentThread()
{
    return objc_msgSendClass<id>(KitClass("NSThread"), Selector("currentThread"));
}

id Center()
{
    return objc_msgSendClass<id>(KitClass("NSNotificationCenter"), Selector("defaultCenter"));
}

} // namespace

// The methods of the run-time window classes; each first finds the window object.
struct CWindowBase::CMethods
{
    static void KeyDown(id self, SEL selector, id argument)
    {
        if (CWindowBase* window = GetWindowBase(self)) {
            COSXNativeNSEvent event(self, selector, argument);
            window->OnNativeKeyMessage(event);
        }
    }

    static BOOL AcceptsFirstResponder(id self, SEL selector)
    {
        CWindowBase* window = GetWindowBase(self);
        if (!window)
            return NO;
        // The answer travels in the event: an override decides through it, not through a return
        // value.
        COSXNativeBoolReturnEvent event(self, selector);
        window->OnAcceptsFirstResponder(event);
        return event.GetResult();
    }

    static BOOL CanBecomeKeyWindow(id self, SEL selector)
    {
        CWindowBase* window = GetWindowBase(self);
        if (!window)
            return NO;
        COSXNativeBoolReturnEvent event(self, selector);
        window->OnCanBecomeKeyWindow(event);
        return event.GetResult();
    }

    // Serves becomeKeyWindow and resignKeyWindow alike: the event keeps the received selector, so
    // the superclass runs the matching method. That call comes first, so listeners hear of the
    // change after the kit has done its part.
    static void KeyWindowChanged(id self, SEL selector)
    {
        if (!self)
            return;
        COSXNativeEvent event(self, selector);
        event.CallSuper(class_getSuperclass(object_getClass(self)));
        if (CWindowBase* window = GetWindowBase(self)) {
            objc_msgSend<BOOL>(self, Selector("isKeyWindow"));
            window->m_focusEvent.Notify();
        }
    }

    static void WillClose(id self, SEL, id)
    {
        CWindowBase* window = GetWindowBase(self);
        if (!self || !window)
            return;
        // The hook runs while the window is still attached to its parent; afterwards only self is
        // used.
        window->OnWillClose();
        if (const id parent = objc_msgSend<id>(self, Selector("parentWindow")))
            objc_msgSend(parent, Selector("removeChildWindow:"), self);
    }

    static void Dealloc(id self, SEL selector)
    {
        COSXNativeEvent event(self, selector);
        // After the destructor or DestroyNativeWindow has cleared the back-pointer, a late dealloc
        // takes the else branch, so the kit still frees the window.
        if (CWindowBase* window = GetWindowBase(self))
            window->OnNativeDealloc(event);
        else
            event.CallSuper(class_getSuperclass(object_getClass(self)));
    }

    static void Resized(id self, SEL, id)
    {
        CWindowBase* window = GetWindowBase(self);
        if (!window)
            return;
        window->GetSize();
        window->OnResized();
        window->m_sizeEvent.Notify();
        Private::CDummyEvent empty;
        window->m_nativeEvent.Notify(empty);
    }
};

CWindowBase::CWindowBase()
    : m_superclass(nullptr), m_timerProvider(COSXNativeLayer::CurrentRunLoop()), m_threadInvoker(CurrentThread())
{
}

CWindowBase::~CWindowBase()
{
    if (const id window = GetWindow()) {
        // Cutting the back-pointer first keeps messages sent during the close from reaching a
        // half-destroyed object. The close works on the local copy because ForgetWindow has
        // already cleared the member.
        SetWindowBase(window, nullptr);
        RemoveNotificationObservers();
        ForgetWindow();
        CloseNativeWindow(window);
    }
    m_threadInvoker.SetThread(nullptr);
    m_threadInvoker.CancelPendingCalls();
}

void CWindowBase::ForgetWindow()
{
    m_window = nullptr;
    m_superclass = nullptr;
}

IWidget* CWindowBase::GetContentWidget()
{
    const id window = AsNSWindow(GetWindow());
    if (!window)
        return nullptr;
    return CWidgetAdapter::FromView(objc_msgSend<id>(window, Selector("contentView")));
}

void CWindowBase::SetContentWidget(IWidget* widget, int ownership)
{
    // The old widget must lose the listener before Set replaces it, while m_content still leads to
    // it.
    if (IWidget* old = m_content.Get())
        old->GetSizeEventProvider().RemoveListener(&m_fitCommand);
    m_content.Set(widget, ownership == 1 ? 1 : 0);
    const id view = widget ? AsNSView(static_cast<id>(widget->GetNativeHandle())) : nil;
    if (AsNSWindow(GetWindow()) && view) {
        // The frame is read before setContentView:, which resizes the view to the window's present
        // content area; setContentSize: then fits the window to the size the widget had.
        const NSRect frame = objc_msgSend<NSRect>(view, Selector("frame"));
        objc_msgSend(GetWindow(), Selector("setContentView:"), view);
        objc_msgSend(GetWindow(), Selector("setContentSize:"), frame.size);
    }
    if (widget)
        widget->GetSizeEventProvider().AddListener(&m_fitCommand);
}

void CWindowBase::DestroyNativeWindow()
{
    const id window = GetWindow();
    if (!window)
        return;
    // Closing comes while the window object is still attached, so OnWillClose is reached. If the
    // close already deallocated the window, OnNativeDealloc has notified and forgotten it, and the
    // check below prevents a second round.
    CloseNativeWindow(window);
    if (!GetWindow())
        return;
    m_nativeDestroyedEvent.Notify();
    COSXNativeEvent empty(nullptr, nullptr);
    OnNativeDestroy(empty);
    SetWindowBase(window, nullptr);
    RemoveNotificationObservers();
    ForgetWindow();
}

void CWindowBase::DefaultProcessing(INativeEvent& event)
{
    // The superclass given to GetWindowClass is used, not the receiver's own class, whose method
    // would lead straight back here. After ForgetWindow this does nothing.
    if (GetWindow() && m_superclass)
        event.CallSuper(m_superclass);
}

Class CWindowBase::BuildWindowClass(Class superclass, const char* fullName)
{
    const Class cls = AllocateRuntimeClass(fullName, ObjCGetClassName(superclass));
    AddMethod(cls, Selector("keyDown:"), CMethods::KeyDown);
    AddMethod(cls, Selector("acceptsFirstResponder"), CMethods::AcceptsFirstResponder);
    AddMethod(cls, Selector("canBecomeKeyWindow"), CMethods::CanBecomeKeyWindow);
    AddMethod(cls, Selector("becomeKeyWindow"), CMethods::KeyWindowChanged);
    AddMethod(cls, Selector("resignKeyWindow"), CMethods::KeyWindowChanged);
    // This selector and the one for resizing must match the names given in
    // AddNotificationObservers.
    AddMethod(cls, Selector("CWindowBase_OnWillClose:"), CMethods::WillClose);
    AddMethod(cls, Selector("dealloc"), CMethods::Dealloc);
    AddMethod(cls, Selector("CWindowBase_OnResized:"), CMethods::Resized);
    return cls;
}

Class CWindowBase::GetWindowClass(Class superclass, const char* baseName)
{
    m_superclass = superclass;
    Core::CCharString name;
    name.SetAttached(MakeRuntimeClassName(baseName));
    name.Append("_");
    name.Append(ObjCGetClassName(superclass));
    // One class serves each pair of base name and superclass: a base name over NSPanel ends in
    // "_NSPanel". The first window of a name therefore fixes the methods for later ones.
    if (const Class found = ObjCGetClass(name.GetString()))
        return found;
    // Registration waits until BuildWindowClass returns, because the Objective-C runtime accepts
    // new instance variables only in an unregistered class, and overrides may add some.
    const Class cls = BuildWindowClass(superclass, name.GetString());
    RegisterRuntimeClass(cls);
    return cls;
}

void CWindowBase::AddNotificationObservers()
{
    // The window observes itself; passing it as the object too keeps out notifications of other
    // windows.
    const id window = GetWindow();
    objc_msgSend(Center(), Selector("addObserver:selector:name:object:"), window, Selector("CWindowBase_OnResized:"),
        ConstantString("NSWindowDidResizeNotification"), window);
    objc_msgSend(Center(), Selector("addObserver:selector:name:object:"), window, Selector("CWindowBase_OnWillClose:"),
        ConstantString("NSWindowWillCloseNotification"), window);
}

void CWindowBase::RemoveNotificationObservers()
{
    const id window = GetWindow();
    objc_msgSend(Center(), Selector("removeObserver:name:object:"), window,
        ConstantString("NSWindowDidResizeNotification"), window);
    objc_msgSend(Center(), Selector("removeObserver:name:object:"), window,
        ConstantString("NSWindowWillCloseNotification"), window);
}

// The order matters: observers go while GetWindow still answers, and default processing, which
// runs the superclass's dealloc, needs both the window and m_superclass. ForgetWindow therefore
// comes last and touches only members of this object.
void CWindowBase::OnNativeDealloc(COSXNativeEvent& event)
{
    m_nativeDestroyedEvent.Notify();
    OnNativeDestroy(event);
    RemoveNotificationObservers();
    m_nativeEvent.Notify(event);
    DefaultProcessing(event);
    ForgetWindow();
}

void CWindowBase::OnNativeKeyMessage(INativeEvent& event)
{
    if (event.GetNSEvent())
        OnKeyDown(event);
}

void CWindowBase::OnNativeDestroy(const IEvent&)
{
    m_threadInvoker.SetThread(nullptr);
    m_threadInvoker.CancelPendingCalls();
}

void CWindowBase::OnKeyDown(INativeEvent& event)
{
    DefaultProcessing(event);
}

void CWindowBase::OnAcceptsFirstResponder(COSXNativeBoolReturnEvent& event)
{
    DefaultProcessing(event);
}

void CWindowBase::OnCanBecomeKeyWindow(COSXNativeBoolReturnEvent& event)
{
    DefaultProcessing(event);
}

} // namespace GUI
} // namespace Morvik
