// The thread that renders never allocates, frees, locks, waits or calls the system while a render runs, whatever
// goes on beside it: automation, MIDI control changes mapped to parameters, the editor open or closed, a session read
// on another thread, bypass toggled, output values and curves published, at every block size.
#include "effects/chorus/plugin/tests/PluginViewFixture.h"
#include "testsupport/core/CRenderThreadGuard.h"

#include "framework/audio/CProcessInfo.h"
#include "framework/audio/IPluginGUIConnections.h"
#include "framework/datamodel/ResponseCurves.h"
#include "host/adapter/CEffectProcessRTAS.h"
#include "host/adapter/CRTASParamAdapter.h"
#include "host/adapter/CRTASProcessGroup.h"
#include "platform/hostsdk/FicPlugInGraph.h"
#include "testsupport/audio/CClockTestFilter.h"
#include "testsupport/datamodel/ModelTestSupport.h"
#include "platform/desktop/RunLoop.h"
#include "effects/chorus/plugin/tests/PluginMIDIHost.h"

#include <algorithm>
#include <atomic>
#include <memory>
#include <optional>
#include <thread>
#include <vector>

using MorvikExt::RTASPlugin::CRTASEffectProcess;
using TestSupport::CRenderThreadGuard;

namespace {

// What goes on beside the render.
struct SRoad
{
    const char* name;
    bool midi; // a control change mapped to a parameter before each block
    bool automation; // another thread moves controls
    bool editor; // the editor is open
    bool closeEditor; // and closed again while the render runs
    bool session; // another thread reads sessions (two presets' states in turn)
    bool bypass; // another thread toggles bypass
    float input; // every input sample (0: the silent input's road)
    // An instance whose filter publishes an output value and a curve (the chorus has neither), with a listener to
    // each, and the curve read on another thread as the editor's curve proxy reads it.
    enum EOutputs
    {
        kNoOutputs,
        kOutputsStored, // stored in its control
        kOutputsRecorded, // recorded as automation
    } outputs
        = kNoOutputs;
};

const SRoad kRoads[] = {
    {"steady blocks", false, false, false, false, false, false, 0.25f},
    {"automation", false, true, false, false, false, false, 0.25f},
    {"MIDI CCs mapped to parameters", true, false, false, false, false, false, 0.25f},
    {"editor open, MIDI CCs and automation", true, true, true, false, false, false, 0.25f},
    {"editor opened and closed, MIDI CCs", true, false, true, true, false, false, 0.25f},
    {"session read on another thread", false, false, false, false, true, false, 0.25f},
    {"editor open, session read on another thread", true, false, true, false, true, false, 0.25f},
    {"bypass toggled", true, false, false, false, false, true, 0.25f},
    {"editor open, bypass toggled", false, true, true, false, false, true, 0.25f},
    {"silent input, automation and bypass toggled", false, true, false, false, false, true, 0.0f},
    {"output values stored, curves read", true, true, false, false, false, false, 0.25f, SRoad::kOutputsStored},
    {"output values recorded, curves read", false, false, false, false, false, false, 0.25f, SRoad::kOutputsRecorded},
};

// Up to the longest block a host asks for.
const int kBlockSizes[] = {1, 32, 33, 512, 4096, kFicMaxFrameCount};
// Blocks rendered at each size: a change before each.
constexpr int kBlocks = 48;
// The control change the rows send: channel 1, controller 7, mapped to the first parameter after bypass.
constexpr uint8_t kController = 7;
constexpr int kMappedParam = 1;

// The host's render call of one instance at one block size, as the host's graph makes it: its record, its ports'
// buffers (every input sample input) and the call's context.
class CHostRenderCall
{
public:
    CHostRenderCall(CRTASEffectProcess& process, int frames, float input)
    {
        int16_t channels = 0;
        process.GetInputPortCount(&channels);
        m_buffers.assign(size_t(2 * channels), std::vector<float>(size_t(frames), input));
        for (auto& buffer : m_buffers)
            m_locations.push_back(buffer.data());
        m_data = {reinterpret_cast<uintptr_t>(static_cast<CProcess*>(&process)),
            reinterpret_cast<uintptr_t>(process.GetInputPortTable()),
            reinterpret_cast<uintptr_t>(process.GetOutputPortTable()), uintptr_t(channels), uintptr_t(channels), 0, 1};
        m_record = {0, 0, reinterpret_cast<uintptr_t>(m_data.data())};
        for (float*& location : m_locations)
            m_record.push_back(reinterpret_cast<uintptr_t>(&location));
        m_fallback.resize(size_t(frames));
        m_context.fallbackBuffer = m_fallback.data();
        m_context.frameCount = frames;
    }
    void Render() { CEffectProcessRTAS::RTASRenderCallback(m_record.data(), &m_context); }

private:
    std::vector<std::vector<float>> m_buffers;
    std::vector<float*> m_locations;
    std::vector<uintptr_t> m_data;
    std::vector<uintptr_t> m_record;
    std::vector<float> m_fallback;
    SPlugInProcessContext m_context{};
};

// Heard as the editor hears an output value: the curve published with it is in its factory by then (the value and
// the curve come from one update of the filter's outputs, and the idle hands on both or neither).
class CPairedPublication : public Morvik::Core::ICommand
{
public:
    CPairedPublication(MorvikExt::RTASPlugin::CRTASParamAdapter& output,
        Morvik::Audio::Plugin::IPluginGUIConnections::OutputCurves& curves)
        : m_output(output), m_curves(curves)
    {
        m_output.GetValueChangedEvents().AddListener(this);
    }
    ~CPairedPublication() override { m_output.GetValueChangedEvents().RemoveListener(this); }
    void Execute() override
    {
        std::unique_ptr<Morvik::Math::IFunction> curve(m_curves.GetAt(0).CreateFunction());
        apart += curve->Evaluate(0.0f) != m_output.GetValue();
    }
    // Values heard beside another publication's curve.
    int apart = 0;

private:
    MorvikExt::RTASPlugin::CRTASParamAdapter& m_output;
    Morvik::Audio::Plugin::IPluginGUIConnections::OutputCurves& m_curves;
};

// An instance of the clock test filter, made the way the host makes an instance.
CProcess* MakeRenderThreadClockInstance()
{
    AudioTestSupport::CClockTestFilter* filter = AudioTestSupport::CClockTestFilter::MakeInitialised();
    return new CRTASEffectProcess(filter, nullptr, 20.0, nullptr, &filter->GetProductInfo());
}

class RenderThread : public PluginViewTest, public ::testing::WithParamInterface<SRoad>
{
protected:
    // The plug-in's instance gives way to one of the clock test filter, in a group of its own.
    void UseClockInstance()
    {
        static const Morvik::Audio::DSP::CProcessInfo channels(1, 1);
        static const AudioTestSupport::CClockTestFilter filter;
        group.reset(MorvikExt::RTASPlugin::NewRTASProcessGroup(
            FicFourCC("tclk"), &MakeRenderThreadClockInstance, &filter.GetProductInfo(), &channels, 1, false));
        ASSERT_EQ(0, group->Initialize());
        ASSERT_EQ(0, group->SetSampleRate(44100));
        ASSERT_EQ(0, group->GetTypeAt(0)->LoadTypeTablesAndPrepare(&index));
        process = dynamic_cast<CRTASEffectProcess*>(group->GetTypeAt(0)->FindProcess(index));
        ASSERT_NE(nullptr, process);
    }
    // A state of the instance with the factory preset at position.
    std::vector<unsigned char> PresetState(int position)
    {
        process->GetCore().GetPresets().GetAt(position).Apply(Morvik::Core::CStopCheck::ReadWhole());
        return GetChunk(index, CRTASEffectProcess::kStateChunkID);
    }
};

} // namespace

TEST_P(RenderThread, NeverWaits)
{
    if (!CRenderThreadGuard::IsAvailable())
        GTEST_SKIP() << "a sanitizer replaces the functions the guard watches";
    const SRoad& road = GetParam();
    // The changes of the output and of the curve, heard as the editor's proxies of them would.
    std::optional<Morvik::SkinEngine::Testing::CEventCounter> outputChanges;
    std::optional<Morvik::SkinEngine::Testing::CEventCounter> curveChanges;
    std::optional<CPairedPublication> paired;
    Morvik::Audio::Plugin::IPluginGUIConnections::OutputCurves* curves = nullptr;
    if (road.outputs != SRoad::kNoOutputs) {
        ASSERT_NO_FATAL_FAILURE(UseClockInstance());
        outputChanges.emplace(process->GetOutputAdapters().Adapter(0).GetValueChangedEvents());
        curves = process->GetCore().GetGUIConnections().GetOutputCurves();
        ASSERT_NE(nullptr, curves);
        ASSERT_EQ(1, curves->GetCount());
        curveChanges.emplace(curves->GetAt(0).GetChangedEvents());
        paired.emplace(process->GetOutputAdapters().Adapter(0), *curves);
        auto& automation = process->GetCore().GetMIDIController().GetAutomationOutputSettings();
        ASSERT_EQ(1, automation.GetCount());
        automation.GetAt(0).Enable(road.outputs == SRoad::kOutputsRecorded);
        // And sent to MIDI out with each block that publishes it.
        auto& midiOut = process->GetCore().GetMIDIController().GetMIDIOutputSettings();
        ASSERT_EQ(1, midiOut.GetCount());
        midiOut.GetAt(0).Enable(true);
        midiOut.GetAt(0).SetChannel(1);
        midiOut.GetAt(0).SetNumber(kController);
    }
    SMIDIHost midi;
    ASSERT_NE(nullptr, midi.queue);
    auto& setting = process->GetCore().GetMIDIController().GetMIDIInputSettings().GetAt(kMappedParam);
    setting.Enable(true);
    setting.SetChannel(0);
    setting.SetNumber(kController);
    setting.SetCurve(Morvik::DataModel::Objects::eCurveLinear);
    const std::vector<std::vector<unsigned char>> sessions = {PresetState(2), PresetState(0)};
    if (road.editor) {
        Rect rect{};
        ASSERT_EQ(0, group->GetViewRect(0, index, &rect));
        ASSERT_EQ(0, group->SetViewPort(0, index, port));
        Platform::Desktop::RunLoop::Current()->AdvanceAndRun(200);
    }
    // Automation moves inputs only: a value the host writes into an output's control stands there until the
    // filter's next publication, which the last block may not bring.
    const int automated = std::min(6, process->GetInputAdapters().GetCount() - 2);
    ASSERT_LT(0, automated);
    for (const int frames : kBlockSizes) {
        SCOPED_TRACE(testing::Message() << road.name << ", blocks of " << frames);
        CHostRenderCall call(*process, frames, road.input);
        CRenderThreadGuard::Clear();
        std::atomic<bool> rendered(false);
        std::atomic<bool> hostDone(false);
        std::atomic<int> blocks(0);
        std::thread render([&] {
            for (int block = 0; block < kBlocks; ++block) {
                // The host queues the block's MIDI on its render thread, as plughost does.
                CRenderThreadGuard::WhileRendering([&] {
                    if (road.midi)
                        midi.Queue(0xB0, kController, uint8_t(block % 2 ? 127 : 0));
                    call.Render();
                });
                ++blocks;
                // Room for the other threads: a block of one frame takes less than a lock's hand-over.
                std::this_thread::yield();
            }
            rendered = true;
        });
        std::thread host([&] {
            for (int round = 0; !rendered; ++round) {
                if (road.automation)
                    group->SetControlValue(0, index, 3 + round % automated, round % 2 ? INT32_MAX : INT32_MIN);
                if (road.bypass)
                    group->SetControlValue(0, index, 1, round % 2 ? INT32_MAX : INT32_MIN);
                if (curves) {
                    // As the editor's curve proxy takes its copy.
                    std::unique_ptr<Morvik::Math::IFunction> copy(curves->GetAt(0).CreateFunction());
                    EXPECT_LE(0.0f, copy->Evaluate(0.0f));
                }
                if (road.session) {
                    std::vector<unsigned char> state = sessions[size_t(round % 2)];
                    group->SetChunk(
                        0, index, CRTASEffectProcess::kStateChunkID, reinterpret_cast<SFicPlugInChunk*>(state.data()));
                }
                std::this_thread::yield();
            }
            hostDone = true;
        });
        // The editor's thread turns its run loop meanwhile, as a host's main thread does; it idles the instance
        // as a host does, until the host's thread is done too (a session read with the editor open waits for it).
        bool closed = false;
        while (!rendered || !hostDone) {
            if (road.editor) {
                Platform::Desktop::RunLoop::Current()->AdvanceAndRun(10);
                if (road.closeEditor && !closed && blocks >= kBlocks / 2) {
                    EXPECT_EQ(0, group->SetViewPort(0, index, nullptr));
                    closed = true;
                }
            }
            EventRecord event{};
            group->DoIdleEvent(0, index, &event);
            std::this_thread::yield();
        }
        render.join();
        host.join();
        EXPECT_EQ(0, CRenderThreadGuard::GetCount()) << CRenderThreadGuard::Describe();
        if (road.closeEditor && closed) {
            ASSERT_EQ(0, group->SetViewPort(0, index, port));
        }
    }
    if (road.outputs != SRoad::kNoOutputs) {
        // The host hears of the last value published at the next idle, and so do the listeners.
        EventRecord event{};
        group->DoIdleEvent(0, index, &event);
        auto& output = process->GetOutputAdapters().Adapter(0);
        EXPECT_LT(0.0f, output.GetValue());
        int32_t hostValue = 0;
        group->GetControlValue(0, index, output.GetControlIndex(), &hostValue);
        EXPECT_EQ(output.GetHostValue(), hostValue);
        EXPECT_LT(0, outputChanges->count);
        // The curve published with it.
        std::unique_ptr<Morvik::Math::IFunction> curve(curves->GetAt(0).CreateFunction());
        EXPECT_FLOAT_EQ(output.GetValue(), curve->Evaluate(0.0f));
        EXPECT_LT(0, curveChanges->count);
        EXPECT_EQ(0, paired->apart) << "output values heard beside another publication's curve, of "
                                    << outputChanges->count;
    }
    if (road.midi && !road.session) {
        // The last change mapped the parameter to its top, and the host heard of it at the next idle.
        EventRecord event{};
        group->DoIdleEvent(0, index, &event);
        const auto& info = process->GetCore().GetInputParamInfos().GetAt(kMappedParam);
        EXPECT_EQ(info.GetMax(), process->GetInputAdapters().GetAt(kMappedParam).GetValue());
        int32_t hostValue = 0;
        group->GetControlValue(0, index, 1 + kMappedParam, &hostValue);
        EXPECT_EQ(INT32_MAX, hostValue) << "the host records the change";
    }
}

INSTANTIATE_TEST_SUITE_P(
    Roads, RenderThread, ::testing::ValuesIn(kRoads), [](const ::testing::TestParamInfo<SRoad>& info) {
        std::string name;
        for (const char* c = info.param.name; *c; ++c)
            if (std::isalnum(static_cast<unsigned char>(*c)))
                name += *c;
        return name;
    });
