#pragma once

#include "framework/foundation/containers/TIIterator.h"

namespace Morvik {
namespace Containers {

// Walk over modifiable elements seen as I, in both directions.
template <class I>
class TI2WaysIterator : public virtual TIIterator<I>
{
public:
    // Moves to the last element (at end when there is none).
    virtual void Last() = 0;
    // Moves to the element before; from the first element to end.
    virtual void Previous() = 0;
};

} // namespace Containers
} // namespace Morvik
