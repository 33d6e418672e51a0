#pragma once

#include "framework/audio/CEmptyStream.h"
#include "framework/foundation/containers/TIVector.h"

#include <cstdint>

namespace Morvik {
namespace Audio {
namespace DSP {

// A silent stream set: every index gives the same empty stream.
class CEmptyStreams : public virtual Containers::TIVector<IAudioStream>
{
public:
    // count streams of sampleCount zeros.
    CEmptyStreams(int count, int sampleCount);

    // Number of streams.
    int GetCount() const override;
    // The empty stream, whatever the index.
    const IAudioStream& GetAt(int index) const override;
    // The empty stream, whatever the index.
    IAudioStream& GetAt(int index) override;

private:
    int32_t m_count;
    CEmptyStream m_stream;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
