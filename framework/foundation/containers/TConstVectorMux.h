#pragma once

#include "framework/foundation/containers/TIVector.h"

#include <utility>

namespace Morvik {
namespace Containers {

// Shows two vectors (not owned; they must outlive it) as one: the first's
// elements, then the second's, with the counts they have at each call.
template <class I, class TIVectorI = TIVector<I>>
class TConstVectorMux : public virtual TIConstVector<I>
{
public:
    // Joins first and second.
    TConstVectorMux(const TIConstVector<I>* first, const TIConstVector<I>* second)
        : m_first(first), m_second(second) { }

    // Sum of both counts.
    int GetCount() const override { return m_first->GetCount() + m_second->GetCount(); }
    // Element index of the first vector, or of the second past the first's count.
    const I& GetAt(int index) const override
    {
        const int n = m_first->GetCount();
        return index < n ? m_first->GetAt(index) : m_second->GetAt(index - n);
    }
    // Exchanges the two vectors, reversing their order in the joined view.
    virtual void Swap() { std::swap(m_first, m_second); }

protected:
    const TIConstVector<I>* m_first;
    const TIConstVector<I>* m_second;
};

} // namespace Containers
} // namespace Morvik
