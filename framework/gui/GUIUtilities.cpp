/*
 * Forwards platform requests to the native layer. Where a native window or view has a framework
 * object attached, the opacity, position and parent operations go through that object, so that its
 * overrides and cached state take part; otherwise they act on the native handle directly.
 */
#include "framework/gui/GUIUtilities.h"

#include "framework/gui/INativeLayer.h"
#include "framework/gui/IWidget.h"
#include "framework/gui/IWindow.h"

namespace Morvik {
namespace GUI {

namespace {
// The numbers are passed to RunAlert as they are, so they must match the styles the native layer
// expects.
enum EAlertStyle
{
    eAlertWarning = 0,
    eAlertInformational = 1,
    eAlertCritical = 2
};
} // namespace

Graphics::CColor GetSystemColor(int kind)
{
    return GetNativeLayer().GetSystemColor(kind == 2 ? 1 : kind);
}

NativeCursorRef CreateNativeCursor(const char*)
{
    return nullptr;
}

void SetNativeCursor(NativeCursorRef cursor)
{
    if (GetNativeLayer().GetCurrentCursor() != cursor)
        GetNativeLayer().SetCurrentCursor(cursor);
}

NativeCursorRef GetNativeCursor()
{
    return GetNativeLayer().GetCurrentCursor();
}

Core::C2DPoint GetMousePosition()
{
    return GetNativeLayer().GetMouseLocation();
}

void ShowErrorMessageBox(NativeView, const char* text, const char* title)
{
    // The owner argument is ignored, so the box is not tied to any view.
    GetNativeLayer().RunAlert(text, title, eAlertCritical);
}

void ShowWarningMessageBox(NativeView, const char* text, const char* title)
{
    GetNativeLayer().RunAlert(text, title, eAlertWarning);
}

void ShowInformationMessageBox(NativeView, const char* text, const char* title)
{
    GetNativeLayer().RunAlert(text, title, eAlertInformational);
}

IWindow* GetWindowOfNativeWindow(NativeWindow window)
{
    return GetNativeLayer().GetWindowOfWindow(window);
}

bool IsWindowOpacityFixed(NativeWindow window)
{
    if (IWindow* framework = GetWindowOfNativeWindow(window))
        return !framework->IsTransparent();
    // Without a framework window the alpha is read directly, and a null handle answers false.
    return window && GetNativeLayer().GetWindowAlpha(window) == 1.0f;
}

void SetWindowOpacity(NativeWindow window, float opacity)
{
    // A CWindowRoot clamps the value, remembers it and notifies its listeners; the direct call
    // below passes the opacity on unchanged.
    if (IWindow* framework = GetWindowOfNativeWindow(window))
        framework->SetOpacity(opacity);
    else
        GetNativeLayer().SetWindowAlpha(window, opacity);
}

Core::C2DPoint GetNativeViewScreenPosition(NativeView view)
{
    if (IWidget* widget = GetNativeLayer().GetWidgetOfView(view))
        return widget->GetScreenPosition();
    return GetNativeLayer().GetViewScreenPosition(view);
}

void SetNativeViewParent(NativeView view, NativeView parent)
{
    IWidget* widget = GetNativeLayer().GetWidgetOfView(view);
    IWidget* parentWidget = GetNativeLayer().GetWidgetOfView(parent);
    // Both sides need a widget, since SetParent takes a widget reference; if either lacks one, the
    // two views are linked natively.
    if (widget && parentWidget)
        widget->SetParent(*parentWidget);
    else
        GetNativeLayer().SetViewParent(view, parent);
}

Core::C2DPoint ScreenToViewPosition(NativeView view, const Core::C2DPoint& screen)
{
    return GetNativeLayer().ScreenToView(view, screen);
}

} // namespace GUI
} // namespace Morvik
