#include "framework/audio/CAudioPluginInternals.h"
#include "platform/userfolders/UserFolders.h"
#include "testsupport/audio/CTestFilter.h"
#include "testsupport/core/CTempFolder.h"

#include <benchmark/benchmark.h>

#include <string>

using Morvik::Audio::Plugin::CAudioPluginInternals;

namespace {

// A bank of n entries, each a whole state as the plug-in writes its own.
std::string Bank(int n)
{
    std::string bank = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<Presets>\n";
    for (int i = 0; i < n; ++i) {
        const std::string tag = "Preset" + std::to_string(i);
        bank += "<" + tag + "><version>2</version><progName>Entry " + std::to_string(i)
            + "</progName><bypass>0</bypass><inputParams><paramCount>4</paramCount><param0>0</param0>"
              "<param1>100</param1><param2>1</param2><param3>0</param3></inputParams>"
              "<MIDIInputDefault>1</MIDIInputDefault><MIDIOutputDefault>1</MIDIOutputDefault><GUI><useDefault>1"
              "</useDefault><version>2</version><state><version>2</version><paramStates><paramCount>0</paramCount>"
              "</paramStates></state></GUI><model/><AutomationOutputDefault>1</AutomationOutputDefault></"
            + tag + ">\n";
    }
    return bank + "<PresetCount>" + std::to_string(n) + "</PresetCount>\n</Presets>\n";
}

// What each instance a host makes does with the factory bank of n entries:
// it should not grow with n once the process has read the bank.
void BM_CoreTakesTheFactoryBank(benchmark::State& state)
{
    const int n = static_cast<int>(state.range(0));
    const CTempFolder folder("bankbench");
    Platform::SetPreferencesFolderOverride(folder.Path());
    const std::string path = folder.Write("factory.presets", Bank(n));
    CAudioPluginInternals core(AudioTestSupport::CTestFilter::MakeInitialised(), nullptr, 20.0, nullptr, nullptr,
        Morvik::Core::CStopCheck::ReadWhole());
    for (auto _ : state) {
        core.SelectPresets(path.c_str(), Morvik::Core::CStopCheck::ReadWhole());
        benchmark::DoNotOptimize(core.GetPresets().GetCount());
    }
    Platform::ClearPreferencesFolderOverride();
    state.SetComplexityN(n);
}
BENCHMARK(BM_CoreTakesTheFactoryBank)->RangeMultiplier(8)->Range(8, 1024)->Complexity();

} // namespace
