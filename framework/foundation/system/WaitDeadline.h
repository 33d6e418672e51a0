#pragma once

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <pthread.h>

namespace Morvik {
namespace System {

// The wall-clock moment that lies timeoutMs (not negative) from now, as the
// absolute deadline of a timed condition wait.
timespec WaitDeadline(int32_t timeoutMs);

// Waits on condition, mutex locked by the caller, until done() holds or
// timeoutMs passed (negative: no limit). Checks done() after every wake-up,
// since a bare wake-up proves nothing. False only when a wait itself failed:
// a time-out is not a failure.
template <class TDone>
bool WaitLocked(pthread_cond_t& condition, pthread_mutex_t& mutex, int32_t timeoutMs, TDone done)
{
    if (timeoutMs < 0) {
        while (!done())
            if (pthread_cond_wait(&condition, &mutex) != 0)
                return false;
        return true;
    }
    const timespec deadline = WaitDeadline(timeoutMs);
    while (!done()) {
        const int result = pthread_cond_timedwait(&condition, &mutex, &deadline);
        if (result == ETIMEDOUT)
            return true;
        if (result != 0)
            return false;
    }
    return true;
}

} // namespace System
} // namespace Morvik
