#pragma once

#include "framework/foundation/containers/IConstCount.h"

namespace Morvik {
namespace Containers {

// Read-only indexed elements seen as I; indices 0 .. count - 1, not checked.
template <class I>
class TIConstVector : public virtual IConstCount
{
public:
    // Element at index.
    virtual const I& GetAt(int index) const = 0;
};

} // namespace Containers
} // namespace Morvik
