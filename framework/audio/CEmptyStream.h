#pragma once

#include "framework/audio/IAudioStream.h"

#include <cstdint>

namespace Morvik {
namespace Audio {
namespace DSP {

// Silence of any length from one float read at stride 0; cannot be written.
class CEmptyStream : public virtual IAudioStream
{
public:
    // sampleCount samples of 0.0.
    explicit CEmptyStream(int sampleCount);

    // The address of the single 0.0.
    const float* GetConstData() const override;
    // Null: nothing can be written.
    float* GetData() override;
    // The sample count given.
    int GetSampleCount() const override;
    // 0.
    int GetStride() const override;

private:
    float m_zero = 0.0f;
    int32_t m_sampleCount;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
