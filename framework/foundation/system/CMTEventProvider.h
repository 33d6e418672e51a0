#pragma once

#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/system/CCriticalSection.h"

#include <atomic>

namespace Morvik {
namespace System {

// An event provider that several threads may use: every operation runs under
// the provider's own recursive lock, so listeners run while it is held and may
// add or remove listeners on the same provider from their own thread. A
// notification nobody listens to takes no lock: parameters notify on every
// change, from the audio thread too, mostly with nobody listening.
class CMTEventProvider : public Core::CEventProvider
{
public:
    // Creates an event without listeners.
    CMTEventProvider();
    // Frees the registrations, not the listeners.
    ~CMTEventProvider() override;

    // Appends a listener under the lock.
    void AddListener(Core::ICommand* listener) override;
    // Appends the listener at that address under the lock.
    void AddListener(Core::ICommand& listener) override;
    // Removes (and when asked deletes) a listener under the lock.
    void RemoveListener(Core::ICommand*& listener, bool deleteIt) override;
    // Removes every entry of a listener under the lock.
    void RemoveListener(Core::ICommand* listener) override;
    // Runs the listeners under the lock; without listeners returns at once.
    void Notify() override;

private:
    // Under the lock: whether anybody listens, for Notify to read without it.
    void NoteListeners();

    CCriticalSection m_lock;
    std::atomic<bool> m_listened;
};

} // namespace System
} // namespace Morvik
