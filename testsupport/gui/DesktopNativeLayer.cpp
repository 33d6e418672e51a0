/*
 * Turns the toolkit's calls on opaque view handles into calls on the offscreen desktop's views and
 * windows. Each handle is cast back to a desktop view, and window questions such as focus or key
 * state go on through that view's window. Every method that takes a view accepts null and then
 * does nothing or gives an empty answer. Moving and resizing read the whole frame, change one part
 * and set it again. Cursor and alert calls need no view and go straight to the desktop singleton.
 */
#include "testsupport/gui/DesktopNativeLayer.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/View.h"
#include "platform/desktop/Window.h"

namespace GuiTest {

using Platform::Desktop::Desktop;
using Platform::Desktop::Rect;
using Platform::Desktop::View;
using Platform::Desktop::Window;

namespace {
// The cast is unchecked, so a handle must have started out as a desktop View pointer.
View* AsView(NativeView view)
{
    return static_cast<View*>(view);
}
} // namespace

CDesktopNativeLayer::CDesktopNativeLayer()
{
    SetNativeLayer(this);
}

// Clears the installed layer without checking that it is still this one, so the lifetimes of two
// layers must not overlap.
CDesktopNativeLayer::~CDesktopNativeLayer()
{
    SetNativeLayer(nullptr);
}

NativeWindow CDesktopNativeLayer::GetViewWindow(NativeView view)
{
    return view ? AsView(view)->GetWindow() : nullptr;
}

void CDesktopNativeLayer::SetViewHidden(NativeView view, bool hidden)
{
    if (view)
        AsView(view)->SetHidden(hidden);
}

bool CDesktopNativeLayer::IsViewHiddenOrHasHiddenAncestor(NativeView view)
{
    return view && AsView(view)->IsHiddenOrHasHiddenAncestor();
}

void CDesktopNativeLayer::MakeViewFirstResponder(NativeView view)
{
    // A view that is not in a window has no responder to set, so the call then does nothing.
    if (Window* window = view ? AsView(view)->GetWindow() : nullptr) {
        window->MakeFirstResponder(AsView(view));
        window->MakeKey();
    }
}

void CDesktopNativeLayer::ResignViewFirstResponder(NativeView view)
{
    // The view only leads to its window: the responder is cleared there without comparing it with
    // this view.
    if (Window* window = view ? AsView(view)->GetWindow() : nullptr)
        window->MakeFirstResponder(nullptr);
}

bool CDesktopNativeLayer::IsViewFirstResponder(NativeView view)
{
    Window* window = view ? AsView(view)->GetWindow() : nullptr;
    // The window test comes first, so a null view gives false even where no view has the focus.
    return window && window->GetFirstResponder() == view;
}

bool CDesktopNativeLayer::HitTestView(NativeView view, const Core::C2DPoint& point)
{
    if (!view)
        return false;
    Rect frame = AsView(view)->GetFrame();
    // The point comes relative to the view, while the desktop's hit test expects it in the space
    // of the frame: with a frame at (20, 30), point (5, 5) is tested as (25, 35). A hit on a
    // subview counts too, as any non-null result will do.
    return AsView(view)->HitTest(Platform::Desktop::Point{point.x + frame.x, point.y + frame.y}) != nullptr;
}

void CDesktopNativeLayer::OffsetView(NativeView view, const Core::C2DPoint& delta)
{
    // A zero delta returns early, so the frame is not set again for no movement.
    if (view && (delta.x || delta.y))
        AsView(view)->SetFrame(AsView(view)->GetFrame().Offset(delta.x, delta.y));
}

void CDesktopNativeLayer::PlaceView(NativeView view, const Core::C2DPoint& position)
{
    if (!view)
        return;
    Rect frame = AsView(view)->GetFrame();
    AsView(view)->SetFrame(Rect{position.x, position.y, frame.width, frame.height});
}

Core::C2DPoint CDesktopNativeLayer::GetViewPosition(NativeView view)
{
    // A window's content view reports the default point, whatever its frame says.
    if (!view || IsContentView(view))
        return Core::C2DPoint();
    Rect frame = AsView(view)->GetFrame();
    return Core::C2DPoint(frame.x, frame.y);
}

Core::C2DPoint CDesktopNativeLayer::GetViewScreenPosition(NativeView view)
{
    Core::C2DPoint origin;
    // With a null view the point stays as it was, so the default point is returned.
    ViewToScreen(view, origin);
    return origin;
}

Core::C2DSize CDesktopNativeLayer::GetViewSize(NativeView view)
{
    if (!view)
        return Core::C2DSize();
    Rect frame = AsView(view)->GetFrame();
    return Core::C2DSize(frame.width, frame.height);
}

void CDesktopNativeLayer::ResizeView(NativeView view, const Core::C2DSize& size)
{
    if (!view)
        return;
    Rect frame = AsView(view)->GetFrame();
    AsView(view)->SetFrame(Rect{frame.x, frame.y, size.cx, size.cy});
}

void CDesktopNativeLayer::RemoveViewFromSuperview(NativeView view)
{
    if (view)
        AsView(view)->RemoveFromSuperview();
}

bool CDesktopNativeLayer::IsContentView(NativeView view)
{
    Window* window = view ? AsView(view)->GetWindow() : nullptr;
    return window && window->GetContentView() == view;
}

void CDesktopNativeLayer::ViewToScreen(NativeView view, Core::C2DPoint& point)
{
    if (!view)
        return;
    Platform::Desktop::Point p = AsView(view)->ToScreen(Platform::Desktop::Point{point.x, point.y});
    point = Core::C2DPoint(p.x, p.y);
}

IWidget* CDesktopNativeLayer::GetWidgetOfView(NativeView view)
{
    // The user data must have been stored as an IWidget pointer, because this cast neither checks
    // nor adjusts it.
    return view ? static_cast<IWidget*>(AsView(view)->GetUserData()) : nullptr;
}

bool CDesktopNativeLayer::IsWidgetWindowKey(const IWidget& widget)
{
    Window* window = static_cast<Window*>(GetViewWindow(widget.GetNativeHandle()));
    return window && window->IsKey();
}

Graphics::CColor CDesktopNativeLayer::GetSystemColor(int kind)
{
    return kind == 0 ? Graphics::CColor(0, 0, 0) : kind == 1 ? Graphics::CColor(255, 255, 255) : Graphics::CColor();
}

NativeCursorRef CDesktopNativeLayer::GetCurrentCursor()
{
    return Desktop::Get().GetCurrentCursor();
}

void CDesktopNativeLayer::SetCurrentCursor(NativeCursorRef cursor)
{
    Desktop::Get().SetCurrentCursor(cursor);
}

void CDesktopNativeLayer::RunAlert(const char* informative, const char* message, int style)
{
    // The desktop takes the style first and the message before the informative text, the reverse
    // of this method's order; null texts become empty ones.
    Desktop::Get().RunAlert(style, message ? message : "", informative ? informative : "");
}

} // namespace GuiTest
