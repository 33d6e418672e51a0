#pragma once

#include <pthread.h>

#include <cstdint>

namespace Morvik {
namespace System {

// An auto-reset event: a signal wakes one waiter, and the wait that consumes
// it clears it.
class CWaitableEvent
{
public:
    // Creates the event, signalled or not.
    explicit CWaitableEvent(bool signalled);
    // Destroys the event; nobody may wait on it any more.
    virtual ~CWaitableEvent();

    CWaitableEvent(const CWaitableEvent&) = delete;
    CWaitableEvent& operator=(const CWaitableEvent&) = delete;

    // Sets the event and wakes one waiter; true when the wake-up succeeded.
    bool Signal();
    // Waits until the event is set, then clears it (timeoutMs negative:
    // without limit), or until the time-out passes. True when consumed or
    // when the time-out passed; false only when the platform wait failed.
    bool Wait(int32_t timeoutMs);

private:
    // Lets tests reach the internals (e.g. to wake waiters without a signal).
    friend struct SWaitProbe;

    pthread_cond_t m_condition;
    pthread_mutex_t m_mutex;
    bool m_signalled;
};

} // namespace System
} // namespace Morvik
