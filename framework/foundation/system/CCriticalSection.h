#pragma once

#include <pthread.h>

#include "framework/foundation/core/ILock.h"

namespace Morvik {
namespace System {

// A recursive lock: the thread that holds it may take it again and must give
// it back once for every take.
class CCriticalSection : public virtual Core::ILock
{
public:
    // Creates the lock unlocked.
    CCriticalSection();
    // Destroys the lock; it must not be held.
    ~CCriticalSection() override;

    CCriticalSection(const CCriticalSection&) = delete;
    CCriticalSection& operator=(const CCriticalSection&) = delete;

    // Blocks until the calling thread holds the lock (at once when it already does).
    void Lock() override;
    // Gives back one hold of the lock.
    void Unlock() override;

private:
    pthread_mutex_t m_mutex;
};

} // namespace System
} // namespace Morvik
