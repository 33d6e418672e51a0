#pragma once

#include "framework/foundation/containers/TIConstIterator.h"

namespace Morvik {
namespace Containers {

// Read-only walk over elements seen as I, in both directions.
template <class I>
class TIConst2WaysIterator : public virtual TIConstIterator<I>
{
public:
    // Moves to the last element (at end when there is none).
    virtual void Last() = 0;
    // Moves to the element before; from the first element to end.
    virtual void Previous() = 0;
};

} // namespace Containers
} // namespace Morvik
