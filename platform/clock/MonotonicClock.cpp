#include "platform/clock/MonotonicClock.h"

#include <time.h>

namespace Platform {

uint64_t MonotonicNanoseconds()
{
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}

uint64_t MonotonicMilliseconds()
{
    return MonotonicNanoseconds() / 1000000ull;
}

} // namespace Platform
