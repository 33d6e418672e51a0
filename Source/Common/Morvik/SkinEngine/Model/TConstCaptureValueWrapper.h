#pragma once

#include <functional>

#include "framework/datamodel/TIConstCaptureObjectWrapper.h"
#include "framework/foundation/core/IEventProvider.h"
#include "framework/foundation/core/TCommand.h"

namespace Morvik {
namespace DataModel {

// A read-only float parameter over a bool, int or float property of another
// object: reading calls the getter, the target's events are relayed as the
// wrapper's own, and the wrapper carries its own description. It never owns
// the target.
template <class T, class IInfo, class CInfo, class V, class Event>
class TConstCaptureValueWrapper : public virtual TIConstCaptureObjectWrapper<float, IInfo>
{
public:
    // Reads the property of a target.
    typedef std::function<V(const T&)> Getter;

    // Over target (may be null) and its getter, a member of T or of one of its
    // bases; each event (may be null) is relayed: changed as value-changed,
    // begun and ended as the capture events.
    template <class G>
    TConstCaptureValueWrapper(T* target, V (G::*getter)() const, Core::IEventProvider* changed,
        Core::IEventProvider* begun, Core::IEventProvider* ended)
        : m_info(2, 0.0f, 0.0f, 0.0f)
        , m_target(target)
        , m_getter(getter ? Getter([getter](const T& object) { return (object.*getter)(); }) : Getter())
        , m_changed(changed)
        , m_begun(begun)
        , m_ended(ended)
        , m_onChanged(this, &TConstCaptureValueWrapper::OnTargetChanged)
        , m_onBegun(this, &TConstCaptureValueWrapper::OnTargetBegun)
        , m_onEnded(this, &TConstCaptureValueWrapper::OnTargetEnded)
    {
        if (m_changed)
            m_changed->AddListener(m_onChanged);
        if (m_begun)
            m_begun->AddListener(m_onBegun);
        if (m_ended)
            m_ended->AddListener(m_onEnded);
    }

    // Detaches from the events still set; the target is left alone.
    ~TConstCaptureValueWrapper() override { Detach(); }

    TConstCaptureValueWrapper(const TConstCaptureValueWrapper&) = delete;
    TConstCaptureValueWrapper& operator=(const TConstCaptureValueWrapper&) = delete;

    // Forgets the target and its events; reading then gives the default.
    void Disconnect() override
    {
        Detach();
        m_target = nullptr;
        m_captured = false;
    }

    // The getter's result as a float, or the description's default without target.
    float GetValue() const override
    {
        if (!m_target || !m_getter)
            return m_info.GetDefault();
        return static_cast<float>(m_getter(*m_target));
    }

    // The wrapper's own description.
    const IInfo& GetInfo() const override { return m_info; }
    // The wrapper's own description.
    IInfo& GetInfo() override { return m_info; }
    // The description for its creator to fill.
    CInfo& GetParamInfo() { return m_info; }

    // Notified when the property changed.
    Core::IEventProvider& GetValueChangedEvents() override { return m_valueChanged; }
    // Notified when an edit begins.
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_captureBegun; }
    // Notified when an edit ends.
    Core::IEventProvider& GetEndCaptureEvent() override { return m_captureEnded; }
    // Whether an edit runs.
    bool IsCapturing() const override { return m_captured; }

protected:
    // The target, null once disconnected.
    T* Target() const { return m_target; }
    // Whether the target's change event is still relayed.
    bool RelaysChanges() const { return m_changed != nullptr; }
    // Whether capture events of the target are relayed.
    bool RelaysCaptures() const { return m_begun != nullptr || m_ended != nullptr; }
    // Sets the flag and notifies capture-begun when it was clear.
    void MarkCaptureBegun()
    {
        if (!m_captured) {
            m_captured = true;
            m_captureBegun.Notify();
        }
    }
    // Clears the flag and notifies capture-ended when it was set.
    void MarkCaptureEnded()
    {
        if (m_captured) {
            m_captured = false;
            m_captureEnded.Notify();
        }
    }
    // Notifies the wrapper's value-changed event.
    void NotifyValueChanged() { m_valueChanged.Notify(); }

private:
    void Detach()
    {
        if (m_changed)
            m_changed->RemoveListener(&m_onChanged);
        if (m_begun)
            m_begun->RemoveListener(&m_onBegun);
        if (m_ended)
            m_ended->RemoveListener(&m_onEnded);
        m_changed = m_begun = m_ended = nullptr;
    }
    void OnTargetChanged() { m_valueChanged.Notify(); }
    void OnTargetBegun() { MarkCaptureBegun(); }
    void OnTargetEnded() { MarkCaptureEnded(); }

    CInfo m_info;
    T* m_target;
    Getter m_getter;
    Core::IEventProvider* m_changed;
    Core::IEventProvider* m_begun;
    Core::IEventProvider* m_ended;
    Event m_valueChanged;
    Event m_captureBegun;
    Event m_captureEnded;
    Core::TCommand<TConstCaptureValueWrapper> m_onChanged;
    Core::TCommand<TConstCaptureValueWrapper> m_onBegun;
    Core::TCommand<TConstCaptureValueWrapper> m_onEnded;
    bool m_captured = false;
};

} // namespace DataModel
} // namespace Morvik
