#pragma once

#include "framework/foundation/containers/TIVector.h"
#include "framework/foundation/core/TDynamicVector.h"

namespace Morvik {
namespace CoreUtilities {

// A vector interface of I over a dynamic vector of T (T derives from I) that
// owns its elements. The owner resizes the vector and fills it in place.
template <class T, class I, class TIVectorI = Containers::TIVector<I>,
          class V = Core::TDynamicVector<T, Core::CStepGrowthStrategy, Core::TEqualOperatorCopier<T>>>
class TDynamicCollection : public TIVectorI
{
public:
    // The storage type.
    typedef V Vector;

    // Number of elements.
    int GetCount() const override { return m_elements.GetCount(); }
    // Element at index.
    const I& GetAt(int index) const override { return m_elements[index]; }
    // Element at index, modifiable.
    I& GetAt(int index) override { return m_elements[index]; }

    // The storage, for the owner to resize and fill.
    V& GetElements() { return m_elements; }
    // The storage.
    const V& GetElements() const { return m_elements; }

protected:
    V m_elements;
};

} // namespace CoreUtilities
} // namespace Morvik
