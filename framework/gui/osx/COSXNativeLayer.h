/*
 * Declares the kit-backed implementation of INativeLayer, through which portable widgets and
 * windows act on native ones. The overrides cover views, then windows, then shared services such
 * as colours, cursor and alerts. Views and windows are named by opaque handles, and the class adds
 * no data members, so the objects behind the handles hold the state. CurrentRunLoop also calls
 * Install, so the layer is registered before work is scheduled on the loop it returns.
 */
#pragma once

#include "framework/gui/INativeLayer.h"

namespace Platform {
namespace Desktop {
// A forward declaration is enough, since this header uses RunLoop only through a pointer.
class RunLoop;
}
} // namespace Platform

namespace Morvik {
namespace GUI {

// The toolkit's native operations over the kit, installed as the portable
// toolkit's native layer by the first native widget or window (or Install).
class COSXNativeLayer : public INativeLayer
{
public:
    // Installs the layer once.
    static void Install();
    // The current thread's run loop, the kit loaded and the layer installed first: the timers and calls of
    // native widgets and windows go through it.
    static Platform::Desktop::RunLoop* CurrentRunLoop();

    NativeWindow GetViewWindow(NativeView view) override;
    void SetViewHidden(NativeView view, bool hidden) override;
    void SetViewEnabled(NativeView view, bool enabled) override;
    bool IsViewHiddenOrHasHiddenAncestor(NativeView view) override;
    bool IsViewOpaque(NativeView view) override;
    void MakeViewFirstResponder(NativeView view) override;
    // Has no effect unless the view itself is the first responder of its window.
    void ResignViewFirstResponder(NativeView view) override;
    bool IsViewFirstResponder(NativeView view) override;
    void BringViewToFront(NativeView view) override;
    void PlaceViewAbove(NativeView view, NativeView other) override;
    bool HitTestView(NativeView view, const Core::C2DPoint& point) override;
    void OffsetView(NativeView view, const Core::C2DPoint& delta) override;
    void PlaceView(NativeView view, const Core::C2DPoint& position) override;
    Core::C2DPoint GetViewPosition(NativeView view) override;
    Core::C2DPoint GetViewScreenPosition(NativeView view) override;
    Core::C2DSize GetViewSize(NativeView view) override;
    void ResizeView(NativeView view, const Core::C2DSize& size) override;
    void RemoveViewFromSuperview(NativeView view) override;
    void SetViewParent(NativeView view, NativeView parent) override;
    bool IsContentView(NativeView view) override;
    IWidget* GetParentWidget(NativeView view) override;
    // The iterator is created with new and not kept by the layer, so the caller has to delete it.
    Containers::TIIterator<IWidget>* CreateChildrenIterator(NativeView view) override;
    // Overwrites the caller's point, whereas ScreenToView leaves its argument alone and returns
    // the result.
    void ViewToScreen(NativeView view, Core::C2DPoint& point) override;
    Core::C2DPoint ScreenToView(NativeView view, const Core::C2DPoint& point) override;
    IWidget* GetWidgetOfView(NativeView view) override;
    bool IsWidgetWindowKey(const IWidget& widget) override;

    NativeWindow GetParentWindow(NativeWindow window) override;
    bool IsWindowKey(NativeWindow window) override;
    void MakeWindowKey(NativeWindow window) override;
    void MakeWindowKeyAndOrderFront(NativeWindow window) override;
    void OrderWindowFront(NativeWindow window) override;
    void OrderWindowOut(NativeWindow window) override;
    // Clears the desktop's key window if it is this one, and names no successor.
    void ResignWindowKey(NativeWindow window) override;
    bool IsWindowVisible(NativeWindow window) override;
    void SetWindowEnabled(NativeWindow window, bool enabled) override;
    float GetWindowAlpha(NativeWindow window) override;
    void SetWindowAlpha(NativeWindow window, float alpha) override;
    // Takes a key for WindowLevelForKey, not a raw level, and also brings the window to the front.
    void SetWindowLevelKey(NativeWindow window, int levelKey) override;
    void CloseWindow(NativeWindow window) override;
    void SetWindowTitle(NativeWindow window, const char* title) override;
    std::string GetWindowTitle(NativeWindow window) override;
    Core::C2DSize GetWindowSize(NativeWindow window) override;
    void SetWindowPosition(NativeWindow window, const Core::C2DPoint& position) override;
    void OffsetWindow(NativeWindow window, const Core::C2DPoint& delta) override;
    void ResizeWindow(NativeWindow window, const Core::C2DSize& size) override;
    Core::C2DPoint GetWindowScreenPosition(NativeWindow window) override;
    // Given in the window's own coordinates, so the corner is (0, 0) wherever the window stands;
    // GetWindowScreenPosition tells the place on screen.
    Core::C2DRectangle GetWindowContentRect(NativeWindow window) override;
    IWindow* GetWindowOfWindow(NativeWindow window) override;

    Graphics::CColor GetSystemColor(int kind) override;
    NativeCursorRef GetCurrentCursor() override;
    void SetCurrentCursor(NativeCursorRef cursor) override;
    Core::C2DPoint GetMouseLocation() override;
    void RunAlert(const char* informative, const char* message, int style) override;
    // Returns a shared static event, which callers must not delete.
    IEvent& GetDummyEvent() override;
};

// The window level of a window-level key (13, the screen saver's, is 1000).
int WindowLevelForKey(int key);

} // namespace GUI
} // namespace Morvik
