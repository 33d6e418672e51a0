#pragma once

#include "framework/foundation/containers/TIValueVector.h"

#include <cstdint>

namespace Morvik {
namespace Audio {
namespace DSP {

// A fixed-length vector of parameter values; reads past the end give 0.0
// and writes there are ignored.
class CParamsValues : public virtual Containers::TIValueVector<float>
{
public:
    // count values copied from values, or 0.0 when values is null.
    explicit CParamsValues(int count = 0, const float* values = nullptr);
    // A copy of any value vector.
    explicit CParamsValues(const Containers::TIConstValueVector<float>& other);
    // A copy of another vector.
    CParamsValues(const CParamsValues& other);
    // Frees the values.
    ~CParamsValues() override;
    CParamsValues& operator=(const CParamsValues&) = delete;

    // Number of values.
    int GetCount() const final { return m_count; }
    // Value at index, 0.0 outside the vector.
    float GetAt(int index) const final { return m_values && index >= 0 && index < m_count ? m_values[index] : 0.0f; }
    // Stores value at index; ignored outside the vector.
    void SetAt(int index, float value) final
    {
        if (m_values && index >= 0 && index < m_count)
            m_values[index] = value;
    }

private:
    void Allocate(int count);

    float* m_values = nullptr;
    int32_t m_count = 0;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
