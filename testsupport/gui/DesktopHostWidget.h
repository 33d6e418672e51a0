#pragma once
// A drawn widget for the tests over a desktop view: it draws its graphics
// through a back buffer into the window's backing and turns the desktop's
// events into calls on its targets with the native layer's rules (presses
// with a click count above 1 give no down, releases give clicks and double
// clicks, pointer moves give enter, move and leave by the hit test).
#include <memory>

#include "framework/graphics/CDIBBitmap.h"
#include "framework/graphics/I2DGraphics.h"
#include "framework/gui/CNativeKeyboardTarget.h"
#include "framework/gui/CNativeMouseTarget.h"
#include "framework/gui/CNativeWidgetEventsHandler.h"
#include "testsupport/gui/GuiTestSupport.h"
#include "platform/desktop/IViewDelegate.h"
#include "platform/desktop/View.h"

namespace GuiTest {

class CDesktopHostWidget : public CTestWidget, public Platform::Desktop::IViewDelegate
{
public:
    CDesktopHostWidget();
    ~CDesktopHostWidget() override;

    // Creates the desktop view inside parent with the cached position and size.
    void CreateIn(Platform::Desktop::View& parent);
    // The desktop view, or null.
    Platform::Desktop::View* GetView() const { return m_desktopView.get(); }

    // Drawn-widget hooks.
    virtual Graphics::I2DGraphics* GetGraphics() { return nullptr; }
    virtual IWidgetEventsTarget* GetEventsTarget() { return &m_eventsHandler; }
    virtual IMouseTarget* GetMouseTarget() { return &m_nativeMouse; }
    virtual IKeyboardTarget* GetKeyboardTarget() { return &m_nativeKeyboard; }
    virtual bool HitTestPoint(const Core::C2DPoint& point);

    using CTestWidget::Invalidate;
    void Invalidate(const Core::C2DRectangle& rect) override;
    void SetOffscreenMode(int mode) override { offscreenMode = mode; }

    // IViewDelegate.
    void Draw(Platform::Desktop::View& view, const Platform::Desktop::DrawContext& context) override;
    bool HitTest(Platform::Desktop::View& view, Platform::Desktop::Point p) override;
    bool HandleEvent(Platform::Desktop::View& view, const Platform::Desktop::Event& event) override;
    bool AcceptsFirstResponder(Platform::Desktop::View& view) override;
    void FocusChanged(Platform::Desktop::View& view, bool isFirstResponder) override;
    void FrameChanged(Platform::Desktop::View& view) override;

    // Draws the graphics straight, not through the back buffer.
    bool direct = false;

private:
    void HandleMouse(const Platform::Desktop::Event& event);
    bool HandleKey(const Platform::Desktop::Event& event);

    std::unique_ptr<Platform::Desktop::View> m_desktopView;
    std::unique_ptr<Graphics::CDIBBitmap> m_backBuffer;
    CNativeWidgetEventsHandler m_eventsHandler;
    CNativeMouseTarget m_nativeMouse;
    CNativeKeyboardTarget m_nativeKeyboard;
    bool m_pressSeen[3] = {false, false, false};
};

} // namespace GuiTest
