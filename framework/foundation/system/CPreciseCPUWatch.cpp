#include "framework/foundation/system/CPreciseCPUWatch.h"

namespace Morvik {
namespace System {

CPreciseCPUWatch::CPreciseCPUWatch()
    : m_start(0)
    , m_stop(0)
    , m_running(false)
    ,
    // The clock counts nanoseconds, so one tick is numerator/denominator = 1 ns.
    m_numerator(1)
    , m_denominator(1)
{
}

uint64_t CPreciseCPUWatch::TicksFromMilliseconds(double milliseconds) const
{
    if (!(milliseconds > 0.0))
        return 0;
    return uint64_t(milliseconds * 1000000.0 * m_denominator / m_numerator);
}

double CPreciseCPUWatch::MillisecondsFromTicks(uint64_t ticks) const
{
    return double(ticks) * m_numerator / (double(m_denominator) * 1000000.0);
}

} // namespace System
} // namespace Morvik
