#pragma once
#include <cstdint>

namespace Platform {

/** Nanoseconds of a clock that never jumps; the origin is unspecified. */
uint64_t MonotonicNanoseconds();

/** Milliseconds of the same clock. */
uint64_t MonotonicMilliseconds();

} // namespace Platform
