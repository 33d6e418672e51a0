#pragma once

#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/EParamValueCurve.h"
#include "framework/datamodel/TIConstCaptureObjectWrapper.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"

#include <type_traits>

namespace Morvik {
namespace DataModel {

// How a field's value reads as a float and is written back from one.
namespace ValueWrapperConversion {

// bool 0/1, integers and enumerations as their number, floats unchanged.
template <class V>
float ToFloat(V value)
{
    if constexpr (std::is_same<V, bool>::value)
        return value ? 1.0f : 0.0f;
    else if constexpr (std::is_enum<V>::value)
        return static_cast<float>(static_cast<unsigned>(value));
    else
        return static_cast<float>(value);
}

// bool: any non-zero value; integers and enumerations: truncated toward zero.
template <class V>
V FromFloat(float x)
{
    if constexpr (std::is_same<V, bool>::value)
        return x != 0.0f;
    else if constexpr (std::is_enum<V>::value)
        return static_cast<V>(static_cast<int>(x));
    else if constexpr (std::is_integral<V>::value)
        return static_cast<V>(x);
    else
        return static_cast<V>(x);
}

} // namespace ValueWrapperConversion

// A getter of an owner object seen as a read-only float parameter with an info of its own, so
// that parameter widgets and links can follow a plain field (a setting's channel, a flag).
// GetterOwner names the class that declares the getter when it is a virtual base of Owner.
template <class Owner, class Info, class ConcreteInfo, class V, class EventProvider = Core::CEventProvider,
    class GetterOwner = Owner>
class TConstCaptureValueWrapper : public virtual TIConstCaptureObjectWrapper<float, Info>
{
public:
    // The getter type.
    typedef V (GetterOwner::*Getter)() const;

    // Reads owner through getter; listens to the owner's providers that are given (may be null).
    TConstCaptureValueWrapper(Owner* owner, Getter getter, Core::IEventProvider* ownerValueChanged = nullptr,
        Core::IEventProvider* ownerCaptureBegun = nullptr, Core::IEventProvider* ownerCaptureEnded = nullptr)
        : m_info(2, 0.0f, 0.0f, 0.0f)
        , m_owner(owner)
        , m_getter(getter)
        , m_ownerCaptureBegun(ownerCaptureBegun)
        , m_ownerCaptureEnded(ownerCaptureEnded)
        , m_ownerValueChanged(ownerValueChanged)
        , m_valueListener(this, &TConstCaptureValueWrapper::OnOwnerValueChanged)
        , m_begunListener(this, &TConstCaptureValueWrapper::OnOwnerCaptureBegun)
        , m_endedListener(this, &TConstCaptureValueWrapper::OnOwnerCaptureEnded)
        , m_captured(false)
    {
        if (m_ownerValueChanged)
            m_ownerValueChanged->AddListener(m_valueListener);
        if (m_ownerCaptureBegun)
            m_ownerCaptureBegun->AddListener(m_begunListener);
        if (m_ownerCaptureEnded)
            m_ownerCaptureEnded->AddListener(m_endedListener);
    }
    // Stops listening to the owner.
    ~TConstCaptureValueWrapper() override { Disconnect(); }
    TConstCaptureValueWrapper(const TConstCaptureValueWrapper&) = delete;
    TConstCaptureValueWrapper& operator=(const TConstCaptureValueWrapper&) = delete;

    // Forgets the owner and its providers: reads give the info's default, writes go nowhere.
    void Disconnect() override
    {
        if (m_ownerValueChanged)
            m_ownerValueChanged->RemoveListener(&m_valueListener);
        if (m_ownerCaptureBegun)
            m_ownerCaptureBegun->RemoveListener(&m_begunListener);
        if (m_ownerCaptureEnded)
            m_ownerCaptureEnded->RemoveListener(&m_endedListener);
        m_owner = nullptr;
        m_ownerValueChanged = nullptr;
        m_ownerCaptureBegun = nullptr;
        m_ownerCaptureEnded = nullptr;
        m_captured = false;
    }
    // The wrapper's own info.
    const Info& GetInfo() const override { return m_info; }
    Info& GetInfo() override { return m_info; }
    // The info itself, for the creator to copy the wanted description into.
    ConcreteInfo& GetParamInfo() { return m_info; }
    // The getter's result as a float, or the info's default without owner.
    float GetValue() const override
    {
        if (!m_owner)
            return m_info.GetDefault();
        return ValueWrapperConversion::ToFloat<V>((static_cast<const GetterOwner*>(m_owner)->*m_getter)());
    }
    // The wrapper's own value-changed event.
    Core::IEventProvider& GetValueChangedEvents() override { return m_valueChanged; }
    // The wrapper's own capture events.
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_captureBegun; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_captureEnded; }
    // Whether an edit runs.
    bool IsCapturing() const override { return m_captured; }

protected:
    // The owner's value changed.
    void OnOwnerValueChanged() { m_valueChanged.Notify(); }
    // The owner began an edit.
    void OnOwnerCaptureBegun()
    {
        m_captured = true;
        m_captureBegun.Notify();
    }
    // The owner ended an edit.
    void OnOwnerCaptureEnded()
    {
        m_captured = false;
        m_captureEnded.Notify();
    }

    ConcreteInfo m_info;
    Owner* m_owner;
    Getter m_getter;
    Core::IEventProvider* m_ownerCaptureBegun;
    Core::IEventProvider* m_ownerCaptureEnded;
    Core::IEventProvider* m_ownerValueChanged;
    EventProvider m_valueChanged;
    EventProvider m_captureBegun;
    EventProvider m_captureEnded;
    Core::TCommand<TConstCaptureValueWrapper> m_valueListener;
    Core::TCommand<TConstCaptureValueWrapper> m_begunListener;
    Core::TCommand<TConstCaptureValueWrapper> m_endedListener;
    bool m_captured;
};

} // namespace DataModel
} // namespace Morvik
