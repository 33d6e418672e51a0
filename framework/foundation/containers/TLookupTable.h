#pragma once

#include "framework/foundation/containers/ICount.h"
#include "framework/foundation/core/TDynamicVector.h"

#include <cstdint>
#include <functional>

namespace Morvik {
namespace Core {

// A function sampled at n evenly spaced points over [minimum, maximum],
// read back with TInterpolator. Entry n (the function at maximum) keeps the
// read of the neighbour inside the table when x reaches the maximum.
template <class T, class TInterpolator>
class TLookupTable : public virtual Containers::ICount
{
public:
    // Samples function (may be empty: all entries 0) at n points.
    TLookupTable(int n, const std::function<T(T)>& function, T minimum, T maximum)
        : m_minimum(minimum), m_maximum(maximum)
    {
        SetCount(n);
        if (!function || m_count <= 0)
            return;
        const T step = m_count > 1 ? (maximum - minimum) * (T(1) / static_cast<T>(m_count - 1)) : T(0);
        for (int i = 0; i < m_count; ++i)
            m_entries[i] = function(step * static_cast<T>(i) + minimum);
        m_entries[m_count] = function(maximum);
    }

    // Number of points.
    int GetCount() const override { return m_count; }
    // Changes the number of points; entries that fit are kept, new ones are 0.
    void SetCount(int n) override
    {
        m_count = n > 0 ? n : 0;
        const int old = m_entries.GetCount();
        m_entries.Resize(m_count + 1, true);
        for (int i = old; i <= m_count; ++i)
            m_entries[i] = T(0);
        m_scale = (m_maximum != m_minimum) ? static_cast<T>(m_count - 1) / (m_maximum - m_minimum) : T(0);
    }

    // The interpolated value at x, clamped to [minimum, maximum]; 0 for an empty table.
    T Lookup(T x) const
    {
        if (m_count <= 0)
            return T(0);
        if (x > m_maximum)
            x = m_maximum;
        else if (x < m_minimum)
            x = m_minimum;
        const T t = (x - m_minimum) * m_scale;
        // Kept inside the table whatever rounding (or a NaN) gives.
        const int i = t > T(0) ? (t < static_cast<T>(m_count - 1) ? static_cast<int>(t) : m_count - 1) : 0;
        return TInterpolator::Interpolate(m_entries.GetData(), i, t);
    }

    // Input of the first point.
    T GetMinimum() const { return m_minimum; }
    // Input of the last point.
    T GetMaximum() const { return m_maximum; }
    // Entry at index 0 .. n (not checked).
    T GetEntry(int index) const { return m_entries[index]; }

private:
    int32_t m_count = 0;
    TDynamicVector<T, CStepGrowthStrategy, TMemoryCopier<T>> m_entries;
    T m_minimum;
    T m_maximum;
    T m_scale = T(0);
};

} // namespace Core
} // namespace Morvik
