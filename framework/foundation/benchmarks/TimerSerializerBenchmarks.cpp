#include "framework/foundation/system/CTimerSerializer.h"

#include <benchmark/benchmark.h>

#include <vector>

using Morvik::Core::ICommand;
using Morvik::System::CTimerSerializer;
using Morvik::System::ITimerProvider;

namespace {

class CNoCommand : public ICommand
{
public:
    void Execute() override { }
};

// Stands in for the window's timer, which the serializer re-arms when its base period changes.
class CNoProvider : public ITimerProvider
{
public:
    void AddTimer(int32_t, ICommand*) override { }
    void RemoveTimer(ICommand*&, bool) override { }
};

// A skin's n timed objects register as it loads and go as it closes, first to
// last or last to first; both should grow linearly with n. The periods differ,
// so the base period is worked out anew.
void RegisterAndRemoveTimers(benchmark::State& state, bool reverse)
{
    const int n = static_cast<int>(state.range(0));
    std::vector<CNoCommand> commands(n);
    CNoProvider provider;
    for (auto _ : state) {
        CTimerSerializer serializer(&provider);
        for (int i = 0; i < n; ++i)
            serializer.AddTimer(20 * (1 + i % 50), &commands[i]);
        for (int i = 0; i < n; ++i) {
            ICommand* command = &commands[reverse ? n - 1 - i : i];
            serializer.RemoveTimer(command, false);
        }
        benchmark::DoNotOptimize(serializer.GetBasePeriod());
    }
    state.SetComplexityN(n);
}

void BM_TimersRemovedInOrder(benchmark::State& state)
{
    RegisterAndRemoveTimers(state, false);
}
BENCHMARK(BM_TimersRemovedInOrder)->RangeMultiplier(8)->Range(64, 64 << 9)->Complexity(benchmark::oN);

void BM_TimersRemovedReverse(benchmark::State& state)
{
    RegisterAndRemoveTimers(state, true);
}
BENCHMARK(BM_TimersRemovedReverse)->RangeMultiplier(8)->Range(64, 64 << 9)->Complexity(benchmark::oN);

} // namespace
