#pragma once

#include "framework/foundation/core/C2DPoint.h"
#include "framework/foundation/core/IEnable.h"
#include "framework/foundation/core/TIArgEventProvider.h"
#include "framework/graphics/I2DSize.h"
#include "framework/gui/IEvent.h"
#include "framework/gui/NativeHandles.h"

namespace Morvik {
namespace GUI {

// What widgets and windows share: enabled state, size, visibility,
// position, focus, opacity and the native events they receive.
class IObject : public virtual Core::IEnable, public virtual Graphics::I2DSize
{
public:
    // Enables or disables the object.
    virtual void SetEnabled(bool enabled) = 0;
    // Fired after the enabled state changed.
    virtual Core::IEventProvider& GetEnableEventProvider() = 0;
    // The native window that shows the object (for a window: its parent); null if none.
    virtual NativeWindow GetNativeParentWindow() const = 0;
    // Requests visibility.
    virtual void SetVisible(bool visible) = 0;
    // The requested visibility.
    virtual bool IsVisible() const = 0;
    // Whether the object is really on screen.
    virtual bool IsShown() const = 0;
    // Fired when the requested visibility changes.
    virtual Core::IEventProvider& GetVisibilityEventProvider() = 0;
    // Places the top-left corner in the parent's coordinates.
    virtual void SetPosition(const Core::C2DPoint& position) = 0;
    // Moves by a delta.
    virtual void Move(const Core::C2DPoint& delta) = 0;
    // The current position.
    virtual Core::C2DPoint GetPosition() const = 0;
    // Places the object above its siblings.
    virtual void BringToFront() = 0;
    // Whether what lies behind shows through.
    virtual bool IsTransparent() const = 0;
    // Takes (true) or releases (false) the keyboard focus.
    virtual void SetFocus(bool focus) = 0;
    // Whether the object has the keyboard focus.
    virtual bool HasFocus() const = 0;
    // Fired when the focus changes.
    virtual Core::IEventProvider& GetFocusEventProvider() = 0;
    // Sets the opacity.
    virtual void SetOpacity(float opacity) = 0;
    // The opacity.
    virtual float GetOpacity() const = 0;
    // Fired when the opacity changes.
    virtual Core::IEventProvider& GetOpacityEventProvider() = 0;
    // Listeners of every native event the object receives.
    virtual Core::TIArgEventProvider<const IEvent&>& GetNativeEventProvider() = 0;

    // The foundation's names of the enable operations.
    void Enable(bool enabled) final { SetEnabled(enabled); }
    // The foundation's name of the enable event.
    Core::IEventProvider& EnabledChangedEvent() final { return GetEnableEventProvider(); }
};

} // namespace GUI
} // namespace Morvik
