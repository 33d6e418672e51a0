#include "framework/foundation/system/WaitDeadline.h"

#include <sys/time.h>

namespace Morvik {
namespace System {

timespec WaitDeadline(int32_t timeoutMs)
{
    timeval now;
    gettimeofday(&now, nullptr);
    timespec deadline;
    deadline.tv_sec = now.tv_sec + timeoutMs / 1000;
    long nanoseconds = long(now.tv_usec) * 1000L + long(timeoutMs % 1000) * 1000000L;
    if (nanoseconds > 999999999L) {
        nanoseconds -= 1000000000L;
        deadline.tv_sec += 1;
    }
    deadline.tv_nsec = nanoseconds;
    return deadline;
}

} // namespace System
} // namespace Morvik
