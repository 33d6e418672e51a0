/*
 * Answers the host's selectors for one effect instance: control chunks, master bypass, meters,
 * events and the channel data copied from its type. BuildControlState writes the control values
 * into m_controlState under four-character ids; SetChunk parses a chunk into that same object and
 * RestoreControl reads the values back. CompareChunk parses into it too, so its contents last only
 * until the next build or parse. Initialize has to run before the channel and saved-control counts
 * mean anything. Control indices start at 1, and a bypass index of 0 means there is none.
 */
#include "host/adapter/CEffectProcess.h"

#include "host/adapter/CEffectGroup.h"
#include "host/adapter/CEffectType.h"
#include "host/library/CDialogView.h"
#include "host/library/CPluginControl_Continuous.h"
#include "host/library/CPluginControl_Discrete.h"
#include "host/library/CPluginControl_OnOff.h"
#include "host/library/CProcessType.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "host/library/HostSupportKeys.h"

#include <cstring>
#include <memory>

namespace {

constexpr int32_t kEmptyControlState = HostError::kEmptyControlState;
constexpr int32_t kBadControl = HostError::kUnexpected;
constexpr uint8_t kHostRequester = 101;

// A control's id as four characters and a NUL.
void IDName(uint32_t id, char name[5])
{
    // The high byte comes first: 0x6761696E becomes "gain".
    for (int i = 0; i < 4; ++i)
        name[i] = char((id >> (24 - 8 * i)) & 0xff);
    name[4] = 0;
}

void PascalName(const std::string& text, unsigned char* out)
{
    // The length byte holds at most 255, so a 300-character text keeps its first 255; out needs n
    // + 1 bytes, up to 256.
    const size_t n = text.size() < 255 ? text.size() : 255;
    out[0] = static_cast<unsigned char>(n);
    std::memcpy(out + 1, text.data(), n);
}

} // namespace

CEffectProcess::CEffectProcess()
    : m_processingKind(0)
    , m_sideChainConnected(false)
    , m_sideChainPort(0)
    , m_bypassControl(0)
    , m_meterCount(0)
    , m_customChunks(false)
    , m_controlStateSize(0)
    , m_savedControlCount(0)
    , m_stemFormats()
    , m_inputCount(0)
    , m_outputCount(0)
    , m_clipLatched(false)
    , m_dlogId(1)
{
    // Registered first, so this chunk sits at m_chunks[0]; GetNumChunks and GetChunkIDByIndex rely
    // on that when they leave it out.
    RegisterChunk(kControlsChunkID, "Complete Controls State", -152);
}

CEffectProcess::~CEffectProcess()
{
    DeleteEffectNodes(m_connections);
}

int32_t CEffectProcess::ViewKeyDown(EventRecord* event, uint8_t* handled)
{
    bool answered = false;
    const int32_t result = HandleHostEvent(event, &answered);
    if (handled)
        *handled = answered ? 1 : 0;
    return result;
}

int32_t CEffectProcess::HandleHostEvent(EventRecord* event, bool* handled)
{
    uint8_t byView = 0;
    // The call names the base version because this class's own ViewKeyDown calls HandleHostEvent;
    // a virtual call would recurse without end.
    if (GetView())
        CProcess::ViewKeyDown(event, &byView);
    // The fallback runs only when the view left the event unhandled or there is no view.
    const bool answered = byView != 0 || HandleHostEventFallback(event);
    if (handled)
        *handled = answered;
    return 0;
}

bool CEffectProcess::HandleHostEventFallback(EventRecord*)
{
    return false;
}

int32_t CEffectProcess::GetNamedString(int32_t key, unsigned char* dst)
{
    if (!dst)
        return 0;
    for (const auto& entry : m_namedStrings) {
        if (entry.first != key)
            continue;
        const size_t length = entry.second.size() < 255 ? entry.second.size() : 255;
        dst[0] = static_cast<unsigned char>(length);
        std::memcpy(dst + 1, entry.second.data(), length);
        break;
    }
    return 0;
}

int32_t CEffectProcess::GetConnectionCount(int32_t* count)
{
    if (count)
        *count = GetNodeCount(m_connections);
    return 0;
}

int32_t CEffectProcess::GetConnectionInfo(int32_t index, SEffectNodeRecord* info)
{
    // Checked even when info is null, so a bad index is reported either way.
    CheckNodeIndex(m_connections, index);
    if (info)
        GetNodeInfo(m_connections, index, info);
    return 0;
}

CPlugInView* CEffectProcess::CreateView()
{
    // Held by a unique_ptr until release, so a throw from SetDLOGID still frees the view; after
    // that the caller owns it.
    std::unique_ptr<CDialogView> view = std::make_unique<CDialogView>();
    view->SetDLOGID(m_dlogId);
    return view.release();
}

void CEffectProcess::Initialize()
{
    // With any other kind of type, the constructor's zeros stand for the counts, formats and
    // side-chain port.
    if (auto* type = dynamic_cast<CEffectType*>(GetProcessType())) {
        type->GetInputCount(0, &m_inputCount);
        type->GetOutputCount(0, &m_outputCount);
        m_processingKind = type->GetProcessingKind();
        SFicPlugInStemFormats formats{};
        type->GetPlugInSpecRecord(0, &formats);
        m_stemFormats[0] = formats.fInputFormat;
        m_stemFormats[1] = formats.fOutputFormat;
        m_stemFormats[2] = formats.fExtra;
        type->GetSupport(HostSupport::kSideChainPort, &m_sideChainPort);
    }
    m_meters.Bind(this);
    CreateHostControls();
    CProcess::Initialize();
    // Taken after CreateHostControls, where derived classes add controls and may exclude a bypass:
    // 10 controls with one excluded id leave 9.
    m_savedControlCount = GetControlCount() - int32_t(m_excludedIDs.size());
}

int32_t CEffectProcess::SetBypass(int32_t, uint8_t on)
{
    // An index of 0 means no bypass control was named; the request is then accepted without
    // effect.
    if (m_bypassControl == 0)
        return 0;
    return SetControlValueInternal(m_bypassControl, on ? int32_t(0x7fffffff) : int32_t(INT32_MIN));
}

int32_t CEffectProcess::GetInputPortCount(int16_t* count)
{
    if (count)
        *count = m_inputCount;
    return 0;
}

int32_t CEffectProcess::GetOutputPortCount(int16_t* count)
{
    if (count)
        *count = m_outputCount;
    return 0;
}

int32_t CEffectProcess::AnswerSelector51(int32_t, uint8_t* out)
{
    if (out)
        *out = 0;
    // The answer already holds 0 here, so an instance without a bypass control reports off.
    if (m_bypassControl == 0)
        return 0;
    int32_t value = 0;
    const int32_t result = GetControlValue(m_bypassControl, &value);
    if (out)
        *out = CPluginControl_OnOff::IsOn(value);
    return result;
}

int32_t CEffectProcess::AnswerSelector53(int32_t* out)
{
    if (out)
        *out = m_meters.GetCount();
    return 0;
}

int32_t CEffectProcess::AnswerSelector54(int32_t index, int32_t* out)
{
    m_meters.Poll(kHostRequester, m_meterValues.data(), m_meterClips.data(), index, out, false);
    return 0;
}

int32_t CEffectProcess::AnswerSelector146(int32_t index, char* out)
{
    // An index without a record gives attribute 0 rather than an error code.
    const SMeterRecord* record = m_meters.GetRecord(index);
    if (out)
        *out = record ? char(record->attribute) : 0;
    return 0;
}

int32_t CEffectProcess::AnswerSelector147(char kind, int32_t* out)
{
    if (out)
        *out = m_meters.CountOfKind(uint8_t(kind));
    return 0;
}

int32_t CEffectProcess::AnswerSelector148(char kind, int32_t n, int32_t* out)
{
    if (out)
        *out = m_meters.IndexOfKind(uint8_t(kind), n);
    return 0;
}

int32_t CEffectProcess::AnswerSelector149(uint8_t* out)
{
    // Once a clip is seen the latch stays on and later calls skip the poll, so a brief clip is
    // still reported until selector 150 clears it.
    bool on = m_clipLatched;
    if (!on) {
        m_meters.Poll(kHostRequester, m_meterValues.data(), m_meterClips.data(), -1, nullptr, false);
        for (uint8_t clip : m_meterClips)
            on = on || clip != 0;
        m_clipLatched = on;
    }
    if (out)
        *out = on;
    return 0;
}

int32_t CEffectProcess::AnswerSelector150()
{
    // This poll passes true as its last argument where the others pass false. Dropping the latch
    // afterwards makes the next selector 149 poll afresh.
    m_meters.Poll(kHostRequester, m_meterValues.data(), m_meterClips.data(), 0, nullptr, true);
    m_clipLatched = false;
    return 0;
}

int32_t CEffectProcess::GetNumChunks(int32_t* count)
{
    // With no saved controls the controls chunk would be empty, so it is not counted: two
    // registered chunks are then reported as one.
    if (count)
        *count = int32_t(m_chunks.size()) - (m_savedControlCount <= 0 ? 1 : 0);
    return 0;
}

int32_t CEffectProcess::GetChunkIDByIndex(int32_t position, uint32_t* chunkID)
{
    // Steps over the controls chunk at position 1, which GetNumChunks left out: a request for
    // position 1 then gives m_chunks[1].
    if (m_savedControlCount == 0)
        ++position;
    if (position < 1 || position > int32_t(m_chunks.size()))
        return CProcess::GetChunkIDByIndex(position, chunkID);
    if (chunkID)
        *chunkID = m_chunks[size_t(position - 1)].first;
    return 0;
}

int32_t CEffectProcess::GetChunkName(uint32_t chunkID, unsigned char* name)
{
    if (!name)
        return 0;
    for (const auto& entry : m_chunks)
        if (entry.first == chunkID)
            PascalName(entry.second, name);
    return 0;
}

int32_t CEffectProcess::GetChunkSize(uint32_t chunkID, int32_t* size)
{
    if (chunkID == kControlsChunkID) {
        // A size of 0 means not measured yet. It is computed once and kept, so later calls give
        // the same answer, the one GetChunk checks against.
        if (m_controlStateSize == 0) {
            BuildControlState();
            m_controlStateSize = m_controlState.GetDataSize() + kFicChunkHeaderSize;
        }
        if (size)
            *size = m_controlStateSize;
        return 0;
    }
    if (m_customChunks) {
        // m_declaredSizes runs parallel to m_chunks, so the position found in one serves the
        // other; a chunk declared with 100 bytes is reported as 100 plus the header.
        for (size_t i = 0; i < m_chunks.size(); ++i) {
            if (m_chunks[i].first == chunkID) {
                if (size)
                    *size = m_declaredSizes[i] + kFicChunkHeaderSize;
                return 0;
            }
        }
    }
    return CProcess::GetChunkSize(chunkID, size);
}

int32_t CEffectProcess::GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != kControlsChunkID || !chunk)
        return CProcess::GetChunk(chunkID, chunk);
    // Rebuilt on each request, so the chunk carries the present values and not those left by an
    // earlier size request or by CompareChunk.
    BuildControlState();
    if (m_controlState.GetDataSize() <= 0)
        return kEmptyControlState;
    // The host sized its buffer from the cached size: never write past it.
    if (m_controlStateSize != 0 && m_controlState.GetDataSize() + kFicChunkHeaderSize > m_controlStateSize)
        return HostError::kNoSuchChunk;
    return m_controlState.Write(chunk);
}

int32_t CEffectProcess::SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    // Other chunks are accepted and ignored here; CEffectProcessMIDI deals with its own before it
    // calls this.
    if (chunkID != kControlsChunkID || !chunk)
        return 0;
    ParseControlState(chunk);
    // The bypass control is passed over, so loading a chunk does not switch it. A control that the
    // chunk lacks keeps its value, and a failure on one control does not stop the rest.
    for (int32_t index = 1; index <= GetControlCount(); ++index)
        if (index != m_bypassControl)
            RestoreControl(index, false);
    return 0;
}

int32_t CEffectProcess::CompareChunk(SFicPlugInChunk* chunk, uint8_t* equal)
{
    if (!chunk || chunk->fChunkID != kControlsChunkID) {
        if (equal)
            *equal = 1;
        return 0;
    }
    // Cleared first, so the loop can return at the first difference with the answer already in
    // place.
    if (equal)
        *equal = 0;
    // Replaces the contents of m_controlState. GetChunk is not affected, since it rebuilds before
    // writing, but a RestoreControl call after this reads the compared chunk's values.
    m_controlState.Parse(chunk);
    for (int32_t index = 1; index <= GetControlCount(); ++index) {
        if (index == m_bypassControl)
            continue;
        CPluginControl* control = GetControl(index);
        char name[5];
        IDName(control->GetID(), name);
        if (auto* continuous = dynamic_cast<CPluginControl_Continuous*>(control)) {
            double stored = 0;
            // A control that the chunk does not hold counts as no difference.
            if (!m_controlState.GetDouble(name, &stored))
                continue;
            char storedText[256] = {}, currentText[256] = {};
            // Comparing the displayed text hides differences too small to show: a stored 0.50001
            // against a current 0.5 is equal when both print as "0.50".
            continuous->ConvertValueToString(storedText, 255, continuous->ContinuousToControlValue(stored));
            continuous->ConvertValueToString(currentText, 255, continuous->GetValue());
            if (std::strcmp(storedText, currentText) != 0)
                return 0;
        } else if (auto* discrete = dynamic_cast<CPluginControl_Discrete*>(control)) {
            int32_t stored = 0;
            if (!m_controlState.GetLong(name, &stored))
                continue;
            // Both steps pass through the same conversion, so two that land on one control value
            // count as equal.
            if (discrete->DiscreteToControlValue(stored)
                != discrete->DiscreteToControlValue(discrete->GetDiscreteValue()))
                return 0;
        }
    }
    if (equal)
        *equal = 1;
    return 0;
}

int32_t CEffectProcess::HandleEvent(EventRecord*)
{
    return 0;
}

int32_t CEffectProcess::GetSettingsFolderPath(char* dst)
{
    if (!dst)
        return 0;
    CEffectGroup* group = GetProcessType() ? dynamic_cast<CEffectGroup*>(GetProcessType()->GetGroup()) : nullptr;
    if (group)
        group->GetSettingsFolderPath(dst);
    else
        dst[0] = 0;
    return 0;
}

int32_t CEffectProcess::GetBypassControl(int32_t* index)
{
    if (index)
        *index = m_bypassControl;
    return 0;
}

void CEffectProcess::CreateHostControls()
{
}

int32_t CEffectProcess::RestoreControl(int32_t index, bool internal)
{
    if (!IsValidControlIndex(index))
        return kBadControl;
    CPluginControl* control = GetControl(index);
    char name[5];
    IDName(control->GetID(), name);
    int32_t value = 0;
    // The stored form follows the control's kind: a double for continuous controls, a step number
    // for discrete ones. The reads here must match what BuildControlState adds.
    if (auto* continuous = dynamic_cast<CPluginControl_Continuous*>(control)) {
        double stored = 0;
        // A missing entry is not an error: the control keeps its value, so a chunk saved without
        // this control still loads.
        if (!m_controlState.GetDouble(name, &stored))
            return 0;
        value = continuous->ContinuousToControlValue(stored);
    } else if (auto* discrete = dynamic_cast<CPluginControl_Discrete*>(control)) {
        int32_t stored = 0;
        if (!m_controlState.GetLong(name, &stored))
            return 0;
        value = discrete->DiscreteToControlValue(stored);
    } else {
        return kBadControl;
    }
    return internal ? SetControlValueInternal(index, value) : SetControlValue(index, value);
}

int32_t CEffectProcess::ParseControlState(SFicPlugInChunk* chunk)
{
    m_controlState.Parse(chunk);
    return 0;
}

void CEffectProcess::SideChainConnected()
{
    m_sideChainConnected = true;
}

void CEffectProcess::SideChainDisconnected()
{
    m_sideChainConnected = false;
}

void CEffectProcess::GetMeterValues(int32_t*, uint8_t*)
{
}

bool CEffectProcess::SetMasterBypassControl(int32_t index)
{
    // Stored before the checks, so a control that fails them, such as a continuous one, still
    // serves SetBypass and is still passed over by SetChunk; it is just not excluded from the
    // saved state.
    m_bypassControl = index;
    if (!IsValidControlIndex(index))
        return false;
    auto* discrete = dynamic_cast<CPluginControl_Discrete*>(GetControl(index));
    if (!discrete || discrete->GetID() == 0)
        return false;
    // BuildControlState leaves controls out by id, while SetChunk does so by index. The id has to
    // be in the set before Initialize takes the saved count.
    m_excludedIDs.insert(discrete->GetID());
    return true;
}

void CEffectProcess::RegisterChunk(uint32_t chunkID, const char* name, int32_t declaredSize)
{
    // Both vectors must grow together, because GetChunkSize uses one position for both. A null
    // name is kept as an empty text.
    m_chunks.emplace_back(chunkID, name ? name : "");
    m_declaredSizes.push_back(declaredSize);
    // The two built-in chunks are sized by their own code, so only another id turns on the search
    // of declared sizes in GetChunkSize.
    if (chunkID != kControlsChunkID && chunkID != kMIDIChunkID)
        m_customChunks = true;
}

void CEffectProcess::BuildControlState()
{
    // Drops what an earlier build or a parsed chunk left behind.
    m_controlState.Clear();
    for (int32_t index = 1; index <= GetControlCount(); ++index) {
        CPluginControl* control = GetControl(index);
        if (m_excludedIDs.count(control->GetID()))
            continue;
        char name[5];
        IDName(control->GetID(), name);
        // A control of neither kind is left out of the state; RestoreControl answers kBadControl
        // for it.
        if (auto* continuous = dynamic_cast<CPluginControl_Continuous*>(control))
            m_controlState.AddDouble(name, continuous->GetContinuousValue());
        else if (auto* discrete = dynamic_cast<CPluginControl_Discrete*>(control))
            m_controlState.AddLong(name, discrete->GetDiscreteValue());
    }
}
