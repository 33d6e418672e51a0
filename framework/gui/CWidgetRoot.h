#pragma once

#include <memory>

#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TArgEventProvider.h"
#include "framework/gui/CWidgetBaseRoot.h"
#include "framework/gui/IWidget.h"
#include "framework/gui/IWindowProc.h"

namespace Morvik {
namespace GUI {

// The platform-independent base of native widgets: one native view handle
// and the widget's state, cached while there is no view. Everything that
// needs the screen goes through the native layer (INativeLayer); the native
// widget base derives from it, creates and destroys the view and raises the
// native events.
class CWidgetRoot : public virtual IWidget, public virtual IWindowProc, public CWidgetBaseRoot
{
public:
    // Enabled, visible, opaque, at (0, 0), size 0 x 0, no view.
    CWidgetRoot();
    // Fires the destroy event, then lets the view handle and the cursor go.
    ~CWidgetRoot() override;
    CWidgetRoot(const CWidgetRoot&) = delete;
    CWidgetRoot& operator=(const CWidgetRoot&) = delete;

    // IObject, besides the state CObjectRoot keeps.
    void SetEnabled(bool enabled) override;
    NativeWindow GetNativeParentWindow() const override;
    void SetVisible(bool visible) override;
    bool IsShown() const override;
    void SetPosition(const Core::C2DPoint& position) override;
    void Move(const Core::C2DPoint& delta) override;
    Core::C2DPoint GetPosition() const override;
    void BringToFront() override;
    bool IsTransparent() const override;
    void SetFocus(bool focus) override;
    bool HasFocus() const override;
    void SetOpacity(float opacity) override;

    // IWidgetBase, besides the state CWidgetBaseRoot keeps.
    void SetAutoFocus(bool autoFocus) override { m_autoFocus = autoFocus; }
    bool HitTest(const Core::C2DPoint& point) const override;
    using IWidgetBase::Invalidate;
    void Invalidate() override;
    Core::C2DPoint GetNativePosition() const override { return GetViewPosition(); }

    // IWidget.
    NativeView GetNativeHandle() const override { return m_view; }
    IWidget* GetParent() override;
    void SetParent(IWidget& parent) override;
    Containers::TIIterator<IWidget>* GetChildren() override;
    void PlaceAbove(IWidget& other) override;
    Core::C2DPoint GetViewPosition() const override;
    Core::C2DPoint GetScreenPosition() const override;

    // Removes the view from its superview and clears the handle.
    virtual void DestroyNativeView();
    // Fired when the native layer destroyed the view.
    virtual Core::IEventProvider& GetNativeViewDestroyedEventProvider() { return m_nativeDestroyedEvent; }
    // Whether the view exists.
    virtual bool HasNativeView() const { return m_view != nullptr; }
    // Stores the size and resizes a view of another size.
    void SetSize(const Core::C2DSize& size) override;
    // The view's rounded frame size (cached), or the cache.
    Core::C2DSize GetSize() const override;
    // Fired by the native layer after the view's frame changed.
    Core::IEventProvider& GetSizeEventProvider() override { return m_sizeEvent; }
    // The view's rounded frame size without caching, or the cache.
    Core::C2DSize GetNativeSize() const override;
    // (0, 0) and the size.
    Core::C2DRectangle GetClientRect() const override;
    // Fired first thing in the destructor.
    virtual Core::IEventProvider& GetDestroyEventProvider() { return m_destroyEvent; }

    // ISystemObject through the operations above.
    void DestroyNativeObject() override { DestroyNativeView(); }
    Core::IEventProvider& GetNativeObjectDestroyedEventProvider() override
    {
        return GetNativeViewDestroyedEventProvider();
    }
    bool HasNativeObject() const override { return HasNativeView(); }

protected:
    NativeView m_view;
    Core::CEventProvider m_destroyEvent;
    Core::CEventProvider m_nativeDestroyedEvent;
    Core::CEventProvider m_sizeEvent;
    mutable Core::C2DSize m_size;
    mutable Core::C2DPoint m_position;
};

// The framework widget attached to a native view, or null.
IWidget* GetWidgetOfNativeView(NativeView view);

} // namespace GUI
} // namespace Morvik
