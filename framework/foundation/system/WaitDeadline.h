#pragma once

#include <cerrno>
#include <cstdint>
#include <ctime>
#include <pthread.h>

namespace Morvik {
namespace System {

// The moment of the monotonic clock that lies timeoutMs (not negative) from
// now, as the absolute deadline of a timed wait on a condition made by
// InitWaitCondition: a wall clock set back or forth neither stretches nor cuts
// the wait.
timespec WaitDeadline(int32_t timeoutMs);

// Initialises a condition whose timed waits keep the monotonic clock.
void InitWaitCondition(pthread_cond_t& condition);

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
