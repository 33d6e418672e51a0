#pragma once

#include "framework/foundation/containers/IConstCount.h"

namespace Morvik {
namespace Containers {

// Read-only indexed values of type T; indices 0 .. count - 1, not checked.
template <class T>
class TIConstValueVector : public virtual IConstCount
{
public:
    // Value at index.
    virtual T GetAt(int index) const = 0;
};

} // namespace Containers
} // namespace Morvik
