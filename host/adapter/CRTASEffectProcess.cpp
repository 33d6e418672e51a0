#include "host/adapter/CRTASEffectProcess.h"

#include "platform/hostsdk/FicPlugIn.h"
#include "framework/audio/CAudioStreams.h"
#include "framework/audio/MIDICCMapping.h"
#include "framework/foundation/core/Precondition.h"
#include "framework/foundation/core/CAutoLock.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "host/adapter/CEffectMIDIOtherBufferedNode.h"
#include "host/adapter/CEffectMIDIRTASBufferedOutputNode.h"
#include "host/adapter/CRTASPluginControl.h"
#include "host/adapter/CRTASPluginView.h"
#include "host/library/CPluginControl_OnOff.h"

#include <cmath>
#include <cstring>
#include <memory>

namespace MorvikExt {
namespace RTASPlugin {

using Morvik::Audio::DSP::CAudioStream;
using Morvik::Audio::DSP::CAudioStreams;

namespace {

constexpr int32_t kHeaderSize = int32_t(sizeof(SFicPlugInChunk));
constexpr uint32_t kBypassID = FicFourCC("bypa");
constexpr int32_t kMIDIHostReference = 0x2000;
// Where the host's block context carries the two MIDI values passed on unread.
constexpr int kContextMIDIReference = 0;
constexpr int kContextMIDIFetch = 1;
constexpr double kSilence = 1e-10;

int CountOf(const Morvik::Containers::IConstCount& vector)
{
    return vector.GetCount();
}

} // namespace

CRTASEffectProcess::CRTASEffectProcess(Morvik::Audio::DSP::IFilter* filter,
    const Morvik::Audio::DSP::IFilter::Values* settings, double outputRefreshRate,
    Morvik::Audio::Plugin::IPluginGUI* editor, const Morvik::DataModel::Objects::IConstProductInfo* productInfo)
    : fCore((MORVIK_PRECONDITION(filter), filter), const_cast<Morvik::Audio::DSP::IFilter::Values*>(settings),
        outputRefreshRate, editor, productInfo)
    , fCurveFactories(filter->GetCurveInfos(), filter->GetCurvesValues(), &fCore.GetOutputLock())
    , fParamCount(CountOf(filter->GetParamInfos()))
    , fRamp(2, fParamCount)
    , fFinal(1, fParamCount)
    , fNone(0, fParamCount)
    , fLastValues(fParamCount)
    , fRampSent(true)
    , fProcessingStarted(false)
    , fLastSetCount(0)
    , fSilentSample(0.0f)
    , fSpareSample(0.0f)
    , fMIDINodesCreated(false)
    , fMIDIEvents()
    , fMIDIMessages()
    , fReportedSize(0)
    , fStateTextValid(false)
{
    RegisterChunk(kStateChunkID, "Zandor Plugin State", -152);
    const Morvik::Audio::DSP::IProcessInfo& info = filter->GetProcessInfo();
    if (CountOf(info.GetInputInfos()) > 0)
        fInputStreams = std::make_unique<CAudioStream[]>(size_t(CountOf(info.GetInputInfos())));
    if (CountOf(info.GetOutputInfos()) > 0)
        fOutputStreams = std::make_unique<CAudioStream[]>(size_t(CountOf(info.GetOutputInfos())));
    fInputAdapters.Build(this, &fCore.GetInputParamInfos(), 1);
    fOutputAdapters.Build(this, &fCore.GetOutputParamInfos(), CountOf(fCore.GetInputParamInfos()) + 1);
    fCore.ConnectGUI(&fInputAdapters, &fOutputAdapters, &fCurveFactories);
    if (fCore.GetEditor())
        fViewHelper = std::make_unique<CRTASPluginViewHelper>(fCore.GetEditor(), this);
}

CRTASEffectProcess::~CRTASEffectProcess()
{
    // Nodes the host may still reach (its MIDI system would not close) are left to it.
    if (fMIDINodesCreated && DisconnectMIDI() != 0) {
        fMIDIInput.release();
        fMIDIOutput.release();
    }
    fMIDIInput.reset();
    fMIDIOutput.reset();
    // The editor's window goes before the editor lets go of its core.
    fViewHelper.reset();
    fCore.DisconnectGUI();
}

void CRTASEffectProcess::CreateHostControls()
{
    AddControl(new CPluginControl_OnOff(kBypassID, "Bypass\nByp", 0, 1, nullptr, nullptr));
    SetMasterBypassControl(1);
    auto& inputs = fCore.GetInputParamInfos();
    const int n = CountOf(inputs);
    for (int i = 1; i < n; ++i)
        AddControl(new CRTASPluginControl(&inputs.GetAt(i), i + 1, false));
    const auto& outputs = fCore.GetOutputParamInfos();
    for (int j = 0; j < CountOf(outputs); ++j)
        AddControl(new CRTASPluginControl(&outputs.GetAt(j), n + 1 + j, true));
    if (ConnectMIDI() != 0)
        return;
    fMIDINodesCreated = true;
    const std::string name = fCore.GetProductInfo().GetName() ? fCore.GetProductInfo().GetName() : "";
    fMIDIInput = std::make_unique<CEffectMIDIOtherBufferedNode>(
        &GetMIDIManager(), kMIDIHostReference, 0, name.c_str(), fMIDIEvents);
    if (fMIDIInput->Open(0xffff, 1) != 0)
        fMIDIInput.reset();
    if (fOutputAdapters.GetCount() > 0) {
        fMIDIOutput
            = std::make_unique<CEffectMIDIRTASBufferedOutputNode>(&GetMIDIManager(), (name + " Out").c_str(), 0x2000);
        if (fMIDIOutput->Open(0xffff) != 0)
            fMIDIOutput.reset();
    }
}

void CRTASEffectProcess::Initialize()
{
    CEffectProcessRTAS::Initialize();
    auto& inputs = fCore.GetInputParamInfos();
    for (int i = 0; i < fInputAdapters.GetCount(); ++i)
        fInputAdapters.Adapter(i).SetValue(inputs.GetAt(i).GetDefault());
    const auto& outputs = fCore.GetOutputParamInfos();
    for (int j = 0; j < fOutputAdapters.GetCount(); ++j)
        fOutputAdapters.Adapter(j).SetValue(outputs.GetAt(j).GetDefault());
    // The plug-in model's links set parameters when it loaded, before the defaults above: again.
    fCore.GetPluginModel().ResetState();
    fCore.SetSampleRate(double(GetSampleRate()), true);
    for (int i = 0; i < fParamCount; ++i)
        fLastValues.SetAt(i, fInputAdapters.Adapter(i + 1).GetValue());
}

int32_t CRTASEffectProcess::SetSampleRate(int32_t rate)
{
    const int32_t previous = GetSampleRate();
    const int32_t result = CProcess::SetSampleRate(rate);
    if (rate != previous && rate > 0)
        fCore.SetSampleRate(double(rate), false);
    return result;
}

int32_t CRTASEffectProcess::SetControlValueInternal(int32_t control, int32_t value)
{
    const int n = fInputAdapters.GetCount();
    const int m = fOutputAdapters.GetCount();
    if (control == 1)
        fBypassed = value > 0;
    if (control >= 1 && control <= n)
        fInputAdapters.Adapter(control - 1).OnHostValueChanged(value);
    else if (control > n && control <= n + m)
        fOutputAdapters.Adapter(control - n - 1).OnHostValueChanged(value);
    return CProcess::SetControlValueInternal(control, value);
}

CPlugInView* CRTASEffectProcess::CreateView()
{
    return new CRTASPluginView(fCore.GetEditor());
}

int32_t CRTASEffectProcess::GetViewRect(Rect* rect)
{
    if (fViewHelper && rect) {
        fViewHelper->GetViewRect(rect);
        return 0;
    }
    return CProcess::GetViewRect(rect);
}

int32_t CRTASEffectProcess::SetViewPort(OpaqueGrafPtr* port)
{
    const int32_t result = CProcess::SetViewPort(port);
    if (fViewHelper)
        fViewHelper->SetHostWindow(port);
    return result;
}

int32_t CRTASEffectProcess::GetLatency(int32_t* samples)
{
    const Morvik::Audio::DSP::IFilter* filter = fCore.GetFilter();
    if (samples)
        *samples = filter ? filter->GetLatency() : 0;
    return 0;
}

bool CRTASEffectProcess::ProduceStateText(std::string& text)
{
    Morvik::Serialization::CXmlDataObject document("Preset", Morvik::Serialization::CXmlBaseDataObject::kElementLayout);
    if (!fCore.Serialize(document))
        return false;
    char* printed = nullptr;
    if (!document.SaveToString(printed) || !printed)
        return false;
    text = printed;
    delete[] printed;
    return true;
}

int32_t CRTASEffectProcess::GetChunkSize(uint32_t chunkID, int32_t* size)
{
    if (chunkID != kStateChunkID)
        return CEffectProcessMIDI::GetChunkSize(chunkID, size);
    fStateTextValid = ProduceStateText(fStateText);
    fReportedSize = fStateTextValid ? int32_t(fStateText.size()) + kHeaderSize + 1 : 0;
    if (size)
        *size = fReportedSize;
    return 0;
}

int32_t CRTASEffectProcess::GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != kStateChunkID)
        return CEffectProcessMIDI::GetChunk(chunkID, chunk);
    if (!chunk)
        return 0;
    // The host's buffer holds the size it was told: write the text measured for it. A text
    // produced afresh (no size request before) is written only when it fits that size.
    std::string text;
    if (fStateTextValid) {
        text.swap(fStateText);
        fStateTextValid = false;
    } else if (!ProduceStateText(text)) {
        return 0;
    }
    const int32_t size = int32_t(text.size()) + kHeaderSize + 1;
    if (size > fReportedSize) {
        chunk->fSize = kHeaderSize;
        return 0;
    }
    chunk->fSize = size;
    std::memcpy(FicChunkData(chunk), text.c_str(), text.size() + 1);
    return 0;
}

int32_t CRTASEffectProcess::SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID == kStateChunkID && chunk && chunk->fSize > kHeaderSize) {
        Morvik::Serialization::CXmlDataObject document(
            "Preset", Morvik::Serialization::CXmlBaseDataObject::kElementLayout);
        if (document.LoadFromString(reinterpret_cast<const char*>(FicChunkData(chunk)), chunk->fSize - kHeaderSize))
            fCore.DeSerialize(document);
    }
    return CEffectProcessMIDI::SetChunk(chunkID, chunk);
}

int32_t CRTASEffectProcess::CompareChunk(SFicPlugInChunk* chunk, uint8_t* equal)
{
    CEffectProcess::CompareChunk(chunk, equal);
    if (!equal || !*equal || !chunk || chunk->fChunkID != kStateChunkID)
        return 0;
    *equal = 0;
    if (chunk->fSize <= kHeaderSize)
        return 0;
    std::string current;
    if (!ProduceStateText(current))
        return 0;
    const char* stored = reinterpret_cast<const char*>(FicChunkData(chunk));
    const int32_t length = chunk->fSize - kHeaderSize;
    if (stored[length - 1] == 0)
        *equal = std::strcmp(current.c_str(), stored) == 0;
    return 0;
}

void CRTASEffectProcess::ProcessMIDIInput(int32_t frames)
{
    if (!fMIDIInput || !fBlockContext)
        return;
    const int32_t reference = int32_t(fBlockContext->hostWords2[kContextMIDIReference]);
    if (fMIDIInput->GetHostReference() != reference)
        fMIDIInput->SetHostReference(reference);
    if (fMIDIInput->FetchEvents(int32_t(fBlockContext->hostWords2[kContextMIDIFetch]), frames) != 0)
        return;
    int32_t count = fMIDIInput->GetWaitingCount();
    if (count <= 0)
        return;
    if (count > kMIDIEventCapacity)
        count = kMIDIEventCapacity;
    for (int32_t i = 0; i < count; ++i)
        std::memcpy(fMIDIMessages[i], fMIDIEvents[i] + 8, 3);
    Morvik::Audio::Plugin::CMIDIController& midi = fCore.GetMIDIController();
    Morvik::Audio::Plugin::ApplyMIDIControlChanges(
        midi.GetMIDIInputSettings(), fMIDIMessages, count, fInputAdapters, midi.GetLastMessage());
}

void CRTASEffectProcess::Render(float** inputs, float** outputs, int32_t frames)
{
    Morvik::Audio::DSP::IFilter* filter = fCore.GetFilter();
    if (!filter)
        return;
    const int32_t n = frames > 0 ? frames : 0;
    ProcessMIDIInput(n);
    const Morvik::Audio::DSP::IParamsVariations* variations = PrepareParameterSets(n);
    fLastSetCount = variations->GetCount();

    Morvik::Audio::DSP::CFilterBypassManager& bypass = fCore.GetBypassManager();
    bypass.SetBypass(fBypassed);
    const Morvik::Audio::DSP::IProcessInfo& info = filter->GetProcessInfo();
    const int I = CountOf(info.GetInputInfos());
    const int O = CountOf(info.GetOutputInfos());
    BindStreams(inputs, outputs, n, I, O);
    CAudioStreams inputStreams(I, fInputStreams.get(), false);
    CAudioStreams outputStreams(O, fOutputStreams.get(), false);
    if (I > 0 && IsSilent(inputs, n, I))
        bypass.ProcessNoInput(*filter, outputStreams, n, variations);
    else
        bypass.Process(*filter, inputStreams, outputStreams, n, variations);
    fCore.AdvanceSamplePosition(n);
    if (O == 0)
        PassInputsThrough(inputs, outputs, n);

    Morvik::Audio::DSP::IOutputDataSync& sync = fCore.GetOutputDataSync();
    if (sync.IsDue()) {
        sync.Reset();
        SendOutputData();
    }
}

const Morvik::Audio::DSP::IParamsVariations* CRTASEffectProcess::PrepareParameterSets(int32_t n)
{
    // Values in place before the first frame (a restored session) apply from
    // that frame: nothing ramps in from the defaults.
    if (!fProcessingStarted && n != 0) {
        for (int i = 0; i < fParamCount; ++i)
            fLastValues.SetAt(i, fInputAdapters.Adapter(i + 1).GetValue());
        fRampSent = true;
        fProcessingStarted = true;
    }
    // Changed parameters ramp from their last value over the block.
    Morvik::Audio::DSP::CDynamicParamsValues& start = fRamp.GetSet(0);
    Morvik::Audio::DSP::CDynamicParamsValues& step = fRamp.GetSet(1);
    bool ramping = false;
    for (int i = 0; i < fParamCount; ++i) {
        const float now = fInputAdapters.Adapter(i + 1).GetValue();
        const float old = fLastValues.GetAt(i);
        start.SetAt(i, now);
        step.SetAt(i, 0.0f);
        if (now != old && !std::isnan(now) && !std::isnan(old) && n != 0) {
            start.SetAt(i, old);
            fLastValues.SetAt(i, now);
            step.SetAt(i, float(double(now - old) / double(n)));
            ramping = ramping || step.GetAt(i) != 0.0f;
        }
    }
    if (ramping) {
        fRampSent = true;
        return &fRamp;
    }
    // The block after a ramp hands over the final values once, so the filter ends exactly on them.
    const bool sendFinal = fRampSent;
    fRampSent = false;
    if (!sendFinal)
        return &fNone;
    Morvik::Audio::DSP::CDynamicParamsValues& final = fFinal.GetSet(0);
    for (int i = 0; i < fParamCount; ++i)
        final.SetAt(i, start.GetAt(i));
    return &fFinal;
}

void CRTASEffectProcess::BindStreams(float** inputs, float** outputs, int32_t n, int filterInputs, int filterOutputs)
{
    // Ports the host left without a buffer read silence and write into a spare sample.
    const int connectedInputs = fInputCount < filterInputs ? fInputCount : filterInputs;
    for (int k = 0; k < filterInputs; ++k) {
        if (k < connectedInputs && inputs && inputs[k])
            fInputStreams[k].Set(inputs[k], n, 1, 0, false);
        else
            fInputStreams[k].Set(&fSilentSample, n, 0, 0, false);
    }
    for (int k = 0; k < filterOutputs; ++k) {
        if (k < fOutputCount && outputs && outputs[k])
            fOutputStreams[k].Set(outputs[k], n, 1, 0, false);
        else
            fOutputStreams[k].Set(&fSpareSample, n, 0, 0, false);
    }
}

bool CRTASEffectProcess::IsSilent(float** inputs, int32_t n, int filterInputs) const
{
    const int connectedInputs = fInputCount < filterInputs ? fInputCount : filterInputs;
    for (int k = 0; k < connectedInputs; ++k) {
        if (!inputs || !inputs[k])
            continue;
        for (int32_t s = 0; s < n; ++s)
            if (std::fabs(double(inputs[k][s])) > kSilence)
                return false;
    }
    return true;
}

void CRTASEffectProcess::PassInputsThrough(float** inputs, float** outputs, int32_t n)
{
    // A filter without outputs: each host output carries its input, or silence.
    for (int k = 0; k < fOutputCount; ++k) {
        if (!outputs || !outputs[k])
            continue;
        if (k < fInputCount && inputs && inputs[k])
            std::memmove(outputs[k], inputs[k], sizeof(float) * size_t(n));
        else
            std::memset(outputs[k], 0, sizeof(float) * size_t(n));
    }
}

void CRTASEffectProcess::SendOutputData()
{
    Morvik::Audio::DSP::IFilter* filter = fCore.GetFilter();
    filter->UpdateOutputs();
    Morvik::Audio::Plugin::CMIDIController& midi = fCore.GetMIDIController();
    const auto& values = filter->GetOutputParamsValues();
    const int m = CountOf(filter->GetOutputParamInfos());
    for (int j = 0; j < m && j < fOutputAdapters.GetCount(); ++j) {
        const float v = values.GetAt(j);
        if (j < midi.GetAutomationOutputSettings().GetCount()
            && midi.GetAutomationOutputSettings().GetAt(j).IsEnabled())
            fOutputAdapters.Adapter(j).SetValue(v);
        else
            fOutputAdapters.Adapter(j).SetOutputValue(v);
        if (fMIDIOutput && j < midi.GetMIDIOutputSettings().GetCount()
            && midi.GetMIDIOutputSettings().GetAt(j).IsEnabled()) {
            uint8_t bytes[3];
            if (Morvik::Audio::Plugin::MIDIOutputMessage(midi.GetMIDIOutputSettings().GetAt(j), v, bytes)) {
                unsigned char event[16] = {};
                event[4] = 3;
                std::memcpy(event + 8, bytes, 3);
                fMIDIOutput->PostEvent(event);
            }
        }
    }
    const int curves = CountOf(filter->GetCurveInfos());
    if (curves == 0)
        return;
    Morvik::Core::CAutoLock lock(&fCore.GetOutputLock());
    auto& dirty = filter->GetDirtyFlags();
    for (int c = 0; c < curves; ++c)
        if (dirty.GetAt(c).IsDirty())
            fCurveFactories.GetFactory(c).SetFunction(filter->GetCurvesValues().GetAt(c));
    for (int c = 0; c < curves; ++c) {
        if (dirty.GetAt(c).IsDirty()) {
            dirty.GetAt(c).ClearDirty();
            fCurveFactories.GetFactory(c).NotifyChanged();
        }
    }
}

} // namespace RTASPlugin
} // namespace MorvikExt
