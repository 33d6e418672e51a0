#pragma once

#include "framework/audio/IAudioStream.h"
#include "framework/foundation/containers/TIVector.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// A one-stream set over a single stream (none when the stream is null).
class CAudioStreamToStreams : public virtual Containers::TIVector<IAudioStream>
{
public:
    // Wraps stream; owns: the set deletes it.
    CAudioStreamToStreams(IAudioStream* stream, bool owns);
    // Deletes the stream when owned.
    ~CAudioStreamToStreams() override;
    CAudioStreamToStreams(const CAudioStreamToStreams&) = delete;
    CAudioStreamToStreams& operator=(const CAudioStreamToStreams&) = delete;

    // 1, or 0 without a stream.
    int GetCount() const override;
    // The stream, whatever the index.
    const IAudioStream& GetAt(int index) const override;
    // The stream, whatever the index.
    IAudioStream& GetAt(int index) override;

private:
    IAudioStream* m_stream;
    bool m_owns;
};

} // namespace DSP
} // namespace Audio
} // namespace Morvik
