#pragma once

#include "framework/audio/IAudioStream.h"

#include <cstdint>

namespace Morvik {
namespace Audio {
namespace DSP {

// A view of (or the owner of) a float buffer, seen as a stream.
class CAudioStream : public virtual IAudioStream
{
public:
    // An empty stream: no buffer, stride 1.
    CAudioStream() = default;
    // A view of length floats of data from offset on; owns: data was made
    // with array new and is freed with the stream.
    CAudioStream(float* data, int length, int stride = 1, int offset = 0, bool owns = false);
    // Frees the buffer when owned.
    ~CAudioStream() override;
    CAudioStream(const CAudioStream&) = delete;
    CAudioStream& operator=(const CAudioStream&) = delete;

    // Points the stream at another buffer (an owned one is freed first).
    void Set(float* data, int length, int stride = 1, int offset = 0, bool owns = false)
    {
        if (m_owns && m_data != data)
            delete[] m_data;
        m_data = data;
        m_length = length;
        m_stride = stride;
        m_offset = offset;
        m_owns = owns;
    }

    // The buffer advanced by the offset.
    const float* GetConstData() const override;
    // The buffer advanced by the offset.
    float* GetData() override;
    // length / stride, or length when the stride is 0.
    int GetSampleCount() const override;
    // The stride.
    int GetStride() const override;

private:
    float* m_data = nullptr;
    int32_t m_offset = 0;
    int32_t m_length = 0;
    int32_t m_stride = 1;
    bool m_owns = false;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
