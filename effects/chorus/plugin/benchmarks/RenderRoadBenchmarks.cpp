// The render road of one instance (stereo or mono build) at 32, 512 and 4096
// frames per block, with a parameter moving every block (from the plug-in's
// side, as the editor or MIDI moves it, and from the host's, as automation
// plays back) and with all of them holding still, beside the bare filter of
// the build at the same block sizes; in samples per second per channel.
#include "effects/chorus/plugin/ZandorChorusDefinition.h"
#include "framework/audio/CAudioStream.h"
#include "framework/audio/CAudioStreams.h"
#include "testsupport/core/CTempFolder.h"
#include "host/adapter/CRTASEffectProcess.h"
#include "host/library/CProcessGroup.h"
#include "host/library/CProcessType.h"
#include "host/library/HostValueConversions.h"
#include "platform/userfolders/UserFolders.h"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

namespace {

// What moves Depth before every block.
enum class EMover
{
    kNothing,
    kPlugIn, // the adapter's SetValue, which tells the host
    kHost // the host's automation: arbitrary host values, as a curve gives them
};

// One instance rendering blocks of state.range(0) frames, Depth moved by mover.
void RunRoad(benchmark::State& state, EMover mover)
{
    CTempFolder folder("zandor-bench");
    Platform::SetPreferencesFolderOverride(folder.Path());
    std::unique_ptr<CProcessGroup> group(CProcessGroup::CreateProcessGroup());
    group->Initialize();
    group->SetSampleRate(44100);
    int32_t index = 0;
    group->GetTypeAt(0)->LoadTypeTablesAndPrepare(&index);
    auto* process = dynamic_cast<MorvikExt::RTASPlugin::CRTASEffectProcess*>(group->GetTypeAt(0)->FindProcess(index));
    const int n = int(state.range(0));
    const int channels = process->GetCore().GetFilter()->GetProcessInfo().GetInputInfos().GetCount();
    std::vector<std::vector<float>> in(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(n))),
        out = in;
    std::vector<float*> inputs, outputs;
    for (int c = 0; c < channels; ++c) {
        for (int i = 0; i < n; ++i)
            in[static_cast<size_t>(c)][static_cast<size_t>(i)] = 0.5f * std::sin(0.01f * float(i + c));
        inputs.push_back(in[static_cast<size_t>(c)].data());
        outputs.push_back(out[static_cast<size_t>(c)].data());
    }
    auto& depth = process->GetInputAdapters().Adapter(5);
    const int32_t depthControl = depth.GetControlIndex();
    // Depth from 40 % up by a little under a fifth of its range over 1000 blocks, in host steps.
    const int32_t hostFrom = HostValueFromDouble(40.0, 0.0, 100.0);
    int block = 0;
    for (auto _ : state) {
        if (mover == EMover::kPlugIn)
            depth.SetValue(float(40 + (block++ % 20)));
        else if (mover == EMover::kHost)
            process->SetControlValue(depthControl, hostFrom + (block++ % 1000) * 858993);
        process->Render(inputs.data(), outputs.data(), n);
        benchmark::DoNotOptimize(out[0][0]);
    }
    state.counters["samples/s/ch"] = benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate);
    group.reset();
    Platform::ClearPreferencesFolderOverride();
}

void RenderRoad(benchmark::State& state)
{
    RunRoad(state, EMover::kPlugIn);
}

void AutomationRoad(benchmark::State& state)
{
    RunRoad(state, EMover::kHost);
}

void RenderRoadConstant(benchmark::State& state)
{
    RunRoad(state, EMover::kNothing);
}

// The build's filter alone (no host road), its parameters holding still.
void BareFilter(benchmark::State& state)
{
    std::unique_ptr<Morvik::Audio::DSP::IFilter> filter(CreatePluginFilter());
    filter->Init(44100.0, nullptr, true);
    const int n = int(state.range(0));
    const int channels = filter->GetProcessInfo().GetInputInfos().GetCount();
    std::vector<std::vector<float>> in(static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(n))),
        out = in;
    std::vector<Morvik::Audio::DSP::CAudioStream> inStreams(static_cast<size_t>(channels)),
        outStreams(static_cast<size_t>(channels));
    for (int c = 0; c < channels; ++c) {
        for (int i = 0; i < n; ++i)
            in[static_cast<size_t>(c)][static_cast<size_t>(i)] = 0.5f * std::sin(0.01f * float(i + c));
        inStreams[static_cast<size_t>(c)].Set(in[static_cast<size_t>(c)].data(), n);
        outStreams[static_cast<size_t>(c)].Set(out[static_cast<size_t>(c)].data(), n);
    }
    Morvik::Audio::DSP::CAudioStreams inputs(channels, inStreams.data(), false),
        outputs(channels, outStreams.data(), false);
    for (auto _ : state) {
        filter->Process(inputs, outputs, n, nullptr);
        benchmark::DoNotOptimize(out[0][0]);
    }
    state.counters["samples/s/ch"] = benchmark::Counter(double(state.iterations()) * n, benchmark::Counter::kIsRate);
}

BENCHMARK(RenderRoad)->Arg(32)->Arg(512)->Arg(4096);
BENCHMARK(AutomationRoad)->Arg(32)->Arg(512)->Arg(4096);
BENCHMARK(RenderRoadConstant)->Arg(32)->Arg(512)->Arg(4096);
BENCHMARK(BareFilter)->Arg(32)->Arg(512)->Arg(4096);

} // namespace
