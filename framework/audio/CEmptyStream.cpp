/*
 * Presents one zero float as a stream of the given length: with stride 0, sample 0 and sample 500
 * are read from the same address.
 */
#include "framework/audio/CEmptyStream.h"

namespace Morvik {
namespace Audio {
namespace DSP {

CEmptyStream::CEmptyStream(int sampleCount) : m_sampleCount(sampleCount)
{
}

const float* CEmptyStream::GetConstData() const
{
    return &m_zero;
}

float* CEmptyStream::GetData()
{
    return nullptr;
}

int CEmptyStream::GetSampleCount() const
{
    return m_sampleCount;
}

int CEmptyStream::GetStride() const
{
    return 0;
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
