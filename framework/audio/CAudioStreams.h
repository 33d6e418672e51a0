#pragma once

#include "framework/audio/CAudioStream.h"
#include "framework/foundation/containers/TIVector.h"

#include <cstdint>

namespace Morvik {
namespace Audio {
namespace DSP {

// A stream set over an array of streams.
class CAudioStreams : public virtual Containers::TIVector<IAudioStream>
{
public:
    // count streams of array (count 0 when array is null); owns: the array
    // was made with array new and is freed with the set.
    CAudioStreams(int count, CAudioStream* array, bool owns);
    // Frees the array when owned.
    ~CAudioStreams() override;
    CAudioStreams(const CAudioStreams&) = delete;
    CAudioStreams& operator=(const CAudioStreams&) = delete;

    // Number of streams.
    int GetCount() const override;
    // Stream at index.
    const IAudioStream& GetAt(int index) const override;
    // Stream at index.
    IAudioStream& GetAt(int index) override;

private:
    CAudioStream* m_streams;
    bool m_owns;
    int32_t m_count;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
