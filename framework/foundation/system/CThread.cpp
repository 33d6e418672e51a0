/*
 * Wraps one POSIX thread. Start passes this object to pthread_create, and ThreadProc, on the new
 * thread, records its identifier and calls the entry with the stored argument. The handle and the
 * created flag have no lock, so Start, Cancel and Join belong to the owner's thread.
 */
#include "framework/foundation/system/CThread.h"

#include <cerrno>

namespace Morvik {
namespace System {

CThread::CThread(EntryFunction entry, void* argument, bool start)
    : m_handle(), m_id(pthread_t()), m_created(false), m_argument(argument), m_entry(entry)
{
    if (start)
        CThread::Start();
}

CThread::~CThread()
{
    m_entry = nullptr;
}

int CThread::Start()
{
    const int result = pthread_create(&m_handle, nullptr, &CThread::ThreadProc, this);
    if (result == 0) {
        m_id = m_handle;
        m_created = true;
    }
    return result;
}

int CThread::Cancel()
{
    // Cancelling or joining a handle that was never filled is undefined.
    if (!m_created)
        return ESRCH;
    return pthread_cancel(m_handle);
}

bool CThread::IsCurrentThread()
{
    // Loaded once, so both tests below judge the same value even if the new thread stores its
    // identifier meanwhile.
    const pthread_t id = m_id;
    return id != pthread_t() && pthread_equal(pthread_self(), id) != 0;
}

int CThread::Join(int32_t timeoutMs)
{
    // Tested before the created flag: Join(500) gives ETIMEDOUT even when no thread was created;
    // Join(-1) then gives ESRCH.
    if (timeoutMs != -1)
        return ETIMEDOUT;
    if (!m_created)
        return ESRCH;
    return pthread_join(m_handle, nullptr);
}

void* CThread::ThreadProc(void* thread)
{
    CThread* self = static_cast<CThread*>(thread);
    if (self && self->m_entry) {
        self->m_id = pthread_self();
        self->m_entry(self->m_argument);
    }
    return nullptr;
}

pthread_t CThread::GetCurrentThreadId()
{
    return pthread_self();
}

bool CThread::IsSameThread(pthread_t a, pthread_t b)
{
    return pthread_equal(a, b) != 0;
}

int CThread::JoinThread(pthread_t thread)
{
    return pthread_join(thread, nullptr);
}

} // namespace System
} // namespace Morvik
