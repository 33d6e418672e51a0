#include "framework/foundation/system/CEvent.h"

#include <cerrno>

#include "framework/foundation/system/WaitDeadline.h"

namespace Morvik {
namespace System {

CEvent::CEvent(bool signalled)
    : m_signalled(signalled), m_signalCount(0)
{
    pthread_cond_init(&m_condition, nullptr);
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
    bool ok = true;
    const uint32_t seen = m_signalCount;
    if (timeoutMs < 0)
    {
        // Loop until a signal came: a bare wake-up is not one.
        while (!m_signalled && m_signalCount == seen)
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
        while (!m_signalled && m_signalCount == seen)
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
    pthread_mutex_unlock(&m_mutex);
    return ok;
}

} // namespace System
} // namespace Morvik
