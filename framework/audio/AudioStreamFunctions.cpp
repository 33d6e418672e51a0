/*
 * Copies, crossfades and silences audio sample by sample through each stream's data pointer and
 * stride. The set-wide functions pair streams by index and stop at the smallest set, so surplus
 * streams are left untouched. No state is kept between calls: a crossfade spanning several blocks
 * continues only through the gain the caller passes back in.
 */
#include "framework/audio/AudioStreamFunctions.h"

namespace Morvik {
namespace Audio {
namespace DSP {

void CopyStream(const IAudioStream& source, IAudioStream& destination, int count)
{
    const float* in = source.GetConstData();
    int inStride = source.GetStride();
    float* out = destination.GetData();
    const int outStride = destination.GetStride();
    if (!out)
        return;
    // Same samples at the same spacing are already in place; with differing strides the copy still
    // runs.
    if (in == out && inStride == outStride)
        return;
    static const float kZero = 0.0f;
    if (!in) {
        in = &kZero;
        // Stride 0 makes every read land on the single zero, so the loops below need no separate
        // silent case.
        inStride = 0;
    }
    if (inStride == 1 && outStride == 1) {
        for (int k = 0; k < count; ++k)
            out[k] = in[k];
        return;
    }
    for (int k = 0; k < count; ++k)
        out[static_cast<long>(k) * outStride] = in[static_cast<long>(k) * inStride];
}

void CopyStreams(
    const Containers::TIConstVector<IAudioStream>& sources, Containers::TIVector<IAudioStream>& destinations, int count)
{
    const int n = sources.GetCount() < destinations.GetCount() ? sources.GetCount() : destinations.GetCount();
    for (int i = 0; i < n; ++i)
        CopyStream(sources.GetAt(i), destinations.GetAt(i), count);
}

bool CrossfadeStreams(const Containers::TIConstVector<IAudioStream>& from,
    const Containers::TIConstVector<IAudioStream>& to, Containers::TIVector<IAudioStream>& destinations, int count,
    float& gain, float increment)
{
    int n = from.GetCount();
    if (to.GetCount() < n)
        n = to.GetCount();
    if (destinations.GetCount() < n)
        n = destinations.GetCount();
    // Each stream restarts from this value, so all of them follow the same ramp; with no streams
    // to mix, gain does not advance.
    const float g0 = gain;
    for (int i = 0; i < n; ++i) {
        const IAudioStream& a = from.GetAt(i);
        const IAudioStream& b = to.GetAt(i);
        IAudioStream& d = destinations.GetAt(i);
        const float* pa = a.GetConstData();
        const float* pb = b.GetConstData();
        float* pd = d.GetData();
        const long sa = a.GetStride();
        const long sb = b.GetStride();
        const long sd = d.GetStride();
        float g = g0;
        static const float kZero = 0.0f;
        // Streams without data read as silence; a destination without data is skipped.
        const long strideA = pa ? sa : 0;
        const long strideB = pb ? sb : 0;
        if (!pa)
            pa = &kZero;
        if (!pb)
            pb = &kZero;
        for (int k = 0; k < count; ++k) {
            const float x = pa[k * strideA];
            const float y = pb[k * strideB];
            // Both inputs are read before this write, so a destination may share data and stride
            // with either.
            if (pd)
                pd[k * sd] = (y - x) * g + x;
            // The step follows the mix, so the first sample uses the gain passed in: from 0.5 with
            // increment 0.25, samples get 0.5, 0.75, 1, 1. It also runs without a destination,
            // keeping the final gain right.
            g = g + increment;
            if (g > 1.0f)
                g = 1.0f;
            if (g < 0.0f)
                g = 0.0f;
        }
        gain = g;
    }
    // Exact comparison works because clamping stores exactly 0 or 1.
    return gain != 0.0f && gain != 1.0f;
}

void ZeroStreams(Containers::TIVector<IAudioStream>& streams)
{
    for (int i = 0; i < streams.GetCount(); ++i) {
        IAudioStream& stream = streams.GetAt(i);
        float* out = stream.GetData();
        if (!out)
            continue;
        const long stride = stream.GetStride();
        const int n = stream.GetSampleCount();
        // Values lying between strides are not written.
        for (int k = 0; k < n; ++k)
            out[k * stride] = 0.0f;
    }
}

} // namespace DSP
} // namespace Audio
} // namespace Morvik
