#pragma once

#include "framework/foundation/containers/IConstCount.h"

namespace Morvik {
namespace Containers {

// A number of elements that can be changed.
class ICount : public virtual IConstCount
{
public:
    // Changes the number of elements.
    virtual void SetCount(int count) = 0;
};

} // namespace Containers
} // namespace Morvik
