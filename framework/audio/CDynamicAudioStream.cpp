/*
 * Keeps audio samples in one contiguous vector whose count is the stream's length. Copying goes
 * through the assignment, which first sizes the vector and then copies the samples as one block.
 */
#include "framework/audio/CDynamicAudioStream.h"

#include <cstring>

namespace Morvik {
namespace Audio {
namespace DSP {

CDynamicAudioStream::CDynamicAudioStream(const CDynamicAudioStream& other) : IAudioStream()
{
    *this = other;
}

CDynamicAudioStream& CDynamicAudioStream::operator=(const CDynamicAudioStream& other)
{
    // Copying a stream onto itself would hand memcpy overlapping ranges.
    if (this != &other) {
        Resize(other.GetSampleCount());
        // An empty stream may have null storage, which memcpy must not be given even for zero
        // bytes.
        if (other.GetSampleCount() > 0)
            std::memcpy(m_samples.GetData(), other.GetConstData(), sizeof(float) * other.GetSampleCount());
    }
    return *this;
}

void CDynamicAudioStream::Resize(int count)
{
    m_samples.Resize(count, false);
}

const float* CDynamicAudioStream::GetConstData() const
{
    return m_samples.GetData();
}

float* CDynamicAudioStream::GetData()
{
    return m_samples.GetData();
}

int CDynamicAudioStream::GetSampleCount() const
{
    return m_samples.GetCount();
}

int CDynamicAudioStream::GetStride() const
{
    return 1;
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
