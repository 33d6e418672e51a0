/*
 * Times the chorus's Process on blocks of fixed noise: mono with held values, mono with a ramp in
 * every block, stereo, and stereo behind the bypass manager, with a plain strided copy as a
 * baseline. Each benchmark builds its filter and buffers before the timed loop, then renders the
 * same input block again and again, so only the filter's own state moves on between iterations.
 * Items count the n samples of a block once, whatever the number of channels.
 */
#include "effects/chorus/CChorus.h"
#include "framework/audio/AudioStreamFunctions.h"
#include "framework/audio/CAudioStreams.h"
#include "framework/audio/CDynamicParamsVariations.h"
#include "framework/audio/CFilterBypassManager.h"
#include "framework/audio/CParamsValues.h"
#include "framework/audio/TStereoFromMonoFilter.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Morvik::Audio::DSP;
using PluginsFilters::CChorus;

namespace {

// In the order of CChorus::EParam and in the units shown to the user, not internal ones: -3 dB
// Gain, 100 % Dry, 70 % Wet, 20 ms Delay, 70 % Depth, 0.4 Hz Rate, 0 % Phase and the sine shape.
const float kParams[CChorus::kParamCount] = {-3, 100, 70, 20, 70, 0.4f, 0, 0};

// The seed is fixed, so every run and every channel gets the same signal.
std::vector<float> Noise(int n)
{
    std::vector<float> signal(n);
    unsigned state = 12345;
    for (float& s : signal) {
        state = state * 1664525u + 1013904223u;
        // The upper 24 bits of a 32-bit state fit a float exactly. Over 2^23 they give 0 to just
        // under 2, so the result lies in [-1, 1): a shifted state of 0 gives -1, one of 2^23 gives
        // 0.
        s = static_cast<float>(state >> 8) / static_cast<float>(1u << 23) - 1.0f;
    }
    return signal;
}

// Streams of n samples for a filter of `channels` channels.
struct SBuffers
{
    // These vectors own the samples the streams are set to, so they must keep their size while the
    // streams are in use. The members are declared in the order they depend on each other, as
    // inputs and outputs take the stream vectors' data when they are constructed.
    std::vector<std::vector<float>> in, out;
    std::vector<CAudioStream> inStreams, outStreams;
    CAudioStreams inputs, outputs;
    SBuffers(int channels, int n)
        : in(channels, Noise(n))
        , out(channels, std::vector<float>(n))
        , inStreams(channels)
        , outStreams(channels)
        , inputs(channels, inStreams.data(), false)
        , outputs(channels, outStreams.data(), false)
    {
        for (int c = 0; c < channels; ++c) {
            inStreams[c].Set(in[c].data(), n);
            outStreams[c].Set(out[c].data(), n);
        }
    }
};

// A ramp in every block, reversing so values stay in range: on Gain alone
// (one automated parameter), or on Gain, Delay and Rate together.
struct SRamp
{
    // Set 0 holds the values, set 1 what each sample adds to them.
    CDynamicParamsVariations variations;
    SRamp(int n, bool several) : variations(2, CChorus::kParamCount)
    {
        for (int i = 0; i < CChorus::kParamCount; ++i) {
            variations.GetSet(0).SetAt(i, kParams[i]);
            variations.GetSet(1).SetAt(i, 0.0f);
        }
        // An increment of 1 / n adds up to 1 dB over the block: at 64 samples, 64 steps of
        // 0.015625.
        variations.GetSet(1).SetAt(0, 1.0f / n);
        if (several) {
            // Likewise 2 ms of Delay and 0.2 Hz of Rate over a block, small against the room their
            // ranges leave around 20 ms and 0.4 Hz.
            variations.GetSet(1).SetAt(3, 2.0f / n);
            variations.GetSet(1).SetAt(5, 0.2f / n);
        }
    }
    // Sets the sign of the Gain, Delay and Rate increments and keeps their size, so calling it
    // twice with the same direction changes nothing. Increments of zero stay zero, which leaves
    // Delay and Rate still when Gain ramps alone.
    void Next(bool up)
    {
        for (int i : {0, 3, 5}) {
            const float increment = variations.GetAt(1).GetAt(i);
            variations.GetSet(1).SetAt(
                i, up ? (increment > 0 ? increment : -increment) : (increment > 0 ? -increment : increment));
        }
    }
};

void BM_ChorusConstant(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    CChorus chorus;
    chorus.Init(48000.0, nullptr, true);
    chorus.SetParams(CParamsValues(CChorus::kParamCount, kParams));
    SBuffers buffers(1, n);
    for (auto _ : state) {
        // Without variations the values given to SetParams hold for the whole block.
        chorus.Process(buffers.inputs, buffers.outputs, n, nullptr);
        benchmark::DoNotOptimize(buffers.out[0].data());
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_ChorusConstant)->Arg(64)->Arg(512)->Arg(4096);

void BM_ChorusRampEveryBlock(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const bool several = state.range(1) != 0;
    CChorus chorus;
    chorus.Init(48000.0, nullptr, true);
    // SetParams is not called here: set 0 of the ramp's variations brings the same kParams.
    SBuffers buffers(1, n);
    SRamp ramp(n, several);
    bool up = true;
    for (auto _ : state) {
        chorus.Process(buffers.inputs, buffers.outputs, n, &ramp.variations);
        // The constructor's increments already point up, so the direction flips after the first
        // block: up, down, up and so on.
        ramp.Next(up = !up);
        benchmark::DoNotOptimize(buffers.out[0].data());
    }
    state.SetLabel(several ? "gain, delay and rate" : "gain");
    state.SetItemsProcessed(state.iterations() * n);
}
// The second argument picks the ramp: 0 moves Gain alone, 1 moves Gain, Delay and Rate.
BENCHMARK(BM_ChorusRampEveryBlock)
    ->Args({64, 0})
    ->Args({512, 0})
    ->Args({4096, 0})
    ->Args({64, 1})
    ->Args({512, 1})
    ->Args({4096, 1});

// Samples per second per channel.
void BM_StereoChorus(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    TStereoFromMonoFilter<CChorus> stereo;
    stereo.Init(48000.0, nullptr, true);
    stereo.SetParams(CParamsValues(CChorus::kParamCount, kParams));
    SBuffers buffers(2, n);
    for (auto _ : state) {
        stereo.Process(buffers.inputs, buffers.outputs, n, nullptr);
        benchmark::DoNotOptimize(buffers.out[1].data());
    }
    // Both channels count as one here, so a stereo filter that cost twice the mono one would show
    // half its rate.
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StereoChorus)->Arg(64)->Arg(512)->Arg(4096);

// The bypass manager over the stereo chorus: 0 active, 1 bypassed, 2 fading.
void BM_BypassManager(benchmark::State& state)
{
    const int mode = static_cast<int>(state.range(0));
    const int n = static_cast<int>(state.range(1));
    TStereoFromMonoFilter<CChorus> stereo;
    stereo.Init(48000.0, nullptr, true);
    stereo.SetParams(CParamsValues(CChorus::kParamCount, kParams));
    SBuffers buffers(2, n);
    CFilterBypassManager manager;
    manager.SetSampleRate(48000.0);
    manager.SetFadeTime(10.0f);
    // Only mode 1 is bypassed before timing starts; mode 2 switches inside the loop.
    if (mode == 1) {
        manager.SetBypass(true);
        manager.SetSampleRate(48000.0);
        manager.SetFadeTime(10.0f);
    }
    for (auto _ : state) {
        // A new fade starts as soon as one ends, so every block fades.
        if (mode == 2 && !manager.IsFading())
            manager.SetBypass(manager.IsEnabled());
        manager.Process(stereo, buffers.inputs, buffers.outputs, n, nullptr);
        benchmark::DoNotOptimize(buffers.out[1].data());
    }
    state.SetLabel(mode == 0 ? "active" : mode == 1 ? "bypassed" : "fading");
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_BypassManager)
    ->Args({0, 512})
    ->Args({1, 512})
    ->Args({2, 512})
    ->Args({0, 64})
    ->Args({1, 64})
    ->Args({2, 64});

// Baseline: copying an interleaved stereo channel into a mono buffer.
void BM_StridedCopyBaseline(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<float> interleaved = Noise(2 * n), mono(n);
    // 2 * n floats at a stride of 2 give n samples, those at indices 0, 2, 4 and so on.
    CAudioStream source(interleaved.data(), 2 * n, 2);
    CAudioStream destination(mono.data(), n);
    for (auto _ : state) {
        CopyStream(source, destination, n);
        benchmark::DoNotOptimize(mono.data());
        // Makes the compiler treat the copied samples as read, so that it cannot drop the stores
        // of a copy repeated with the same data.
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_StridedCopyBaseline)->Arg(64)->Arg(512)->Arg(4096);

} // namespace
