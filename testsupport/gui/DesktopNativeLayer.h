/*
 * Lets toolkit code that asks the native layer about views, focus and cursors run in tests against
 * the offscreen desktop. Constructing an object is enough to install it, and it has to outlive the
 * widgets that call it; CHostedTree therefore declares it ahead of its window and adapter. It
 * keeps no view state of its own: answers are read from the desktop objects at each call.
 */
#pragma once
// A native layer for the tests over the offscreen desktop: native views are
// desktop views, native windows desktop windows.
#include "framework/gui/INativeLayer.h"
#include "testsupport/gui/GuiTestSupport.h"

namespace GuiTest {

class CDesktopNativeLayer : public INativeLayer
{
public:
    // Installs itself as the native layer.
    CDesktopNativeLayer();
    // Goes back to the do-nothing layer.
    ~CDesktopNativeLayer() override;

    NativeWindow GetViewWindow(NativeView view) override;
    void SetViewHidden(NativeView view, bool hidden) override;
    bool IsViewHiddenOrHasHiddenAncestor(NativeView view) override;
    void MakeViewFirstResponder(NativeView view) override;
    void ResignViewFirstResponder(NativeView view) override;
    bool IsViewFirstResponder(NativeView view) override;
    bool HitTestView(NativeView view, const Core::C2DPoint& point) override;
    void OffsetView(NativeView view, const Core::C2DPoint& delta) override;
    void PlaceView(NativeView view, const Core::C2DPoint& position) override;
    Core::C2DPoint GetViewPosition(NativeView view) override;
    Core::C2DPoint GetViewScreenPosition(NativeView view) override;
    Core::C2DSize GetViewSize(NativeView view) override;
    void ResizeView(NativeView view, const Core::C2DSize& size) override;
    void RemoveViewFromSuperview(NativeView view) override;
    bool IsContentView(NativeView view) override;
    // Converts the point in place, from the view's coordinates to the screen's.
    void ViewToScreen(NativeView view, Core::C2DPoint& point) override;
    IWidget* GetWidgetOfView(NativeView view) override;
    bool IsWidgetWindowKey(const IWidget& widget) override;
    Graphics::CColor GetSystemColor(int kind) override;
    NativeCursorRef GetCurrentCursor() override;
    void SetCurrentCursor(NativeCursorRef cursor) override;
    void RunAlert(const char* informative, const char* message, int style) override;
    IEvent& GetDummyEvent() override { return m_dummy; }

private:
    // One event shared by all callers of GetDummyEvent, valid as long as the layer; its native
    // event is named "dummy", which is what a recording DefaultProcessing would log.
    CTestEvent m_dummy{"dummy"};
};

} // namespace GuiTest
