/*
 * Keeps a flag and a signal counter under one mutex, with a condition variable for the waiters.
 * Signal changes both before it broadcasts, while Reset clears the flag alone.
 */
#include "framework/foundation/system/CEvent.h"

#include "framework/foundation/system/WaitDeadline.h"

namespace Morvik {
namespace System {

CEvent::CEvent(bool signalled) : m_signalled(signalled), m_signalCount(0)
{
    InitWaitCondition(m_condition);
    pthread_mutex_init(&m_mutex, nullptr);
}

CEvent::~CEvent()
{
    pthread_cond_destroy(&m_condition);
    pthread_mutex_destroy(&m_mutex);
}

bool CEvent::Signal()
{
    pthread_mutex_lock(&m_mutex);
    m_signalled = true;
    ++m_signalCount;
    const int result = pthread_cond_broadcast(&m_condition);
    pthread_mutex_unlock(&m_mutex);
    return result == 0;
}

bool CEvent::Reset()
{
    pthread_mutex_lock(&m_mutex);
    m_signalled = false;
    pthread_mutex_unlock(&m_mutex);
    return true;
}

bool CEvent::Wait(int32_t timeoutMs)
{
    pthread_mutex_lock(&m_mutex);
    // Read under the mutex, so no signal slips in between this and the wait. If 4 is seen, a
    // Signal makes it 5, and the wait ends even if Reset has cleared the flag.
    const uint32_t seen = m_signalCount;
    // A signal that a Reset undid before this waiter woke still ends the wait.
    const bool ok = WaitLocked(m_condition, m_mutex, timeoutMs, [&] { return m_signalled || m_signalCount != seen; });
    pthread_mutex_unlock(&m_mutex);
    return ok;
}

} // namespace System
} // namespace Morvik
