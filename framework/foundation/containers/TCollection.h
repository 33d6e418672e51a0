#pragma once

#include "framework/foundation/containers/TIVector.h"

#include <cstdint>

namespace Morvik {
namespace CoreUtilities {

// A fixed vector interface of I over heap copies of T (T derives from I)
// that it owns.
template <class T, class I, class TIVectorI = Containers::TIVector<I>>
class TCollection : public TIVectorI
{
public:
    // An empty collection.
    TCollection() = default;
    // Heap copies of elements[0 .. count - 1]; null elements give null slots.
    TCollection(int count, const T* elements)
    {
        if (count <= 0)
            return;
        m_elements = new T*[count]();
        m_count = count;
        if (elements)
            for (int i = 0; i < count; ++i)
                m_elements[i] = new T(elements[i]);
    }
    // Deletes every element that is there, in index order, then the array.
    ~TCollection() override
    {
        for (int i = 0; i < m_count; ++i)
            delete m_elements[i];
        delete[] m_elements;
        m_elements = nullptr;
        m_count = 0;
    }

    TCollection(const TCollection&) = delete;
    TCollection& operator=(const TCollection&) = delete;

    // Number of slots.
    int GetCount() const override { return m_count; }
    // Element at index (the slot must hold one).
    const I& GetAt(int index) const override { return *m_elements[index]; }
    // Element at index, modifiable (the slot must hold one).
    I& GetAt(int index) override { return *m_elements[index]; }

    // Puts element (owned, may be null) in slot index, deleting what was there.
    void Set(int index, T* element)
    {
        if (m_elements[index] != element)
            delete m_elements[index];
        m_elements[index] = element;
    }

private:
    T** m_elements = nullptr;
    int32_t m_count = 0;
};

} // namespace CoreUtilities
} // namespace Morvik
