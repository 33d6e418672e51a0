#pragma once

#include "framework/foundation/containers/TIConstIterator.h"

namespace Morvik {
namespace Containers {

// Walk over modifiable elements seen as I.
template <class I>
class TIIterator : public virtual TIConstIterator<I>
{
public:
    using TIConstIterator<I>::Get;
    // The current element, modifiable; needs one.
    virtual I& Get() = 0;
};

} // namespace Containers
} // namespace Morvik
