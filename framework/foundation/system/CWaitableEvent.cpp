/*
 * Keeps one flag under a mutex: Signal raises it and wakes a waiter, Wait sleeps on the condition
 * until it is up and lowers it again.
 */
#include "framework/foundation/system/CWaitableEvent.h"

#include "framework/foundation/system/WaitDeadline.h"

namespace Morvik {
namespace System {

CWaitableEvent::CWaitableEvent(bool signalled) : m_signalled(signalled)
{
    InitWaitCondition(m_condition);
    pthread_mutex_init(&m_mutex, nullptr);
}

CWaitableEvent::~CWaitableEvent()
{
    pthread_cond_destroy(&m_condition);
    pthread_mutex_destroy(&m_mutex);
}

bool CWaitableEvent::Signal()
{
    pthread_mutex_lock(&m_mutex);
    // Set under the mutex, so that a waiter cannot test the flag, miss this change and then sleep
    // through the wake-up.
    m_signalled = true;
    const int result = pthread_cond_signal(&m_condition);
    pthread_mutex_unlock(&m_mutex);
    return result == 0;
}

bool CWaitableEvent::Wait(int32_t timeoutMs)
{
    pthread_mutex_lock(&m_mutex);
    const bool ok = WaitLocked(m_condition, m_mutex, timeoutMs, [&] { return m_signalled; });
    // The wait consumes the signal.
    if (ok)
        m_signalled = false;
    pthread_mutex_unlock(&m_mutex);
    return ok;
}

} // namespace System
} // namespace Morvik
