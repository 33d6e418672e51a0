/*
 * Holds floats in one contiguous vector and copies them as a raw block. The copy constructor and
 * the assignment both go through Assign, so the copying rule is kept in one place.
 */
#include "framework/audio/CDynamicParamsValues.h"

#include <cstring>

namespace Morvik {
namespace Audio {
namespace DSP {

CDynamicParamsValues::CDynamicParamsValues(int count, const float* values)
{
    m_values.Resize(count, true);
    // The byte count comes from the vector's size after the resize; values must hold at least that
    // many floats.
    if (values && m_values.GetCount() > 0)
        std::memcpy(m_values.GetData(), values, sizeof(float) * m_values.GetCount());
}

CDynamicParamsValues::CDynamicParamsValues(const CDynamicParamsValues& other)
    : Containers::IConstCount(), Containers::TIConstValueVector<float>(), Containers::TIValueVector<float>()
{
    Assign(other);
}

CDynamicParamsValues& CDynamicParamsValues::operator=(const CDynamicParamsValues& other)
{
    Assign(other);
    return *this;
}

void CDynamicParamsValues::Assign(const CDynamicParamsValues& other)
{
    // Copying itself would pass memcpy overlapping ranges.
    if (this == &other)
        return;
    m_values.Resize(other.GetCount(), true);
    if (m_values.GetCount() > 0)
        std::memcpy(m_values.GetData(), other.m_values.GetData(), sizeof(float) * m_values.GetCount());
}

void CDynamicParamsValues::Resize(int count)
{
    m_values.Resize(count, false);
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
