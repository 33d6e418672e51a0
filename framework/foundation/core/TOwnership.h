#pragma once

#include <cstdint>

#include "framework/foundation/core/IVoid.h"

namespace Morvik {
namespace Core {

// Holds an object pointer and whether the holder owns it: an owned object is
// deleted when the holder dies or is given another object.
template <class T>
class TOwnership : public virtual IVoid
{
public:
    // Holds the object; owned must be 1 for the holder to delete it.
    explicit TOwnership(T* object = nullptr, int32_t owned = 0) : m_object(object), m_owned(owned) { }

    // A copy borrows the source's object: it never deletes it, so the object
    // is not deleted twice. Whoever needs the copy to own must say so with Set.
    TOwnership(const TOwnership& other) : m_object(other.m_object), m_owned(0) { }

    // Gives up the current object (deleting it when owned) and borrows the other's.
    TOwnership& operator=(const TOwnership& other)
    {
        if (this != &other)
            Set(other.m_object, 0);
        return *this;
    }

    // Deletes the object when owned, then is left empty with the owned flag 1.
    ~TOwnership() override
    {
        Clear();
        m_owned = 1;
    }

    // Replaces the held object; the previous one is deleted when it was owned
    // and is not the new one.
    void Set(T* object, int32_t owned)
    {
        if (object != m_object)
            Clear();
        m_object = object;
        m_owned = owned;
    }

    // The held object, or null.
    T* Get() const { return m_object; }
    // Whether the holder deletes the object.
    bool IsOwned() const { return m_owned == 1; }

    // The held object for modification, or null.
    void* GetVoid() override { return const_cast<void*>(static_cast<const void*>(m_object)); }
    // The held object for reading, or null.
    const void* GetVoid() const override { return m_object; }

private:
    // Deletes an owned object and forgets it.
    void Clear()
    {
        if (m_owned == 1 && m_object)
            delete m_object;
        m_object = nullptr;
    }

    T* m_object;
    int32_t m_owned;
};

} // namespace Core
} // namespace Morvik
