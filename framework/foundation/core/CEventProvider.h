#pragma once

#include "framework/foundation/core/IEventProvider.h"
#include "framework/foundation/core/INotify.h"
#include "framework/foundation/core/TListenerList.h"

namespace Morvik {
namespace Core {

// An event: a list of listener commands run in insertion order when notified.
// A listener still running is skipped by a nested notification, and so is
// one whose change has spent its work budget (see CWorkBudget): a
// notification outside any change is a change of its own. Listeners are
// never deleted by the provider. Not locked: one thread at a time.
class CEventProvider : public virtual IEventProvider, public virtual INotify
{
public:
    // One registration of a listener.
    typedef TListenerList<ICommand>::CItem CItem;

    // Creates an event without listeners.
    CEventProvider();
    // Frees the registrations, not the listeners.
    ~CEventProvider() override;

    // Appends a listener (null is ignored).
    void AddListener(ICommand* listener) override;
    // Appends the listener at that address.
    void AddListener(ICommand& listener) override;
    // Removes every entry of the listener; deletes it and nulls the pointer when asked.
    void RemoveListener(ICommand*& listener, bool deleteIt) override;
    // Removes every entry of the listener without deleting it.
    void RemoveListener(ICommand* listener) override;
    // Runs every listener that is not busy, in order.
    void Notify() override;

protected:
    // False when nobody listens (see TListenerList::IsEmpty).
    bool HasListeners() const { return !m_listeners.IsEmpty(); }

private:
    TListenerList<ICommand> m_listeners;
};

} // namespace Core
} // namespace Morvik
