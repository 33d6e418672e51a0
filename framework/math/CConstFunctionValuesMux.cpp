/*
 * Presents two borrowed vectors as one index range without copying entries, asking for their
 * counts again at each call.
 */
#include "framework/math/CConstFunctionValuesMux.h"

namespace Morvik {
namespace Math {

namespace {

// A vector not yet given counts as empty.
int CountOf(const Containers::TIConstValueVector<const IFunction&>* vector)
{
    return vector ? vector->GetCount() : 0;
}

} // namespace

CConstFunctionValuesMux::CConstFunctionValuesMux(const Containers::TIConstValueVector<const IFunction&>* first,
    const Containers::TIConstValueVector<const IFunction&>* second)
    : m_first(first), m_second(second)
{
}

CConstFunctionValuesMux& CConstFunctionValuesMux::SetVectors(
    const Containers::TIConstValueVector<const IFunction&>* first,
    const Containers::TIConstValueVector<const IFunction&>* second)
{
    m_first = first;
    m_second = second;
    return *this;
}

int CConstFunctionValuesMux::GetCount() const
{
    return CountOf(m_first) + CountOf(m_second);
}

const IFunction& CConstFunctionValuesMux::GetAt(int index) const
{
    const int firstCount = CountOf(m_first);
    // With counts 3 and 2, index 2 stays in the first vector and index 4 becomes entry 1 of the
    // second. A null first vector counts 0, so index 0 already goes to the second.
    if (index < firstCount)
        return m_first->GetAt(index);
    return m_second->GetAt(index - firstCount);
}

} // namespace Math
} // namespace Morvik
