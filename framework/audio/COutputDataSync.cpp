#include "framework/audio/COutputDataSync.h"

#include <climits>

namespace Morvik {
namespace Audio {
namespace DSP {

void COutputDataSync::SetRefreshRate(double rate)
{
    m_refreshRate = rate;
    if (rate != 0.0)
        m_period = ComputePeriod();
}

double COutputDataSync::GetRefreshRate() const
{
    return m_refreshRate;
}

void COutputDataSync::SetSampleRate(double rate)
{
    m_sampleRate = rate;
    if (m_refreshRate != 0.0) {
        m_period = ComputePeriod();
        m_count = m_period;
    }
}

int32_t COutputDataSync::ComputePeriod() const
{
    const double period = m_sampleRate / m_refreshRate;
    // A period that no int holds (or NaN) means every check is due.
    if (!(period > 0.0))
        return 0;
    if (period >= static_cast<double>(INT_MAX))
        return INT_MAX;
    return static_cast<int32_t>(period);
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
