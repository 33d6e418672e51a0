#pragma once
// A clock that tests drive: it replaces the monotonic clock while it lives.
#include <cstdint>

namespace Platform {
namespace Desktop {

// Makes the monotonic clock a manual one while it lives; starts at 1000 s.
class ManualClock
{
public:
    // Installs the manual clock.
    ManualClock();
    // Restores the system clock.
    ~ManualClock();
    ManualClock(const ManualClock&) = delete;
    ManualClock& operator=(const ManualClock&) = delete;

    // Moves the time on.
    static void Advance(uint64_t ms);
    // Sets the time.
    static void SetMilliseconds(uint64_t ms);
    // Whether a manual clock is installed.
    static bool IsInstalled();
    // How far the clock has jumped, in ms, summed over the installs and removals of manual clocks.
    static int64_t GetJumps();
};

} // namespace Desktop
} // namespace Platform
