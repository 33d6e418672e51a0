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
    // The values of the set at index side by side, their number in count, so
    // a filter reads a block's sets without a call per value.
    virtual const float* GetValues(int index, int& count) const = 0;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
