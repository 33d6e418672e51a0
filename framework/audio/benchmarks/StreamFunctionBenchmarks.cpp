/*
 * Times copying one stream and crossfading a stereo pair over several block lengths. Buffers and
 * stream views are set up before the timed loop, so the loop holds little more than the call under
 * test and the barriers that keep the compiler from dropping its results.
 */
#include "framework/audio/AudioStreamFunctions.h"
#include "framework/audio/CAudioStreams.h"

#include <benchmark/benchmark.h>

#include <vector>

using namespace Morvik::Audio::DSP;

namespace {

void BM_CopyStream(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const int stride = static_cast<int>(state.range(1));
    // The source needs n * stride floats: 512 samples at stride 2 span 1024.
    std::vector<float> source(n * stride, 0.5f), target(n);
    CAudioStream in(source.data(), n * stride, stride), out(target.data(), n);
    for (auto _ : state) {
        CopyStream(in, out, n);
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CopyStream)->Args({512, 1})->Args({512, 2})->Args({4096, 2});

void BM_CrossfadeStereo(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<float> a(2 * n, 0.25f), b(2 * n, 0.75f), o(2 * n);
    CAudioStream from[2], to[2], out[2];
    for (int c = 0; c < 2; ++c) {
        // Channel c starts at c * n, so the channels lie one after the other, not interleaved.
        from[c].Set(a.data() + c * n, n);
        to[c].Set(b.data() + c * n, n);
        out[c].Set(o.data() + c * n, n);
    }
    CAudioStreams fromSet(2, from, false), toSet(2, to, false), outSet(2, out, false);
    for (auto _ : state) {
        // Set anew in each iteration, so each fade starts from 0.5.
        float gain = 0.5f;
        benchmark::DoNotOptimize(CrossfadeStreams(fromSet, toSet, outSet, n, gain, 1e-7f));
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * n);
}
BENCHMARK(BM_CrossfadeStereo)->Arg(64)->Arg(512)->Arg(4096);

} // namespace
