#pragma once

#include "effects/chorus/CChorus.h"
#include "framework/audio/CAudioStream.h"
#include "framework/audio/CAudioStreams.h"
#include "framework/audio/CDynamicParamsVariations.h"
#include "framework/audio/CParamsValues.h"

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

namespace ChorusTestSupport {

const float kNaN = std::numeric_limits<float>::quiet_NaN();

// Gain, Dry, Wet, Delay, Depth, Rate, Phase, Shape.
struct SParams
{
    float values[PluginsFilters::CChorus::kParamCount];
};

inline Morvik::Audio::DSP::CParamsValues Values(const SParams& p)
{
    return Morvik::Audio::DSP::CParamsValues(PluginsFilters::CChorus::kParamCount, p.values);
}

// Runs one block of in through the filter into out (both n samples long).
inline void RunBlock(Morvik::Audio::DSP::IFilter& filter, const float* in, float* out, int n,
    const Morvik::Audio::DSP::IParamsVariations* variations = nullptr)
{
    Morvik::Audio::DSP::CAudioStream inStream(const_cast<float*>(in), n);
    Morvik::Audio::DSP::CAudioStream outStream(out, n);
    Morvik::Audio::DSP::CAudioStreams inputs(1, &inStream, false);
    Morvik::Audio::DSP::CAudioStreams outputs(1, &outStream, false);
    filter.Process(inputs, outputs, n, variations);
}

// Runs one block of plain buffers (one per channel) through the filter's
// buffer road, the value sets handed side by side; what the filter answers.
inline bool RunBuffers(Morvik::Audio::DSP::IFilter& filter, const float* const* in, float* const* out, int n,
    const Morvik::Audio::DSP::IParamsVariations* variations = nullptr)
{
    const float* sets[3] = {};
    int count = PluginsFilters::CChorus::kParamCount;
    const int setCount = variations ? std::min(variations->GetCount(), 3) : 0;
    for (int k = 0; k < setCount; ++k)
        sets[k] = variations->GetValues(k, count);
    return filter.ProcessBuffers(in, out, n, sets, setCount, count);
}

// Sets of values for one block.
inline std::unique_ptr<Morvik::Audio::DSP::CDynamicParamsVariations> Variations(const std::vector<SParams>& sets)
{
    std::unique_ptr<Morvik::Audio::DSP::CDynamicParamsVariations> variations(
        new Morvik::Audio::DSP::CDynamicParamsVariations(
            static_cast<int>(sets.size()), PluginsFilters::CChorus::kParamCount));
    for (size_t k = 0; k < sets.size(); ++k)
        for (int i = 0; i < PluginsFilters::CChorus::kParamCount; ++i)
            variations->GetSet(static_cast<int>(k)).SetAt(i, sets[k].values[i]);
    return variations;
}

// A deterministic test signal in [-1, 1].
inline std::vector<float> Signal(int n, unsigned seed = 1)
{
    std::vector<float> signal(n);
    unsigned state = seed;
    for (int i = 0; i < n; ++i) {
        state = state * 1664525u + 1013904223u;
        signal[i] = static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return signal;
}

} // namespace ChorusTestSupport
