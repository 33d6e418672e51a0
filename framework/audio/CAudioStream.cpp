/*
 * Presents a float buffer as a stream; the offset shifts only the data pointers, and the sample
 * count comes from length and stride alone.
 */
#include "framework/audio/CAudioStream.h"

namespace Morvik {
namespace Audio {
namespace DSP {

CAudioStream::CAudioStream(float* data, int length, int stride, int offset, bool owns)
{
    Set(data, length, stride, offset, owns);
}

CAudioStream::~CAudioStream()
{
    if (m_owns)
        delete[] m_data;
}

const float* CAudioStream::GetConstData() const
{
    return m_data ? m_data + m_offset : nullptr;
}

float* CAudioStream::GetData()
{
    return m_data ? m_data + m_offset : nullptr;
}

int CAudioStream::GetSampleCount() const
{
    // With length 10 and stride 4 this gives 2; the remainder is dropped.
    return m_stride != 0 ? m_length / m_stride : m_length;
}

int CAudioStream::GetStride() const
{
    return m_stride;
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
