/*
 * Supplies the two halves of a timed wait, which must agree on the clock: both the condition and
 * the deadline use CLOCK_MONOTONIC.
 */
#include "framework/foundation/system/WaitDeadline.h"

#include <ctime>

namespace Morvik {
namespace System {

timespec WaitDeadline(int32_t timeoutMs)
{
    timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    timespec deadline;
    deadline.tv_sec = now.tv_sec + timeoutMs / 1000;
    long nanoseconds = now.tv_nsec + long(timeoutMs % 1000) * 1000000L;
    // At 600000000 ns, 2500 ms gives 1100000000, so 100000000 and one more second; both parts are
    // under a second, so one carry suffices.
    if (nanoseconds > 999999999L) {
        nanoseconds -= 1000000000L;
        deadline.tv_sec += 1;
    }
    deadline.tv_nsec = nanoseconds;
    return deadline;
}

void InitWaitCondition(pthread_cond_t& condition)
{
    pthread_condattr_t attributes;
    pthread_condattr_init(&attributes);
    pthread_condattr_setclock(&attributes, CLOCK_MONOTONIC);
    pthread_cond_init(&condition, &attributes);
    pthread_condattr_destroy(&attributes);
}

} // namespace System
} // namespace Morvik
