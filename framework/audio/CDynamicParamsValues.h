#pragma once

#include "framework/foundation/containers/TIValueVector.h"
#include "framework/foundation/core/TDynamicVector.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// A resizable vector of parameter values; indices are not checked.
class CDynamicParamsValues : public virtual Containers::TIValueVector<float>
{
public:
    // Storage for count values, copied from values when given, else unset.
    explicit CDynamicParamsValues(int count = 0, const float* values = nullptr);
    // A copy of another vector.
    CDynamicParamsValues(const CDynamicParamsValues& other);
    // Same as Assign.
    CDynamicParamsValues& operator=(const CDynamicParamsValues& other);

    // Number of values.
    int GetCount() const final { return m_values.GetCount(); }
    // Value at index.
    float GetAt(int index) const final { return m_values[index]; }
    // Stores value at index.
    void SetAt(int index, float value) final { m_values[index] = value; }
    // Makes this a copy of other.
    void Assign(const CDynamicParamsValues& other);
    // Sets the number of values; those that fit stay.
    void Resize(int count);
    // The values.
    const float* GetData() const { return m_values.GetData(); }
    // The values, modifiable.
    float* GetData() { return m_values.GetData(); }

private:
    Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier<float>> m_values;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
