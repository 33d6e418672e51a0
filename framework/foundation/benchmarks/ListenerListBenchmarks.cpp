#include "framework/foundation/core/TListenerList.h"

#include <benchmark/benchmark.h>

#include <vector>

using Morvik::Core::TListenerList;

namespace {

struct SListener
{
    int id;
};

// Tearing down n listeners of one event, as the widgets bound to one parameter do:
// first to last and last to first; both should grow linearly with n.
void RemoveListeners(benchmark::State& state, bool reverse)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<SListener> listeners(n);
    for (auto _ : state) {
        TListenerList<SListener> list;
        for (SListener& listener : listeners)
            list.Add(&listener);
        for (int i = 0; i < n; ++i)
            list.Remove(&listeners[reverse ? n - 1 - i : i]);
        benchmark::DoNotOptimize(list);
    }
    state.SetComplexityN(n);
}

void BM_RemoveListenersInOrder(benchmark::State& state)
{
    RemoveListeners(state, false);
}
BENCHMARK(BM_RemoveListenersInOrder)->RangeMultiplier(8)->Range(64, 64 << 9)->Complexity(benchmark::oN);

void BM_RemoveListenersReverse(benchmark::State& state)
{
    RemoveListeners(state, true);
}
BENCHMARK(BM_RemoveListenersReverse)->RangeMultiplier(8)->Range(64, 64 << 9)->Complexity(benchmark::oN);

} // namespace
