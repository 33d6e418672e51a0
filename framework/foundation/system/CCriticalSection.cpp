/*
 * Wraps a pthread mutex that is made recursive when constructed.
 */
#include "framework/foundation/system/CCriticalSection.h"

namespace Morvik {
namespace System {

CCriticalSection::CCriticalSection()
{
    pthread_mutexattr_t attributes;
    pthread_mutexattr_init(&attributes);
    // A default mutex could deadlock when its holder locks it again; this type counts the holds
    // instead, so two Locks need two Unlocks.
    pthread_mutexattr_settype(&attributes, PTHREAD_MUTEX_RECURSIVE);
    pthread_mutex_init(&m_mutex, &attributes);
    pthread_mutexattr_destroy(&attributes);
}

CCriticalSection::~CCriticalSection()
{
    pthread_mutex_destroy(&m_mutex);
}

void CCriticalSection::Lock()
{
    pthread_mutex_lock(&m_mutex);
}

void CCriticalSection::Unlock()
{
    pthread_mutex_unlock(&m_mutex);
}

} // namespace System
} // namespace Morvik
