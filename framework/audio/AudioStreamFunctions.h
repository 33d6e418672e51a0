#pragma once

#include "framework/audio/IAudioStream.h"
#include "framework/foundation/containers/TIVector.h"

namespace Morvik {
namespace Audio {
namespace DSP {

// Copies count samples of source into destination; a null source gives
// zeros, a destination without writable data is left alone.
void CopyStream(const IAudioStream& source, IAudioStream& destination, int count);

// Copies stream i to stream i for every i below the smaller set's count.
void CopyStreams(const Containers::TIConstVector<IAudioStream>& sources,
    Containers::TIVector<IAudioStream>& destinations, int count);

// Mixes from and to along a linear gain ramp (gain on to, 1 - gain on from),
// each stream starting from the same gain; gain ends where the ramp ended.
// True while the ramp is under way (gain neither 0 nor 1).
bool CrossfadeStreams(const Containers::TIConstVector<IAudioStream>& from,
    const Containers::TIConstVector<IAudioStream>& to, Containers::TIVector<IAudioStream>& destinations, int count,
    float& gain, float increment);

// Writes zeros over every stream's own sample count.
void ZeroStreams(Containers::TIVector<IAudioStream>& streams);

} // namespace DSP
} // namespace Audio
} // namespace Morvik
