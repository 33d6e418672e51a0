#pragma once

#include "framework/foundation/containers/TConstVectorAdapter.h"
#include "framework/foundation/containers/TIVector.h"

namespace Morvik {
namespace Containers {

// A window onto a modifiable vector of T (not owned) shown as a modifiable vector of I.
template <class T, class I>
class TVectorAdapter : public TConstVectorAdapter<T, I>, public virtual TIVector<I>
{
    typedef TConstVectorAdapter<T, I> Base;

public:
    // count -1 means as many as the source has from first on.
    explicit TVectorAdapter(TIVector<T>* source, int first = 0, int count = -1)
        : Base(source, first, count), m_modifiable(source)
    {
    }

    // The window's count.
    int GetCount() const override { return Base::GetCount(); }
    // Element index of the window.
    const I& GetAt(int index) const override { return Base::GetAt(index); }
    // Element index of the window, modifiable.
    I& GetAt(int index) override { return m_modifiable->GetAt(index + this->m_first); }

private:
    TIVector<T>* m_modifiable;
};

} // namespace Containers
} // namespace Morvik
