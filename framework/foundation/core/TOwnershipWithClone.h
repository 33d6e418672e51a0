#pragma once

#include "framework/foundation/core/TOwnership.h"

namespace Morvik {
namespace Core {

// An ownership holder over objects that can Clone themselves: a copy owns a
// clone of the source's object (null stays null), whatever the source's mode.
template <class T>
class TOwnershipWithClone : public TOwnership<T>
{
public:
    // Holds the object; owned must be 1 for the holder to delete it.
    explicit TOwnershipWithClone(T* object = nullptr, int32_t owned = 0) : TOwnership<T>(object, owned) { }

    // Owns a clone of the other's object.
    TOwnershipWithClone(const TOwnershipWithClone& other) : TOwnership<T>(CloneOf(other), 1) { }

    // Gives up the current object (deleting it when owned) and owns a clone of the other's.
    TOwnershipWithClone& operator=(const TOwnershipWithClone& other)
    {
        if (this != &other)
            this->Set(CloneOf(other), 1);
        return *this;
    }

private:
    static T* CloneOf(const TOwnershipWithClone& other) { return other.Get() ? other.Get()->Clone() : nullptr; }
};

} // namespace Core
} // namespace Morvik
