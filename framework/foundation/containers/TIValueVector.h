#pragma once

#include "framework/foundation/containers/TIConstValueVector.h"

namespace Morvik {
namespace Containers {

// Indexed values of type T that can be replaced; indices not checked.
template <class T>
class TIValueVector : public virtual TIConstValueVector<T>
{
public:
    // Replaces the value at index.
    virtual void SetAt(int index, T value) = 0;
};

} // namespace Containers
} // namespace Morvik
