#pragma once

#include "framework/audio/IOutputDataSync.h"

#include <cstdint>

namespace Morvik {
namespace Audio {
namespace DSP {

// Counts rendered samples against a publication period.
class COutputDataSync : public virtual IOutputDataSync
{
public:
    // No rate yet: every check is due.
    COutputDataSync() = default;

    // The count has reached the period. Inline and final: the plug-in core asks its own sync every block.
    bool IsDue() const final { return m_count >= m_period; }
    // Count back to 0.
    void Reset() final { m_count = 0; }
    // Stores the rate; a rate other than 0 recomputes the period.
    void SetRefreshRate(double rate) override;
    // The refresh rate.
    double GetRefreshRate() const override;
    // Stores the sample rate; with a refresh rate the next check is due at once.
    void SetSampleRate(double rate);
    // Adds n rendered samples; the count saturates instead of wrapping past the
    // largest int. Inline: every block without a filter sync calls it.
    void Advance(int n)
    {
        if (n > 0 && m_count > INT32_MAX - n)
            m_count = INT32_MAX;
        else
            m_count += n;
    }

private:
    int32_t ComputePeriod() const;

    int32_t m_count = 0;
    int32_t m_period = 0;
    double m_refreshRate = 0.0;
    double m_sampleRate = 0.0;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
