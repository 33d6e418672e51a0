#pragma once

#include "framework/graphics/CKeptBitmap.h"
#include "framework/graphics/I2DGraphics.h"
#include "framework/graphics/IBitmap.h"
#include "framework/gui/CNativeKeyboardTarget.h"
#include "framework/gui/CNativeMouseTarget.h"
#include "framework/gui/CNativeWidgetEventsHandler.h"
#include "framework/gui/osx/COSXNativeDrawEvent.h"
#include "framework/gui/osx/COSXOpenEvent.h"
#include "framework/gui/osx/CWidgetBase.h"
#include "framework/gui/osx/ICreatableWidget.h"

#include <memory>

namespace Morvik {
namespace GUI {

// A widget with a kit view of its own: creates the view under a parent,
// draws its graphics into it (straight or through a back buffer) and turns
// mouse, keyboard, wheel, tracking and responder messages into calls of its
// mouse, keyboard and events targets.
class CWidget : public CWidgetBase, public virtual ICreatableWidget
{
public:
    // Draw mode 1 (straight); the cursor is a new arrow cursor.
    CWidget();
    // Deletes the back buffer, then the view goes.
    ~CWidget() override;

    // Below full opacity, per the graphics, or as the native superclass answers isOpaque.
    bool IsTransparent() const override;
    // 2 draws through a back buffer; other modes draw straight (and free the buffer).
    void SetOffscreenMode(int mode) override;
    // Before the view exists the graphics get the size as well.
    void SetSize(const Core::C2DSize& size) override;
    // Also clears the drawn-widget pointer of the view.
    void DetachBackPointers(id view) override;
    // Adds the drawing methods and the back-pointer variables.
    Class BuildNativeClass(Class superclass, const char* fullName) override;
    // Translates the event for the mouse and keyboard targets.
    void OnNativeEvent(Private::COSXNativeNSEvent& event) override;
    // Hover and leave.
    void OnTrackingEvent(Private::COSXNativeNSEvent& event) override;
    // Tells the events target, then the invoker stops.
    void OnNativeDestroy(const IEvent& event) override;
    // Tells the events target the size and position.
    void OnNativeFrameChanged() override;
    // Lets points the graphics do not hit fall through.
    void OnNativeHitTest(Private::COSXNativeHitTestEvent& event) override;
    // YES for a widget with its own targets.
    void OnAcceptsFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    // Focus gained for the keyboard target.
    void OnBecomeFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    // Focus lost for the keyboard target.
    void OnResignFirstResponder(Private::COSXNativeBoolReturnEvent& event) override;
    // Tells the events target.
    void OnNativeEnable(Private::COSXNativeBoolEvent& event) override;

    // Creates the view in a light widget's host, moved by the container's position.
    bool CreateInContext(ILightWidget& parent) override;
    // Creates the view under the parent widget's view.
    bool Create(IWidget& parent) override;
    // Creates the view under a window's content view.
    bool CreateForObject(IWindow& parent) override;
    // Creates the native view of the widget's kind under the parent.
    virtual bool CreateNativeControl(IWidget* parent) = 0;
    // Whether the point (widget coordinates) belongs to the widget.
    virtual bool HitTestPoint(const Core::C2DPoint& point);
    // The events target's answer.
    virtual bool OnCreate(Private::COSXOpenEvent& event);
    // Draws the graphics (or lets the kit class draw).
    virtual void OnDraw(Private::COSXNativeDrawEvent& event);
    // The view moved to another window.
    virtual void OnMovedToWindow(Private::COSXNativeEvent& event);
    // The drawing of the widget, or null.
    virtual Graphics::I2DGraphics* GetGraphics() { return nullptr; }
    // The events target (the built-in one by default).
    virtual IWidgetEventsTarget* GetEventsTarget() { return &m_eventsHandler; }
    // The mouse target (the built-in one by default).
    virtual IMouseTarget* GetMouseTarget() { return &m_nativeMouseTarget; }
    // The keyboard target (the built-in one by default).
    virtual IKeyboardTarget* GetKeyboardTarget() { return &m_nativeKeyboardTarget; }

    // Creates the view of a kit class and class name under a parent view.
    bool CreateNativeView(id parentView, Class cls, const char* className);
    // Creates a plain view ("CWidget" over NSView) under a parent view.
    bool CreateView(id parentView);
    // Creates a plain view under a parent widget's view.
    bool CreateView(IWidget* parent);
    // The back buffer kept between paints (null before the first buffered paint, or while all kept bitmaps
    // are at their budget).
    Graphics::IBitmap* GetBackBuffer() { return m_backBuffer.Get(); }
    // The draw mode.
    int GetOffscreenMode() const { return m_drawMode; }

    // The run-time class methods of drawn widgets.
    struct CDrawMethods;

protected:
    // Whether a target is not a built-in one.
    bool IsInteractive();

private:
    void HandleModifiers(Private::COSXNativeNSEvent& event);
    // The back buffer of the widget's size for one paint: the kept one, else one made in scratch for
    // that paint alone; null for an empty size.
    Graphics::IBitmap* GetPaintBuffer(std::unique_ptr<Graphics::IBitmap>& scratch);

    CNativeWidgetEventsHandler m_eventsHandler;
    CNativeMouseTarget m_nativeMouseTarget;
    CNativeKeyboardTarget m_nativeKeyboardTarget;
    bool m_rightDown;
    bool m_leftDown;
    bool m_middleDown;
    uint32_t m_lastModifierFlags;
    Graphics::CKeptBitmap m_backBuffer;
    int m_drawMode;
};

} // namespace GUI
} // namespace Morvik
