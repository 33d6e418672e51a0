/*
 * Owns a float array whose length is fixed at construction. The constructors call Allocate first
 * and then fill m_count elements, since new float[] leaves them uninitialised.
 */
#include "framework/audio/CParamsValues.h"

namespace Morvik {
namespace Audio {
namespace DSP {

CParamsValues::CParamsValues(int count, const float* values)
{
    Allocate(count);
    for (int i = 0; i < m_count; ++i)
        m_values[i] = values ? values[i] : 0.0f;
}

CParamsValues::CParamsValues(const Containers::TIConstValueVector<float>& other)
{
    Allocate(other.GetCount());
    for (int i = 0; i < m_count; ++i)
        m_values[i] = other.GetAt(i);
}

CParamsValues::CParamsValues(const CParamsValues& other)
    : Containers::IConstCount(), Containers::TIConstValueVector<float>(), Containers::TIValueVector<float>()
{
    Allocate(other.m_count);
    for (int i = 0; i < m_count; ++i)
        m_values[i] = other.m_values[i];
}

CParamsValues::~CParamsValues()
{
    delete[] m_values;
}

void CParamsValues::Allocate(int count)
{
    // A count of 0 or -2 keeps the null array and the zero length, so the filling loops do not run
    // and the destructor deletes null.
    if (count <= 0)
        return;
    m_values = new float[count];
    m_count = count;
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
