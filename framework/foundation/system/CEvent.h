#pragma once

#include <pthread.h>

#include <cstdint>

namespace Morvik {
namespace System {

// A manual-reset event: a signal wakes every waiter and stays set until reset.
class CEvent
{
public:
    // Creates the event, signalled or not.
    explicit CEvent(bool signalled);
    // Destroys the event; nobody may wait on it any more.
    virtual ~CEvent();

    CEvent(const CEvent&) = delete;
    CEvent& operator=(const CEvent&) = delete;

    // Sets the event and wakes every waiter; true when the wake-up succeeded.
    bool Signal();
    // Clears the event; true.
    bool Reset();
    // Waits until the event is set (timeoutMs negative: without limit) or the
    // time-out passes. True when set, when woken by a signal, or when the
    // time-out passed; false only when the platform wait failed. Never clears.
    bool Wait(int32_t timeoutMs);

private:
    // Lets tests reach the internals (e.g. to wake waiters without a signal).
    friend struct SWaitProbe;

    pthread_cond_t m_condition;
    pthread_mutex_t m_mutex;
    bool m_signalled;
    // Counts signals, so a waiter woken by a signal that was reset at once
    // still ends its wait, while a spurious wake-up does not.
    uint32_t m_signalCount;
};

} // namespace System
} // namespace Morvik
