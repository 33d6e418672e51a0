#pragma once

#include "framework/foundation/containers/TConstVectorMux.h"

namespace Morvik {
namespace Containers {

// Shows two modifiable vectors (not owned) as one modifiable vector.
template <class I, class TIVectorI = TIVector<I>>
class TVectorMux : public TConstVectorMux<I, TIVectorI>, public virtual TIVectorI
{
    typedef TConstVectorMux<I, TIVectorI> Base;

public:
    // Joins first and second.
    TVectorMux(TIVectorI* first, TIVectorI* second) : Base(first, second), m_first(first), m_second(second) { }

    // Sum of both counts.
    int GetCount() const override { return Base::GetCount(); }
    // Element index of the joined view.
    const I& GetAt(int index) const override { return Base::GetAt(index); }
    // Element index of the joined view, modifiable.
    I& GetAt(int index) override
    {
        const int n = m_first->GetCount();
        return index < n ? m_first->GetAt(index) : m_second->GetAt(index - n);
    }
    // Exchanges the two vectors in both views.
    void Swap() override
    {
        Base::Swap();
        std::swap(m_first, m_second);
    }

private:
    TIVectorI* m_first;
    TIVectorI* m_second;
};

} // namespace Containers
} // namespace Morvik
