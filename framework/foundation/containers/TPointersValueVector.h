#pragma once

#include "framework/foundation/containers/TIValueVector.h"
#include "framework/foundation/core/TNCDynamicVector.h"

namespace Morvik {
namespace Containers {

// A value vector of const T& over pointers to T. Every object in it is a
// clone made by SetAt, which the vector owns: replacing a slot, resizing and
// destroying the vector delete them.
template <class T>
class TPointersValueVector : public virtual TIValueVector<const T&>
{
public:
    // An empty vector.
    TPointersValueVector() = default;
    // Deletes the clones and the pointer array.
    ~TPointersValueVector() override { DeleteAll(); }

    TPointersValueVector(const TPointersValueVector&) = delete;
    TPointersValueVector& operator=(const TPointersValueVector&) = delete;

    // Number of slots.
    int GetCount() const override { return m_pointers.GetCount(); }
    // The object in slot index (the slot must hold one).
    const T& GetAt(int index) const override { return *m_pointers[index]; }
    // Stores a clone of value in slot index (T's Clone), deleting the earlier one.
    void SetAt(int index, const T& value) override
    {
        T* clone = value.Clone();
        delete m_pointers[index];
        m_pointers[index] = clone;
    }

    // Deletes every object and makes count empty slots.
    void Resize(int count)
    {
        DeleteAll();
        m_pointers.Resize(count, true);
        for (int i = 0; i < m_pointers.GetCount(); ++i)
            m_pointers[i] = nullptr;
    }

private:
    void DeleteAll()
    {
        for (int i = 0; i < m_pointers.GetCount(); ++i) {
            delete m_pointers[i];
            m_pointers[i] = nullptr;
        }
    }

    Core::TNCDynamicVector<T*> m_pointers;
};

} // namespace Containers
} // namespace Morvik
