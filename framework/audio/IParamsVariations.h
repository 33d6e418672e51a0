#pragma once

#include "framework/foundation/containers/TIConstValueVector.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// The value sets of one block: set 0 the values at the first sample, set 1
// their per-sample increments, set 2 the increments of the increments.
class IParamsVariations : public virtual Containers::IConstCount
{
public:
    // Destroys the sets.
    ~IParamsVariations() override { }
    // The set at index (0 .. count - 1).
    virtual const Containers::TIConstValueVector<float>& GetAt(int index) const = 0;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
