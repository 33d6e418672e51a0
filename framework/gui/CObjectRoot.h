#pragma once

#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TArgEventProvider.h"
#include "framework/foundation/core/TLazyEvent.h"
#include "framework/gui/IObject.h"

namespace Morvik {
namespace GUI {

// The state widgets and windows keep themselves: enabled, visible and
// opacity, with the events that tell their changes, the focus event and the
// native event listeners. Each subclass changes the state its own way.
class CObjectRoot : public virtual IObject
{
public:
    CObjectRoot(const CObjectRoot&) = delete;
    CObjectRoot& operator=(const CObjectRoot&) = delete;

    // The stored enabled state.
    bool IsEnabled() const override { return m_enabled; }
    // Fired after the enabled state changed.
    Core::IEventProvider& GetEnableEventProvider() override { return m_enableEvent.Get(); }
    // The requested visibility.
    bool IsVisible() const override { return m_visible; }
    // Fired when the requested visibility changes.
    Core::IEventProvider& GetVisibilityEventProvider() override { return m_visibilityEvent.Get(); }
    // Fired when the focus changes.
    Core::IEventProvider& GetFocusEventProvider() override { return m_focusEvent.Get(); }
    // The stored opacity.
    float GetOpacity() const override { return m_opacity; }
    // Fired when the opacity changes.
    Core::IEventProvider& GetOpacityEventProvider() override { return m_opacityEvent.Get(); }
    // Listeners of every native event the object receives.
    Core::TIArgEventProvider<const IEvent&>& GetNativeEventProvider() override { return m_nativeEvent.Get(); }

protected:
    // Enabled, visible, opaque.
    CObjectRoot() : m_enabled(true), m_visible(true), m_opacity(1.0f) { }
    ~CObjectRoot() override = default;

    Core::TLazyEvent<Core::CEventProvider> m_enableEvent;
    Core::TLazyEvent<Core::CEventProvider> m_visibilityEvent;
    Core::TLazyEvent<Core::CEventProvider> m_focusEvent;
    Core::TLazyEvent<Core::CEventProvider> m_opacityEvent;
    Core::TLazyEvent<Core::TArgEventProvider<const IEvent&>> m_nativeEvent;
    bool m_enabled;
    bool m_visible;
    float m_opacity;
};

} // namespace GUI
} // namespace Morvik
