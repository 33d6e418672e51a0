#include "framework/foundation/system/CWaitableEvent.h"

#include <cerrno>

#include "framework/foundation/system/WaitDeadline.h"

namespace Morvik {
namespace System {

CWaitableEvent::CWaitableEvent(bool signalled)
    : m_signalled(signalled)
{
    pthread_cond_init(&m_condition, nullptr);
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
    m_signalled = true;
    const int result = pthread_cond_signal(&m_condition);
    pthread_mutex_unlock(&m_mutex);
    return result == 0;
}

bool CWaitableEvent::Wait(int32_t timeoutMs)
{
    pthread_mutex_lock(&m_mutex);
    bool ok = true;
    if (timeoutMs < 0)
    {
        // Loop on the flag: a bare wake-up consumes nothing.
        while (!m_signalled)
        {
            if (pthread_cond_wait(&m_condition, &m_mutex) != 0)
            {
                ok = false;
                break;
            }
        }
    }
    else
    {
        const timespec deadline = WaitDeadline(timeoutMs);
        while (!m_signalled)
        {
            const int result = pthread_cond_timedwait(&m_condition, &m_mutex, &deadline);
            if (result == ETIMEDOUT)
                break; // a time-out is not a failure
            if (result != 0)
            {
                ok = false;
                break;
            }
        }
    }
    if (ok)
        m_signalled = false;
    pthread_mutex_unlock(&m_mutex);
    return ok;
}

} // namespace System
} // namespace Morvik
