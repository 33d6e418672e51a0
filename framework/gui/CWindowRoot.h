#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TArgEventProvider.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/TOwnership.h"
#include "framework/gui/CDefaultButtonManager.h"
#include "framework/gui/CObjectRoot.h"
#include "framework/gui/IWindow.h"
#include "framework/gui/IWindowProc.h"

namespace Morvik {
namespace GUI {

// The platform-independent base of framework windows: one native window
// handle, the state cached while there is none, the title, the content
// widget, the default-button manager and the fit-to-content rule.
class CWindowRoot : public virtual IWindow, public virtual IWindowProc, public CObjectRoot
{
public:
    // Enabled, visible, opaque, at (0, 0), no title, no window.
    CWindowRoot();
    // Fires the destroy event, then releases the content (deleting an owned one).
    ~CWindowRoot() override;
    CWindowRoot(const CWindowRoot&) = delete;
    CWindowRoot& operator=(const CWindowRoot&) = delete;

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

    // IWindow.
    NativeWindow GetNativeHandle() const override { return m_window; }
    void BringToTop() override;
    void SetTitle(const char* title) override;
    const char* GetTitle() override;
    CDefaultButtonManager& GetDefaultButtonManager() override { return *m_defaultButtons; }
    void SetCloseOnEscape(bool close) override { m_closeOnEscape = close; }

    // Stores the size and resizes a window of another size, keeping its top edge.
    void SetSize(const Core::C2DSize& size) override;
    // The rounded frame size (cached); 0 x 0 without window.
    Core::C2DSize GetSize() const override;
    // Fired by the native layer after the window was resized.
    Core::IEventProvider& GetSizeEventProvider() override { return m_sizeEvent; }
    // Detaches the window from its parent and closes it.
    virtual void DestroyNativeWindow();
    // Fired when the native layer destroyed the window.
    virtual Core::IEventProvider& GetNativeWindowDestroyedEventProvider() { return m_nativeDestroyedEvent; }
    // Whether the window exists.
    virtual bool HasNativeWindow() const { return m_window != nullptr; }
    // The content area's size; 0 x 0 without window.
    Core::C2DSize GetNativeSize() const override;
    // The content area.
    Core::C2DRectangle GetClientRect() const override;
    // Fired first thing in the destructor.
    virtual Core::IEventProvider& GetDestroyEventProvider() { return m_destroyEvent; }

    // ISystemObject through the operations above.
    void DestroyNativeObject() override { DestroyNativeWindow(); }
    Core::IEventProvider& GetNativeObjectDestroyedEventProvider() override
    {
        return GetNativeWindowDestroyedEventProvider();
    }
    bool HasNativeObject() const override { return HasNativeWindow(); }

    // Resizes the window so that its client area takes the content widget's size.
    void FitToContent();
    // Whether Escape destroys the native window.
    bool GetCloseOnEscape() const { return m_closeOnEscape; }

protected:
    NativeWindow m_window;
    Core::CEventProvider m_destroyEvent;
    Core::CEventProvider m_nativeDestroyedEvent;
    Core::CEventProvider m_sizeEvent;
    Core::CCharString m_title;
    mutable Core::C2DSize m_size;
    mutable Core::C2DPoint m_position;
    Core::TOwnership<IWidget> m_content;
    Core::TCommand<CWindowRoot> m_fitCommand;
    std::unique_ptr<CDefaultButtonManager> m_defaultButtons;
    bool m_closeOnEscape;
};

} // namespace GUI
} // namespace Morvik
