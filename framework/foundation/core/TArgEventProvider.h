#pragma once

#include "framework/foundation/core/TIArgEventProvider.h"
#include "framework/foundation/core/TIArgNotify.h"
#include "framework/foundation/core/TListenerList.h"

namespace Morvik {
namespace Core {

// An event whose listeners take an argument of type A; it behaves as
// CEventProvider in every other way.
template <class A>
class TArgEventProvider : public virtual TIArgEventProvider<A>, public virtual TIArgNotify<A>
{
public:
    // The listener type.
    typedef TIArgCommand<A> Listener;

    // Creates an event without listeners.
    TArgEventProvider() { }
    // Frees the registrations, not the listeners.
    ~TArgEventProvider() override { }

    // Appends a listener (null is ignored).
    void AddListener(Listener* listener) override { m_listeners.Add(listener); }
    // Appends the listener at that address.
    void AddListener(Listener& listener) override { AddListener(&listener); }
    // Removes every entry of the listener; deletes it and nulls the pointer when asked.
    void RemoveListener(Listener*& listener, bool deleteIt) override
    {
        if (!listener)
            return;
        m_listeners.Remove(listener);
        if (deleteIt) {
            delete listener;
            listener = nullptr;
        }
    }
    // Removes every entry of the listener without deleting it.
    void RemoveListener(Listener* listener) override { m_listeners.Remove(listener); }
    // Runs every listener that is not busy, in order, with the argument.
    void Notify(A a) override
    {
        m_listeners.Walk([&a](Listener* listener) { listener->Execute(a); });
    }

private:
    TListenerList<Listener> m_listeners;
};

} // namespace Core
} // namespace Morvik
