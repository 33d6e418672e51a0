#pragma once

#include <cstdint>
#include <ctime>

namespace Morvik {
namespace System {

// The wall-clock moment that lies timeoutMs (not negative) from now, as the
// absolute deadline of a timed condition wait.
timespec WaitDeadline(int32_t timeoutMs);

} // namespace System
} // namespace Morvik
