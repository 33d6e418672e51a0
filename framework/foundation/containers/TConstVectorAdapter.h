#pragma once

#include "framework/foundation/containers/TIConstVector.h"

#include <cstdint>

namespace Morvik {
namespace Containers {

// A window onto a vector of T (not owned) shown as a vector of I: element i
// is the source's element first + i.
template <class T, class I>
class TConstVectorAdapter : public virtual TIConstVector<I>
{
public:
    // count -1 means as many as the source has from first on.
    explicit TConstVectorAdapter(const TIConstVector<T>* source, int first = 0, int count = -1)
        : m_source(source), m_first(first), m_count(count)
    {
    }

    // The window's count; with -1 the source's count past first (never below 0).
    int GetCount() const override
    {
        if (m_count != -1)
            return m_count;
        const int n = m_source->GetCount() - m_first;
        return n > 0 ? n : 0;
    }
    // Element index of the window.
    const I& GetAt(int index) const override { return m_source->GetAt(index + m_first); }

protected:
    const TIConstVector<T>* m_source;
    int32_t m_first;
    int32_t m_count;
};

} // namespace Containers
} // namespace Morvik
