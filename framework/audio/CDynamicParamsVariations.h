#pragma once

#include "framework/audio/CDynamicParamsValues.h"
#include "framework/audio/IParamsVariations.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// Value sets held in a dynamic vector, reused block after block.
class CDynamicParamsVariations : public virtual IParamsVariations
{
public:
    // setCount sets of paramCount unset values.
    CDynamicParamsVariations(int setCount, int paramCount);

    // Number of sets.
    int GetCount() const override;
    // The set at index.
    const Containers::TIConstValueVector<float>& GetAt(int index) const override;
    // The values of the set at index and their number.
    const float* GetValues(int index, int& count) const override;
    // The set at index, modifiable.
    CDynamicParamsValues& GetSet(int index);
    // setCount sets of paramCount values; storage is reused.
    void Resize(int setCount, int paramCount);
    // Drops the trailing sets whose values are all 0.0; set 0 stays.
    void TrimZeroSets();

private:
    Core::TDynamicVector<CDynamicParamsValues> m_sets;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
