#include "host/adapter/CRTASEffectProcess.h"

#include "platform/hostsdk/FicPlugIn.h"
#include "platform/hostsdk/FicPlugInGraph.h"
#include "framework/audio/CAudioStreams.h"
#include "framework/audio/CPresetLoadBudget.h"
#include "framework/audio/MIDICCMapping.h"
#include "framework/foundation/core/Precondition.h"
#include "framework/foundation/core/CAutoLock.h"
#include "framework/foundation/core/CLimitNotice.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/core/CStopPhase.h"
#include "framework/foundation/serialization/CStopAskingReadStream.h"
#include "framework/foundation/serialization/CXmlDataObject.h"
#include "framework/foundation/serialization/CXmlTextWriter.h"
#include "host/adapter/CEffectMIDIOtherBufferedNode.h"
#include "host/adapter/CEffectMIDIRTASBufferedOutputNode.h"
#include "host/adapter/CRTASPluginControl.h"
#include "host/adapter/CRTASPluginView.h"
#include "host/adapter/HostStopCheck.h"
#include "host/library/CPluginControl_OnOff.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <memory>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace MorvikExt {
namespace RTASPlugin {

using Morvik::Audio::DSP::CAudioStream;
using Morvik::Audio::DSP::CAudioStreams;

namespace {

constexpr uint32_t kBypassID = FicFourCC("bypa");
constexpr int32_t kMIDIHostReference = 0x2000;
// Where the host's block context carries the two MIDI values passed on unread.
constexpr int kContextMIDIReference = 0;
constexpr int kContextMIDIFetch = 1;
constexpr double kSilence = 1e-10;
// How a refusal of the host's session names it.
constexpr char kHostSession[] = "The host's session";

int CountOf(const Morvik::Containers::IConstCount& vector)
{
    return vector.GetCount();
}

// Parameter i, whose value start[i] differs from last[i], ramps from last[i] to it over n frames;
// true when it moves. A value that is not a number, or a block without frames, does not ramp.
inline bool RampFrom(int i, float* start, float* step, float* last, int32_t n)
{
    const float now = start[i];
    const float old = last[i];
    if (std::isnan(now) || std::isnan(old) || n == 0)
        return false;
    start[i] = old;
    last[i] = now;
    step[i] = float(double(now - old) / double(n));
    return step[i] != 0.0f;
}

} // namespace

CRTASEffectProcess::CRTASEffectProcess(Morvik::Audio::DSP::IFilter* filter,
    const Morvik::Audio::DSP::IFilter::Values* settings, double outputRefreshRate,
    Morvik::Audio::Plugin::IPluginGUI* editor, const Morvik::DataModel::Objects::IConstProductInfo* productInfo)
    : m_core((MORVIK_PRECONDITION(filter), filter), const_cast<Morvik::Audio::DSP::IFilter::Values*>(settings),
        outputRefreshRate, editor, productInfo, HostStopCheck())
    , m_markedInputs(m_inputAdapters)
    , m_markedOutputs(m_outputAdapters, m_core.GetMIDIController().GetAutomationOutputSettings())
    , m_curveFactories(filter->GetCurveInfos(), filter->GetCurvesValues(), &m_core.GetOutputLock())
    , m_markedCurves(*filter, m_curveFactories, m_core.GetOutputLock())
    , m_outputDataOwed(false)
    , m_paramCount(CountOf(filter->GetParamInfos()))
    , m_paramValues(nullptr)
    , m_paramValueCount(0)
    , m_filterInputs(CountOf(filter->GetProcessInfo().GetInputInfos()))
    , m_filterOutputs(CountOf(filter->GetProcessInfo().GetOutputInfos()))
    , m_inputStreams(m_filterInputs > 0 ? std::make_unique<CAudioStream[]>(size_t(m_filterInputs)) : nullptr)
    , m_outputStreams(m_filterOutputs > 0 ? std::make_unique<CAudioStream[]>(size_t(m_filterOutputs)) : nullptr)
    , m_inputSet(m_filterInputs, m_inputStreams.get(), false)
    , m_outputSet(m_filterOutputs, m_outputStreams.get(), false)
    , m_ramp(2, m_paramCount)
    , m_final(1, m_paramCount)
    , m_none(0, m_paramCount)
    , m_rampStart(m_ramp.GetSet(0).GetData())
    , m_rampStep(m_ramp.GetSet(1).GetData())
    , m_setValues{m_rampStart, m_rampStep}
    , m_portForEveryChannel(false)
    , m_lastValues(size_t(m_paramCount))
    , m_rampSent(true)
    , m_processingStarted(false)
    , m_changesSeen(0)
    , m_lastSetCount(0)
    , m_silentSample(0.0f)
    , m_spareSample(0.0f)
    , m_midiNodesCreated(false)
    , m_midiEvents()
    , m_midiMessages()
    , m_reportedSize(0)
    , m_chunkDataValid(false)
{
    RegisterChunk(kStateChunkID, "Zandor Plugin State", -152);
    m_inputAdapters.Build(this, &m_core.GetInputParamInfos(), 1);
    // Bypass, the first adapter, is no filter parameter.
    m_paramValueCount = std::max(0, std::min(m_paramCount, m_inputAdapters.GetCount() - 1));
    m_paramValues = m_paramValueCount > 0 ? m_inputAdapters.GetValues() + 1 : nullptr;
    m_outputAdapters.Build(this, &m_core.GetOutputParamInfos(), CountOf(m_core.GetInputParamInfos()) + 1);
    m_core.ConnectGUI(&m_inputAdapters, &m_outputAdapters, &m_curveFactories, HostStopCheck());
    if (m_core.GetEditor())
        m_viewHelper = std::make_unique<CRTASPluginViewHelper>(m_core.GetEditor(), this);
}

CRTASEffectProcess::~CRTASEffectProcess()
{
    // Nodes the host may still reach (its MIDI system would not close) are left to it.
    if (m_midiNodesCreated && DisconnectMIDI() != 0) {
        m_midiInput.release();
        m_midiOutput.release();
    }
    m_midiInput.reset();
    m_midiOutput.reset();
    // The editor's window goes before the editor lets go of its core.
    m_viewHelper.reset();
    m_core.DisconnectGUI();
}

void CRTASEffectProcess::CreateHostControls()
{
    AddControl(new CPluginControl_OnOff(kBypassID, "Bypass\nByp", 0, 1, nullptr, nullptr));
    SetMasterBypassControl(1);
    auto& inputs = m_core.GetInputParamInfos();
    const int n = CountOf(inputs);
    for (int i = 1; i < n; ++i)
        AddControl(new CRTASPluginControl(&inputs.GetAt(i), i + 1, false));
    const auto& outputs = m_core.GetOutputParamInfos();
    for (int j = 0; j < CountOf(outputs); ++j)
        AddControl(new CRTASPluginControl(&outputs.GetAt(j), n + 1 + j, true));
    if (ConnectMIDI() != 0)
        return;
    m_midiNodesCreated = true;
    const std::string name = m_core.GetProductInfo().GetName() ? m_core.GetProductInfo().GetName() : "";
    m_midiInput = std::make_unique<CEffectMIDIOtherBufferedNode>(
        &GetMIDIManager(), kMIDIHostReference, 0, name.c_str(), m_midiEvents);
    if (m_midiInput->Open(0xffff, 1) != 0)
        m_midiInput.reset();
    if (m_outputAdapters.GetCount() > 0) {
        m_midiOutput
            = std::make_unique<CEffectMIDIRTASBufferedOutputNode>(&GetMIDIManager(), (name + " Out").c_str(), 0x2000);
        if (m_midiOutput->Open(0xffff) != 0)
            m_midiOutput.reset();
    }
}

void CRTASEffectProcess::Initialize()
{
    CEffectProcessRTAS::Initialize();
    m_portForEveryChannel = m_inputCount >= m_filterInputs && m_outputCount >= m_filterOutputs;
    auto& inputs = m_core.GetInputParamInfos();
    for (int i = 0; i < m_inputAdapters.GetCount(); ++i)
        m_inputAdapters.Adapter(i).SetValue(inputs.GetAt(i).GetDefault());
    const auto& outputs = m_core.GetOutputParamInfos();
    for (int j = 0; j < m_outputAdapters.GetCount(); ++j)
        m_outputAdapters.Adapter(j).SetValue(outputs.GetAt(j).GetDefault());
    // The plug-in model's links set parameters when it loaded, before the defaults above: again.
    m_core.GetPluginModel().ResetState();
    m_core.SetSampleRate(double(GetSampleRate()), true);
    // The bypass's side streams hold the longest block a host asks for from the start: a block that fades or is
    // bypassed allocates nothing on the render thread.
    m_core.GetBypassManager().Prepare(*m_core.GetFilter(), kFicMaxFrameCount);
    for (int i = 0; i < m_paramCount; ++i)
        m_lastValues[size_t(i)] = m_inputAdapters.Adapter(i + 1).GetValue();
}

int32_t CRTASEffectProcess::SetSampleRate(int32_t rate)
{
    const int32_t previous = GetSampleRate();
    const int32_t result = CProcess::SetSampleRate(rate);
    if (rate != previous && rate > 0)
        m_core.SetSampleRate(double(rate), false);
    return result;
}

int32_t CRTASEffectProcess::SetControlValueInternal(int32_t control, int32_t value)
{
    const int n = m_inputAdapters.GetCount();
    const int m = m_outputAdapters.GetCount();
    if (control == 1)
        m_bypassed.store(CPluginControl_OnOff::IsOn(value), std::memory_order_relaxed);
    if (control >= 1 && control <= n)
        m_inputAdapters.Adapter(control - 1).OnHostValueChanged(value);
    else if (control > n && control <= n + m)
        m_outputAdapters.Adapter(control - n - 1).OnHostValueChanged(value);
    return CProcess::SetControlValueInternal(control, value);
}

CPlugInView* CRTASEffectProcess::CreateView()
{
    return new CRTASPluginView(m_core.GetEditor());
}

int32_t CRTASEffectProcess::GetViewRect(Rect* rect)
{
    if (m_viewHelper && rect) {
        m_viewHelper->GetViewRect(rect);
        return 0;
    }
    return CProcess::GetViewRect(rect);
}

int32_t CRTASEffectProcess::SetViewPort(OpaqueGrafPtr* port)
{
    const int32_t result = CProcess::SetViewPort(port);
    if (m_viewHelper)
        m_viewHelper->SetHostWindow(port);
    return result;
}

int32_t CRTASEffectProcess::GetLatency(int32_t* samples)
{
    // The core was made with this process's filter and keeps it.
    const Morvik::Audio::DSP::IFilter* filter = m_core.GetFilter();
    MORVIK_PRECONDITION(filter);
    if (samples)
        *samples = filter->GetLatency();
    return 0;
}

bool CRTASEffectProcess::ProduceStateText(std::string& text)
{
    // Written straight as text: a large session's state in a tree of nodes took a second of a shared core.
    Morvik::Serialization::CXmlTextWriter writer("Preset");
    if (!m_core.Serialize(writer))
        return false;
    if (!writer.HasRepeatedName()) {
        text = writer.TakeText();
        return true;
    }
    // A value written again moves to the end of its element in the tree: the tree writes it as before.
    Morvik::Serialization::CXmlDataObject document("Preset", Morvik::Serialization::CXmlBaseDataObject::kElementLayout);
    if (!m_core.Serialize(document))
        return false;
    char* printed = nullptr;
    const bool saved = document.SaveToString(printed);
    const std::unique_ptr<char[]> owned(printed); // the document hands over its new[] text
    if (!saved || !owned)
        return false;
    text = owned.get();
    return true;
}

bool CRTASEffectProcess::ProduceChunkData(std::string& data)
{
    if (!ProduceStateText(data))
        return false;
    if (const std::string* kept = m_keptChunk.Answer(data))
        data = *kept;
    else
        data.push_back('\0');
    return true;
}

int32_t CRTASEffectProcess::GetChunkSize(uint32_t chunkID, int32_t* size)
{
    if (chunkID != kStateChunkID)
        return CEffectProcessMIDI::GetChunkSize(chunkID, size);
    m_chunkDataValid = ProduceChunkData(m_chunkData);
    m_reportedSize = m_chunkDataValid ? int32_t(m_chunkData.size()) + kFicChunkHeaderSize : 0;
    if (size)
        *size = m_reportedSize;
    return 0;
}

int32_t CRTASEffectProcess::GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != kStateChunkID)
        return CEffectProcessMIDI::GetChunk(chunkID, chunk);
    if (!chunk)
        return 0;
    // The host's buffer holds the size it was told: write the data measured for it. Data produced afresh (no size
    // request before) is written only when it fits that size.
    std::string data;
    if (m_chunkDataValid) {
        data.swap(m_chunkData);
        m_chunkDataValid = false;
    } else if (!ProduceChunkData(data)) {
        return 0;
    }
    const int32_t size = int32_t(data.size()) + kFicChunkHeaderSize;
    if (size > m_reportedSize) {
        chunk->fSize = kFicChunkHeaderSize;
        return 0;
    }
    chunk->fSize = size;
    std::memcpy(FicChunkData(chunk), data.data(), data.size());
    return 0;
}

int32_t CRTASEffectProcess::SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    // A chunk larger than the document reader takes is refused before any of it is looked at. Its reading ends
    // early when the host's session is ending: nothing of it is taken then, and the chunk stands for the state
    // until the state changes, so a host that saves its session on the way out saves the one it handed over.
    if (chunkID == kStateChunkID && chunk && chunk->fSize > kFicChunkHeaderSize
        && chunk->fSize - kFicChunkHeaderSize <= Morvik::Limits::kXmlDocumentBytes) {
        m_keptChunk.Forget();
        m_cutDocument.reset();
        const char* data = reinterpret_cast<const char*>(FicChunkData(chunk));
        const int32_t length = chunk->fSize - kFicChunkHeaderSize;
        const Morvik::Core::CStopCheck stop = HostStopCheck();
        const Morvik::Core::CStopPhase phase(stop, Morvik::Core::EStopPhase::kSession);
        auto document = std::make_unique<Morvik::Serialization::CXmlDataObject>(
            "Preset", Morvik::Serialization::CXmlBaseDataObject::kElementLayout);
        // Its parse is priced first, as a preset file's is: one past the load's budget is refused after the check.
        Morvik::Audio::Plugin::CPresetLoadBudget budget;
        const bool loaded = document->LoadFromString(
            data, length, stop, [&budget](size_t bytes, const Morvik::Serialization::SXmlDocumentCounts& counts) {
                if (budget.ChargeDocument(bytes, counts))
                    return true;
                Morvik::Core::CLimitNotice::Tell(budget.DocumentPastBudgetText(kHostSession)
                        + " Nothing of it is read: the plug-in keeps its state.",
                    nullptr);
                return false;
            });
        bool cut = !loaded && stop.IsAsked();
        if (loaded) {
            // A stop while the values are applied leaves only part of them: the chunk stands for the state then too.
            const Morvik::Core::CStopPhase applying(stop, Morvik::Core::EStopPhase::kValues);
            const Morvik::Serialization::CStopAskingReadStream values(*document, stop);
            m_core.DeSerialize(values);
            cut = values.Cut();
        }
        std::string held;
        if (cut && ProduceStateText(held))
            m_keptChunk.Keep(data, size_t(length), std::move(held));
        if (cut)
            m_cutDocument = std::move(document);
    }
    return CEffectProcessMIDI::SetChunk(chunkID, chunk);
}

int32_t CRTASEffectProcess::CompareChunk(SFicPlugInChunk* chunk, uint8_t* equal)
{
    CEffectProcess::CompareChunk(chunk, equal);
    if (!equal || !*equal || !chunk || chunk->fChunkID != kStateChunkID)
        return 0;
    *equal = 0;
    if (chunk->fSize <= kFicChunkHeaderSize)
        return 0;
    std::string current;
    if (!ProduceChunkData(current))
        return 0;
    const size_t length = size_t(chunk->fSize - kFicChunkHeaderSize);
    *equal = length == current.size() && std::memcmp(FicChunkData(chunk), current.data(), length) == 0;
    return 0;
}

void CRTASEffectProcess::ProcessMIDIInput(int32_t frames)
{
    if (!m_midiInput || !m_blockContext)
        return;
    const int32_t reference = int32_t(m_blockContext->hostWords2[kContextMIDIReference]);
    if (m_midiInput->GetHostReference() != reference)
        m_midiInput->SetHostReference(reference);
    if (m_midiInput->FetchEvents(int32_t(m_blockContext->hostWords2[kContextMIDIFetch]), frames) != 0)
        return;
    int32_t count = m_midiInput->GetWaitingCount();
    if (count <= 0)
        return;
    if (count > kMIDIEventCapacity)
        count = kMIDIEventCapacity;
    for (int32_t i = 0; i < count; ++i)
        std::memcpy(m_midiMessages[i], m_midiEvents[i] + 8, 3);
    Morvik::Audio::Plugin::CMIDIController& midi = m_core.GetMIDIController();
    Morvik::Audio::Plugin::ApplyMIDIControlChanges(
        midi.GetMIDIInputSettings(), m_midiMessages, count, m_markedInputs, midi.GetLastMessage());
}

void CRTASEffectProcess::DoIdle()
{
    m_markedInputs.Publish();
    // The output values with the curves of the same publication.
    m_markedCurves.Publish([this] { m_markedOutputs.Publish(); });
    CEffectProcessMIDI::DoIdle();
}

void CRTASEffectProcess::Render(float** inputs, float** outputs, int32_t frames)
{
    Morvik::Audio::DSP::IFilter* filter = m_core.GetFilter();
    MORVIK_PRECONDITION(filter);
    const int32_t n = frames > 0 ? frames : 0;
    // Asked first here: hosts without MIDI give no block context, and every block pays for the call.
    if (m_midiInput && m_blockContext)
        ProcessMIDIInput(n);
    const Morvik::Audio::DSP::IParamsVariations* variations = PrepareParameterSets(n);

    Morvik::Audio::DSP::CFilterBypassManager& bypass = m_core.GetBypassManager();
    bypass.SetBypass(m_bypassed.load(std::memory_order_relaxed));
    const int I = m_filterInputs;
    const int O = m_filterOutputs;
    if (I > 0 && IsSilent(inputs, n, I)) {
        BindStreams(inputs, outputs, n, I, O);
        bypass.ProcessNoInput(*filter, m_outputSet, n, variations);
    } else if (!HasEveryBuffer(inputs, outputs)
        || !bypass.ProcessBuffers(*filter, inputs, outputs, n, m_setValues, m_lastSetCount, m_paramCount)) {
        // Missing buffers, a fade or bypass, or a filter that takes streams only.
        BindStreams(inputs, outputs, n, I, O);
        bypass.Process(*filter, m_inputSet, m_outputSet, n, variations);
    }
    if (O == 0)
        PassInputsThrough(inputs, outputs, n);
    if (m_core.TakeOutputDataDue(n) || m_outputDataOwed)
        m_outputDataOwed = !MarkOutputData();
}

const Morvik::Audio::DSP::IParamsVariations* CRTASEffectProcess::PrepareParameterSets(int32_t n)
{
    // No value stored since the last comparison and no ramp to end: the sets would come out as they
    // are (comparing every value cost 3.6 instructions a frame at 32-frame blocks).
    const uint32_t changes = m_inputAdapters.GetChangeCount();
    if (m_processingStarted && !m_rampSent && changes == m_changesSeen) {
        m_lastSetCount = 0;
        return &m_none;
    }
    if (n != 0)
        m_changesSeen = changes;
    float* last = m_lastValues.data();
    // Values in place before the first frame (a restored session) apply from
    // that frame: nothing ramps in from the defaults.
    const std::atomic<float>* values = m_paramValues;
    const int count = m_paramValueCount;
    if (!m_processingStarted && n != 0) {
        for (int i = 0; i < count; ++i)
            last[i] = values[i].load(std::memory_order_relaxed);
        m_rampSent = true;
        m_processingStarted = true;
    }
    // Changed parameters ramp from their last value over the block.
    float* start = m_rampStart;
    float* step = m_rampStep;
    bool ramping = false;
    int i = 0;
#if defined(__SSE2__)
    // Four at a time, each array written whole: the filter reads the sets four wide at once, and a
    // wide load of lanes just written one by one waits for the stores to drain.
    const __m128d frames = _mm_set1_pd(double(n));
    for (; i + 4 <= count; i += 4) {
        const __m128 now
            = _mm_setr_ps(values[i].load(std::memory_order_relaxed), values[i + 1].load(std::memory_order_relaxed),
                values[i + 2].load(std::memory_order_relaxed), values[i + 3].load(std::memory_order_relaxed));
        const __m128 old = _mm_loadu_ps(last + i);
        // Lanes that differ and are both numbers ramp, none in a block without frames.
        const __m128 moves = _mm_and_ps(_mm_cmpneq_ps(now, old), _mm_cmpord_ps(now, old));
        if (n == 0 || _mm_movemask_ps(moves) == 0) {
            _mm_storeu_ps(start + i, now);
            _mm_storeu_ps(step + i, _mm_setzero_ps());
            continue;
        }
        _mm_storeu_ps(start + i, _mm_or_ps(_mm_and_ps(moves, old), _mm_andnot_ps(moves, now)));
        _mm_storeu_ps(last + i, _mm_or_ps(_mm_and_ps(moves, now), _mm_andnot_ps(moves, old)));
        // The difference in single precision, divided in double, as RampFrom does.
        const __m128 difference = _mm_sub_ps(now, old);
        const __m128 low = _mm_cvtpd_ps(_mm_div_pd(_mm_cvtps_pd(difference), frames));
        const __m128 high = _mm_cvtpd_ps(_mm_div_pd(_mm_cvtps_pd(_mm_movehl_ps(difference, difference)), frames));
        const __m128 increments = _mm_and_ps(moves, _mm_movelh_ps(low, high));
        _mm_storeu_ps(step + i, increments);
        ramping = ramping || _mm_movemask_ps(_mm_cmpneq_ps(increments, _mm_setzero_ps())) != 0;
    }
#endif
    for (; i < count; ++i) {
        start[i] = values[i].load(std::memory_order_relaxed);
        step[i] = 0.0f;
        if (start[i] != last[i])
            ramping = RampFrom(i, start, step, last, n) || ramping;
    }
    if (ramping) {
        m_rampSent = true;
        m_lastSetCount = 2;
        return &m_ramp;
    }
    // The block after a ramp hands over the final values once, so the filter ends exactly on them;
    // start holds them.
    m_lastSetCount = m_rampSent ? 1 : 0;
    m_rampSent = false;
    if (m_lastSetCount == 0)
        return &m_none;
    if (m_paramCount > 0)
        std::memcpy(m_final.GetSet(0).GetData(), start, sizeof(float) * size_t(m_paramCount));
    return &m_final;
}

bool CRTASEffectProcess::HasEveryBuffer(float** inputs, float** outputs) const
{
    if (!m_portForEveryChannel || (m_filterInputs > 0 && !inputs) || (m_filterOutputs > 0 && !outputs))
        return false;
    for (int k = 0; k < m_filterInputs; ++k)
        if (!inputs[k])
            return false;
    for (int k = 0; k < m_filterOutputs; ++k)
        if (!outputs[k])
            return false;
    return true;
}

void CRTASEffectProcess::BindStreams(float** inputs, float** outputs, int32_t n, int filterInputs, int filterOutputs)
{
    // Ports the host left without a buffer read silence and write into a spare sample.
    const int connectedInputs = m_inputCount < filterInputs ? m_inputCount : filterInputs;
    for (int k = 0; k < filterInputs; ++k) {
        if (k < connectedInputs && inputs && inputs[k])
            m_inputStreams[k].Set(inputs[k], n, 1, 0, false);
        else
            m_inputStreams[k].Set(&m_silentSample, n, 0, 0, false);
    }
    for (int k = 0; k < filterOutputs; ++k) {
        if (k < m_outputCount && outputs && outputs[k])
            m_outputStreams[k].Set(outputs[k], n, 1, 0, false);
        else
            m_outputStreams[k].Set(&m_spareSample, n, 0, 0, false);
    }
}

bool CRTASEffectProcess::IsSilent(float** inputs, int32_t n, int filterInputs) const
{
    const int connectedInputs = m_inputCount < filterInputs ? m_inputCount : filterInputs;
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
    for (int k = 0; k < m_outputCount; ++k) {
        if (!outputs || !outputs[k])
            continue;
        if (k < m_inputCount && inputs && inputs[k])
            std::memmove(outputs[k], inputs[k], sizeof(float) * size_t(n));
        else
            std::memset(outputs[k], 0, sizeof(float) * size_t(n));
    }
}

bool CRTASEffectProcess::MarkOutputData()
{
    // The filter changes its curves as it brings its outputs up to date.
    if (!m_markedCurves.TryHold())
        return false;
    Morvik::Audio::DSP::IFilter* filter = m_core.GetFilter();
    filter->UpdateOutputs();
    Morvik::Audio::Plugin::CMIDIController& midi = m_core.GetMIDIController();
    const auto& values = filter->GetOutputParamsValues();
    const int m = CountOf(filter->GetOutputParamInfos());
    for (int j = 0; j < m && j < m_outputAdapters.GetCount(); ++j) {
        const float v = values.GetAt(j);
        // The host's control and the listeners hear of it at the idle: either may lock or wake a thread.
        m_markedOutputs.MarkValue(j, v);
        // The output node's record is the block's own: its events go with the block.
        if (m_midiOutput && j < midi.GetMIDIOutputSettings().GetCount()
            && midi.GetMIDIOutputSettings().GetAt(j).IsEnabled()) {
            uint8_t bytes[3];
            if (Morvik::Audio::Plugin::MIDIOutputMessage(midi.GetMIDIOutputSettings().GetAt(j), v, bytes)) {
                unsigned char event[16] = {};
                event[4] = 3;
                std::memcpy(event + 8, bytes, 3);
                m_midiOutput->PostEvent(event);
            }
        }
    }
    // The values are marked before the curves are let go: an idle publishes both or neither.
    m_markedCurves.MarkAndRelease();
    return true;
}

} // namespace RTASPlugin
} // namespace MorvikExt
