/*
 * Derives the earliest start of the next paint from the length of the last one.
 */
#include "platform/host/CPaintPacer.h"

namespace PlugHost {

int64_t CPaintPacer::MsToDue(CClock::time_point now) const
{
    if (IsDue(now))
        return 0;
    // Rounded up so that a wait does not end early: 0.4 ms left gives 1, not 0.
    return std::chrono::ceil<std::chrono::milliseconds>(m_due - now).count();
}

void CPaintPacer::Painted(CClock::time_point start, CClock::time_point end)
{
    const CClock::duration length = end - start;
    // A 20 ms paint started at 0 makes the next due at 60; one of 16 ms or less resets the time to
    // the clock's epoch.
    m_due = length > kFrame ? start + kPaintShare * length : CClock::time_point();
}

} // namespace PlugHost
