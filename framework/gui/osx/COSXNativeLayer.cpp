/*
 * Connects the portable toolkit's native layer interface to the kit. Most methods cast an opaque
 * handle to an Objective-C object with V or W and pass it to one free helper function. A single
 * static layer is registered through SetNativeLayer, either while the image loads or when
 * CurrentRunLoop is called. The methods with logic of their own deal with focus, the key window,
 * window level, title and content rectangle.
 */
#include "framework/gui/osx/COSXNativeLayer.h"

#include "framework/gui/osx/CDummyEvent.h"
#include "framework/gui/osx/COSXAutoreleasePool.h"
#include "framework/gui/osx/CWidgetAdapter.h"
#include "framework/gui/osx/CWidgetIterator.h"
#include "framework/gui/osx/CWindowBase.h"
#include "framework/gui/osx/OSXGUIUtilities.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include "platform/desktop/Desktop.h"

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;
using Platform::Kit::Selector;

namespace {

id V(NativeView view)
{
    return static_cast<id>(view);
}

id W(NativeWindow window)
{
    return static_cast<id>(window);
}

// Installed when the image loads, whenever this unit is part of it.
struct CInstaller
{
    CInstaller() { COSXNativeLayer::Install(); }
} g_installer;

} // namespace

void COSXNativeLayer::Install()
{
    // Being local to the function, the layer is constructed before its address is handed out, even
    // if Install runs during the static initialisation of another unit.
    static COSXNativeLayer layer;
    // The initialiser runs once and concurrent first callers wait for it. Later calls skip
    // SetNativeLayer, so they do not replace a layer that other code has set since.
    static const bool installed = [] {
        SetNativeLayer(&layer);
        return true;
    }();
    (void)installed;
}

Platform::Desktop::RunLoop* COSXNativeLayer::CurrentRunLoop()
{
    Platform::Kit::NSApplicationLoad();
    Install();
    const id loop = objc_msgSendClass<id>(Platform::Kit::KitClass("NSRunLoop"), Selector("currentRunLoop"));
    // Only relabels the CFRunLoop pointer as the platform's RunLoop type. Nothing is retained
    // here, so the caller must not release it.
    return static_cast<Platform::Desktop::RunLoop*>(objc_msgSend<void*>(loop, Selector("getCFRunLoop")));
}

int WindowLevelForKey(int key)
{
    // Other keys pass through as levels unchanged: key 3 gives 3 and key 0 gives 0.
    return key == 13 ? 1000 : key;
}

NativeWindow COSXNativeLayer::GetViewWindow(NativeView view)
{
    return GetNativeViewWindow(V(view));
}

void COSXNativeLayer::SetViewHidden(NativeView view, bool hidden)
{
    // The helper takes visibility rather than hiding, hence the inverted flag.
    SetNativeViewVisible(V(view), !hidden);
}

void COSXNativeLayer::SetViewEnabled(NativeView view, bool enabled)
{
    SetNativeViewEnabled(V(view), enabled);
}

bool COSXNativeLayer::IsViewHiddenOrHasHiddenAncestor(NativeView view)
{
    // A handle that AsNSView rejects answers false, so false means either shown or not a view at
    // all.
    return AsNSView(V(view)) && !IsNativeViewShown(V(view));
}

bool COSXNativeLayer::IsViewOpaque(NativeView view)
{
    return IsNativeViewOpaque(V(view));
}

void COSXNativeLayer::MakeViewFirstResponder(NativeView view)
{
    SetNativeViewFocus(V(view));
}

void COSXNativeLayer::ResignViewFirstResponder(NativeView view)
{
    const id window = GetNativeViewWindow(V(view));
    // Focus is dropped only when this view holds it; otherwise the call would take it from another
    // view of the same window. With nil as argument the window itself becomes first responder.
    if (window && IsViewFirstResponder(view))
        objc_msgSend<BOOL>(window, Selector("makeFirstResponder:"), static_cast<id>(nil));
}

bool COSXNativeLayer::IsViewFirstResponder(NativeView view)
{
    const id native = AsNSView(V(view));
    // The comparison is by identity, so a subview that holds the focus does not count as this view
    // holding it.
    return native && objc_msgSend<id>(GetNativeViewWindow(native), Selector("firstResponder")) == native;
}

void COSXNativeLayer::BringViewToFront(NativeView view)
{
    BringNativeViewToFront(V(view));
}

void COSXNativeLayer::PlaceViewAbove(NativeView view, NativeView other)
{
    PlaceNativeViewAbove(V(view), V(other));
}

bool COSXNativeLayer::HitTestView(NativeView view, const Core::C2DPoint& point)
{
    return NativeViewHitTest(V(view), point);
}

void COSXNativeLayer::OffsetView(NativeView view, const Core::C2DPoint& delta)
{
    OffsetNativeView(V(view), delta);
}

void COSXNativeLayer::PlaceView(NativeView view, const Core::C2DPoint& position)
{
    SetNativeViewPosition(V(view), position);
}

Core::C2DPoint COSXNativeLayer::GetViewPosition(NativeView view)
{
    return GetNativeViewPosition(V(view));
}

Core::C2DPoint COSXNativeLayer::GetViewScreenPosition(NativeView view)
{
    return GetNativeViewScreenPosition(V(view));
}

Core::C2DSize COSXNativeLayer::GetViewSize(NativeView view)
{
    return GetNativeViewSize(V(view));
}

void COSXNativeLayer::ResizeView(NativeView view, const Core::C2DSize& size)
{
    SetNativeViewSize(V(view), size);
}

void COSXNativeLayer::RemoveViewFromSuperview(NativeView view)
{
    RemoveNativeView(V(view));
}

void COSXNativeLayer::SetViewParent(NativeView view, NativeView parent)
{
    SetNativeViewParent(V(view), V(parent));
}

bool COSXNativeLayer::IsContentView(NativeView view)
{
    return IsNativeViewContent(V(view));
}

IWidget* COSXNativeLayer::GetParentWidget(NativeView view)
{
    return CWidgetAdapter::FromView(GetNativeViewParent(V(view)));
}

Containers::TIIterator<IWidget>* COSXNativeLayer::CreateChildrenIterator(NativeView view)
{
    return new CWidgetIterator(V(view));
}

void COSXNativeLayer::ViewToScreen(NativeView view, Core::C2DPoint& point)
{
    ViewToScreenPoint(V(view), point);
}

Core::C2DPoint COSXNativeLayer::ScreenToView(NativeView view, const Core::C2DPoint& point)
{
    // The helper converts in place and the argument is const, so the conversion works on a copy.
    Core::C2DPoint result = point;
    ScreenToViewPoint(V(view), result);
    return result;
}

IWidget* COSXNativeLayer::GetWidgetOfView(NativeView view)
{
    return GetWidgetBase(V(view));
}

bool COSXNativeLayer::IsWidgetWindowKey(const IWidget& widget)
{
    // IsInKeyWindow takes a non-const widget, which is why the const is cast away.
    return IsInKeyWindow(const_cast<IWidget&>(widget));
}

NativeWindow COSXNativeLayer::GetParentWindow(NativeWindow window)
{
    return GetNativeParentWindow(W(window));
}

bool COSXNativeLayer::IsWindowKey(NativeWindow window)
{
    return IsNativeWindowKey(W(window));
}

void COSXNativeLayer::MakeWindowKey(NativeWindow window)
{
    MakeNativeWindowKey(W(window));
}

void COSXNativeLayer::MakeWindowKeyAndOrderFront(NativeWindow window)
{
    BringNativeWindowToFront(W(window));
}

void COSXNativeLayer::OrderWindowFront(NativeWindow window)
{
    ShowNativeWindow(W(window), true);
}

void COSXNativeLayer::OrderWindowOut(NativeWindow window)
{
    ShowNativeWindow(W(window), false);
}

void COSXNativeLayer::ResignWindowKey(NativeWindow window)
{
    Platform::Desktop::Desktop& desktop = Platform::Desktop::Desktop::Get();
    // Without this check, resigning a window in the background would clear the key state of
    // whichever window has it.
    if (IsNativeWindowKey(W(window)))
        desktop.SetKeyWindow(nullptr);
}

bool COSXNativeLayer::IsWindowVisible(NativeWindow window)
{
    return IsNativeWindowVisible(W(window));
}

void COSXNativeLayer::SetWindowEnabled(NativeWindow window, bool enabled)
{
    SetNativeWindowEnabled(W(window), enabled);
}

float COSXNativeLayer::GetWindowAlpha(NativeWindow window)
{
    return GetNativeWindowAlpha(W(window));
}

void COSXNativeLayer::SetWindowAlpha(NativeWindow window, float alpha)
{
    SetNativeWindowAlpha(W(window), alpha);
}

void COSXNativeLayer::SetWindowLevelKey(NativeWindow window, int levelKey)
{
    // The level is set before the window is brought forward, so that the ordering takes place
    // within the new level. The helper is the one MakeWindowKeyAndOrderFront uses, so a level
    // change has the same effects as that call.
    objc_msgSend(AsNSWindow(W(window)), Selector("setLevel:"), WindowLevelForKey(levelKey));
    BringNativeWindowToFront(W(window));
}

void COSXNativeLayer::CloseWindow(NativeWindow window)
{
    CloseNativeWindow(W(window));
}

void COSXNativeLayer::SetWindowTitle(NativeWindow window, const char* title)
{
    SetNativeWindowTitle(W(window), title);
}

std::string COSXNativeLayer::GetWindowTitle(NativeWindow window)
{
    Core::CCharString title;
    GetNativeWindowTitle(W(window), title);
    // Building a std::string from a null pointer is undefined, so a missing title becomes an empty
    // string. The text is copied into the result before title goes out of scope.
    return title.GetString() ? title.GetString() : "";
}

Core::C2DSize COSXNativeLayer::GetWindowSize(NativeWindow window)
{
    return GetNativeWindowSize(W(window));
}

void COSXNativeLayer::SetWindowPosition(NativeWindow window, const Core::C2DPoint& position)
{
    MoveNativeWindowTo(W(window), position);
}

void COSXNativeLayer::OffsetWindow(NativeWindow window, const Core::C2DPoint& delta)
{
    OffsetNativeWindow(W(window), delta);
}

void COSXNativeLayer::ResizeWindow(NativeWindow window, const Core::C2DSize& size)
{
    SetNativeWindowSize(W(window), size);
}

Core::C2DPoint COSXNativeLayer::GetWindowScreenPosition(NativeWindow window)
{
    return GetNativeWindowPosition(W(window));
}

Core::C2DRectangle COSXNativeLayer::GetWindowContentRect(NativeWindow window)
{
    const Core::C2DSize size = GetNativeWindowClientSize(W(window));
    // Only the size is measured: a client area of 800 by 600 gives (0, 0, 800, 600).
    return Core::C2DRectangle(0, 0, size.cx, size.cy);
}

IWindow* COSXNativeLayer::GetWindowOfWindow(NativeWindow window)
{
    return GetWindowBase(W(window));
}

Graphics::CColor COSXNativeLayer::GetSystemColor(int kind)
{
    return GetNativeSystemColor(kind);
}

NativeCursorRef COSXNativeLayer::GetCurrentCursor()
{
    // Converts the kit's cursor object to the portable reference; SetCurrentCursor makes the
    // opposite conversion before it calls its helper.
    return Platform::Kit::NativeCursorOf(GetCurrentNativeCursor());
}

void COSXNativeLayer::SetCurrentCursor(NativeCursorRef cursor)
{
    SetNativeCursor(Platform::Kit::CursorObjectFor(cursor));
}

Core::C2DPoint COSXNativeLayer::GetMouseLocation()
{
    return GetNativeMousePosition();
}

void COSXNativeLayer::RunAlert(const char* informative, const char* message, int style)
{
    ShowNativeMessageBox(nil, informative, message, style);
}

IEvent& COSXNativeLayer::GetDummyEvent()
{
    // One instance serves all callers for the rest of the program, so anything changed in it would
    // be seen by the others.
    static Private::CDummyEvent event;
    return event;
}

} // namespace GUI
} // namespace Morvik
