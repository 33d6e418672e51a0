#pragma once

#include "framework/audio/IAudioStream.h"
#include "framework/foundation/core/TDynamicVector.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// A stream that owns a growable buffer, stride 1.
class CDynamicAudioStream : public virtual IAudioStream
{
public:
    // An empty stream without storage.
    CDynamicAudioStream() = default;
    // A stream of the other's length and samples.
    CDynamicAudioStream(const CDynamicAudioStream& other);
    // Takes the other's length and samples.
    CDynamicAudioStream& operator=(const CDynamicAudioStream& other);

    // Sets the number of samples; samples that fit stay, storage never shrinks.
    void Resize(int count);

    // The storage, or null.
    const float* GetConstData() const override;
    // The storage, or null.
    float* GetData() override;
    // Number of samples.
    int GetSampleCount() const override;
    // Always 1.
    int GetStride() const override;

private:
    Core::TDynamicVector<float, Core::CStepGrowthStrategy, Core::TMemoryCopier<float>> m_samples;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
