/*
 * Each reading asks the replaceable source first and falls back to CLOCK_MONOTONIC; milliseconds
 * come from the nanoseconds by truncating division, so 1,999,999 ns reads as 1 ms.
 */
#include "platform/clock/MonotonicClock.h"

#include <atomic>
#include <time.h>

namespace Platform {

namespace {
std::atomic<uint64_t (*)()> g_source{nullptr};
}

void SetMonotonicClockSource(uint64_t (*source)())
{
    g_source.store(source);
}

uint64_t MonotonicNanoseconds()
{
    if (uint64_t(*source)() = g_source.load())
        return source();
    timespec ts{};
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return uint64_t(ts.tv_sec) * 1000000000ull + uint64_t(ts.tv_nsec);
}

uint64_t MonotonicMilliseconds()
{
    return MonotonicNanoseconds() / 1000000ull;
}

} // namespace Platform
