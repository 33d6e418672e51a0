/*
 * Times the growth of vectors and strings, and the formatting and hashing of strings. The append
 * cases start from an empty container in every iteration, so the cost of all its reallocations is
 * counted. The format and hash cases prepare their string before the loop and time only the
 * repeated operation.
 */
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/TDynamicVector.h"
#include "framework/foundation/utilities/CCharStringHash.h"

#include <benchmark/benchmark.h>

using namespace Morvik::Core;

// Growing one element at a time: linear for the step strategy, geometric for strings.
static void BM_StepVectorAppend(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TDynamicVector<int> v;
        for (int i = 0; i < n; ++i) {
            // One Resize per element leaves it to the growth strategy how often memory is really
            // reallocated.
            v.Resize(i + 1, false);
            v[i] = i;
        }
        benchmark::DoNotOptimize(v.GetData());
    }
}
BENCHMARK(BM_StepVectorAppend)->Arg(16)->Arg(256)->Arg(4096);

static void BM_ExpVectorAppend(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        TDynamicVector<char, CExpGrowthStrategy, TMemoryCopier<char>> v;
        for (int i = 0; i < n; ++i) {
            v.Resize(i + 1, false);
            v[i] = 'x';
        }
        benchmark::DoNotOptimize(v.GetData());
    }
}
BENCHMARK(BM_ExpVectorAppend)->Arg(16)->Arg(256)->Arg(4096);

static void BM_StringAppend(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        CCharString s;
        for (int i = 0; i < n; ++i)
            s.Append("ab");
        benchmark::DoNotOptimize(s.GetString());
    }
}
BENCHMARK(BM_StringAppend)->Arg(16)->Arg(1024);

static void BM_StringFormat(benchmark::State& state)
{
    CCharString s;
    // Reserved ahead of the loop, so that the timing is of formatting rather than of growth.
    s.Reserve(50, true);
    int i = 0;
    for (auto _ : state) {
        s.Format("midi.input%d.channel", ++i);
        benchmark::DoNotOptimize(s.GetString());
    }
}
BENCHMARK(BM_StringFormat);

static void BM_StringHash(benchmark::State& state)
{
    // A 38-character key, built once so that only the hashing is timed.
    const CCharString key("{0EDF723E-2CF6-4a83-A57A-8BEA35A7C866}");
    const Morvik::CoreUtilities::CCharStringHash hash;
    for (auto _ : state)
        benchmark::DoNotOptimize(hash(key));
}
BENCHMARK(BM_StringHash);
