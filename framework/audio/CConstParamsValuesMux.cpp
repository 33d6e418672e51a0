/*
 * Routes each read to one of two vectors by comparing the index with the first vector's current
 * count; no count is cached, so a later change of length in either shows at once.
 */
#include "framework/audio/CConstParamsValuesMux.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// Both vectors must be non-null and outlive this view.
CConstParamsValuesMux::CConstParamsValuesMux(
    const Containers::TIConstValueVector<float>* first, const Containers::TIConstValueVector<float>* second)
    : m_first(first), m_second(second)
{
}

void CConstParamsValuesMux::SetSources(
    const Containers::TIConstValueVector<float>* first, const Containers::TIConstValueVector<float>* second)
{
    m_first = first;
    m_second = second;
}

int CConstParamsValuesMux::GetCount() const
{
    return m_first->GetCount() + m_second->GetCount();
}

float CConstParamsValuesMux::GetAt(int index) const
{
    // With counts 3 and 2, index 2 reads the first's last value and index 3 the second's value 0.
    const int n = m_first->GetCount();
    return index < n ? m_first->GetAt(index) : m_second->GetAt(index - n);
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
