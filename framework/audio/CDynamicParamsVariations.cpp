/*
 * Keeps a vector of value sets, given one common parameter count by Resize, and hands them out as
 * references or as pointer and count. A block's sets are filled through GetSet first; TrimZeroSets
 * can then shorten the list.
 */
#include "framework/audio/CDynamicParamsVariations.h"

namespace Morvik {
namespace Audio {
namespace DSP {

CDynamicParamsVariations::CDynamicParamsVariations(int setCount, int paramCount)
{
    Resize(setCount, paramCount);
}

int CDynamicParamsVariations::GetCount() const
{
    return m_sets.GetCount();
}

const Containers::TIConstValueVector<float>& CDynamicParamsVariations::GetAt(int index) const
{
    return m_sets[index];
}

const float* CDynamicParamsVariations::GetValues(int index, int& count) const
{
    count = m_sets[index].GetCount();
    return m_sets[index].GetData();
}

CDynamicParamsValues& CDynamicParamsVariations::GetSet(int index)
{
    return m_sets[index];
}

void CDynamicParamsVariations::Resize(int setCount, int paramCount)
{
    m_sets.Resize(setCount, false);
    // Sets kept from before are resized too, so their old values may remain and need overwriting.
    for (int i = 0; i < m_sets.GetCount(); ++i)
        m_sets[i].Resize(paramCount);
}

void CDynamicParamsVariations::TrimZeroSets()
{
    int count = m_sets.GetCount();
    // Walks back from the end and stops at the first set with a nonzero value: of 4 sets where 2
    // and 3 are zero and 1 is not, count goes 4, 3, 2.
    for (int k = count - 1; k >= 1; --k) {
        const CDynamicParamsValues& set = m_sets[k];
        bool zero = true;
        for (int i = 0; i < set.GetCount() && zero; ++i)
            zero = set.GetAt(i) == 0.0f;
        if (!zero)
            break;
        count = k;
    }
    m_sets.Resize(count, false);
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
