#pragma once

#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TIValue.h"
#include "framework/foundation/core/TLazyEvent.h"

namespace Morvik {
namespace Core {

// A stored value with its value-changed event of class E, made when first asked for.
template <class T, class E = CEventProvider>
class TValue : public virtual TIValue<T>
{
public:
    // Stores the initial value; no listeners.
    explicit TValue(T value = T()) : m_value(value) { }

    // The value-changed event.
    IEventProvider& GetValueChangedEvents() override { return m_event.Get(); }
    // The stored value.
    T GetValue() const override { return m_value; }
    // Stores a different value and then notifies the event; an equal value
    // changes nothing.
    void SetValue(T value) override
    {
        if (value == m_value)
            return;
        m_value = value;
        m_event.Notify();
    }

private:
    T m_value;
    TLazyEvent<E> m_event;
};

} // namespace Core
} // namespace Morvik
