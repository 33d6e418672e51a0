/*
 * Replaces the monotonic clock's source with a process-wide nanosecond counter. Installing and
 * removing it each add the milliseconds by which the switch moved the clock to a running sum, from
 * which run loops shift their timers.
 */
#include "platform/desktop/ManualClock.h"

#include <atomic>

#include "platform/clock/MonotonicClock.h"

namespace Platform {
namespace Desktop {

namespace {
std::atomic<uint64_t> g_nanoseconds{0};
std::atomic<bool> g_installed{false};
std::atomic<int64_t> g_jumpsMs{0};

uint64_t ManualSource()
{
    return g_nanoseconds.load();
}
} // namespace

ManualClock::ManualClock()
{
    const int64_t before = int64_t(MonotonicMilliseconds());
    g_nanoseconds.store(1000000000000ull);
    g_installed.store(true);
    SetMonotonicClockSource(&ManualSource);
    // With the system clock at 5000 ms, the switch to 1000000 ms adds 995000; the destructor adds
    // the way back.
    g_jumpsMs.fetch_add(int64_t(MonotonicMilliseconds()) - before);
}

ManualClock::~ManualClock()
{
    const int64_t before = int64_t(MonotonicMilliseconds());
    SetMonotonicClockSource(nullptr);
    g_installed.store(false);
    g_jumpsMs.fetch_add(int64_t(MonotonicMilliseconds()) - before);
}

void ManualClock::Advance(uint64_t ms)
{
    g_nanoseconds.fetch_add(ms * 1000000ull);
}

void ManualClock::SetMilliseconds(uint64_t ms)
{
    g_nanoseconds.store(ms * 1000000ull);
}

bool ManualClock::IsInstalled()
{
    return g_installed.load();
}

int64_t ManualClock::GetJumps()
{
    return g_jumpsMs.load();
}

} // namespace Desktop
} // namespace Platform
