#pragma once

#include "framework/foundation/containers/TIConstVector.h"

namespace Morvik {
namespace Containers {

// Modifiable indexed elements seen as I; indices 0 .. count - 1, not checked.
template <class I>
class TIVector : public virtual TIConstVector<I>
{
public:
    using TIConstVector<I>::GetAt;
    // Element at index, modifiable.
    virtual I& GetAt(int index) = 0;
};

} // namespace Containers
} // namespace Morvik
