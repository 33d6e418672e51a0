#pragma once
#include <cstdint>

namespace Platform {

// Nanoseconds of a clock that never jumps; the origin is unspecified.
uint64_t MonotonicNanoseconds();

// Milliseconds of the same clock.
uint64_t MonotonicMilliseconds();

// Makes both readings come from source instead of the system clock (tests
// drive time this way); null restores the system clock.
void SetMonotonicClockSource(uint64_t (*source)());

} // namespace Platform
