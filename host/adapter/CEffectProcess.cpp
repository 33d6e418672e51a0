#include "host/adapter/CEffectProcess.h"

#include "host/adapter/CEffectGroup.h"
#include "host/adapter/CEffectType.h"
#include "host/library/CDialogView.h"
#include "host/library/CPluginControl_Continuous.h"
#include "host/library/CPluginControl_Discrete.h"
#include "host/library/CProcessType.h"
#include "host/library/HostErrorCodes.h"
#include "host/library/HostSupportKeys.h"

#include <cstring>
#include <memory>

namespace {

constexpr int32_t kHeaderSize = int32_t(sizeof(SFicPlugInChunk));
constexpr int32_t kNoChunk = HostError::kNoSuchChunk;
constexpr int32_t kEmptyControlState = HostError::kEmptyControlState;
constexpr int32_t kBadControl = HostError::kUnexpected;
constexpr uint8_t kHostRequester = 101;

// A control's id as four characters and a NUL.
void IDName(uint32_t id, char name[5])
{
    for (int i = 0; i < 4; ++i)
        name[i] = char((id >> (24 - 8 * i)) & 0xff);
    name[4] = 0;
}

void PascalName(const std::string& text, unsigned char* out)
{
    const size_t n = text.size() < 255 ? text.size() : 255;
    out[0] = static_cast<unsigned char>(n);
    std::memcpy(out + 1, text.data(), n);
}

} // namespace

CEffectProcess::CEffectProcess()
    : fProcessingKind(0)
    , fSideChainConnected(false)
    , fSideChainPort(0)
    , fBypassControl(0)
    , fMeterCount(0)
    , fCustomChunks(false)
    , fControlStateSize(0)
    , fSavedControlCount(0)
    , fStemFormats()
    , fInputCount(0)
    , fOutputCount(0)
    , fClipLatched(false)
    , fDLOGID(1)
{
    RegisterChunk(kControlsChunkID, "Complete Controls State", -152);
}

CEffectProcess::~CEffectProcess()
{
    DeleteEffectNodes(fConnections);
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
    if (GetView())
        CProcess::ViewKeyDown(event, &byView);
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
    for (const auto& entry : fNamedStrings) {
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
        *count = GetNodeCount(fConnections);
    return 0;
}

int32_t CEffectProcess::GetConnectionInfo(int32_t index, SEffectNodeRecord* info)
{
    CheckNodeIndex(fConnections, index);
    if (info)
        GetNodeInfo(fConnections, index, info);
    return 0;
}

CPlugInView* CEffectProcess::CreateView()
{
    std::unique_ptr<CDialogView> view = std::make_unique<CDialogView>();
    view->SetDLOGID(fDLOGID);
    return view.release();
}

void CEffectProcess::Initialize()
{
    if (auto* type = dynamic_cast<CEffectType*>(GetProcessType())) {
        type->GetInputCount(0, &fInputCount);
        type->GetOutputCount(0, &fOutputCount);
        fProcessingKind = type->GetProcessingKind();
        SFicPlugInStemFormats formats{};
        type->GetPlugInSpecRecord(0, &formats);
        fStemFormats[0] = formats.fInputFormat;
        fStemFormats[1] = formats.fOutputFormat;
        fStemFormats[2] = formats.fExtra;
        type->GetSupport(HostSupport::kSideChainPort, &fSideChainPort);
    }
    fMeters.Bind(this);
    CreateHostControls();
    CProcess::Initialize();
    fSavedControlCount = GetControlCount() - int32_t(fExcludedIDs.size());
}

int32_t CEffectProcess::SetBypass(int32_t, uint8_t on)
{
    if (fBypassControl == 0)
        return 0;
    return SetControlValueInternal(fBypassControl, on ? int32_t(0x7fffffff) : int32_t(INT32_MIN));
}

int32_t CEffectProcess::GetInputPortCount(int16_t* count)
{
    if (count)
        *count = fInputCount;
    return 0;
}

int32_t CEffectProcess::GetOutputPortCount(int16_t* count)
{
    if (count)
        *count = fOutputCount;
    return 0;
}

int32_t CEffectProcess::AnswerSelector51(int32_t, uint8_t* out)
{
    if (out)
        *out = 0;
    if (fBypassControl == 0)
        return 0;
    int32_t value = 0;
    const int32_t result = GetControlValue(fBypassControl, &value);
    if (out)
        *out = value >= 0;
    return result;
}

int32_t CEffectProcess::AnswerSelector53(int32_t* out)
{
    if (out)
        *out = fMeters.GetCount();
    return 0;
}

int32_t CEffectProcess::AnswerSelector54(int32_t index, int32_t* out)
{
    fMeters.Poll(kHostRequester, fMeterValues.data(), fMeterClips.data(), index, out, false);
    return 0;
}

int32_t CEffectProcess::AnswerSelector146(int32_t index, char* out)
{
    const SMeterRecord* record = fMeters.GetRecord(index);
    if (out)
        *out = record ? char(record->attribute) : 0;
    return 0;
}

int32_t CEffectProcess::AnswerSelector147(char kind, int32_t* out)
{
    if (out)
        *out = fMeters.CountOfKind(uint8_t(kind));
    return 0;
}

int32_t CEffectProcess::AnswerSelector148(char kind, int32_t n, int32_t* out)
{
    if (out)
        *out = fMeters.IndexOfKind(uint8_t(kind), n);
    return 0;
}

int32_t CEffectProcess::AnswerSelector149(uint8_t* out)
{
    bool on = fClipLatched;
    if (!on) {
        fMeters.Poll(kHostRequester, fMeterValues.data(), fMeterClips.data(), -1, nullptr, false);
        for (uint8_t clip : fMeterClips)
            on = on || clip != 0;
        fClipLatched = on;
    }
    if (out)
        *out = on;
    return 0;
}

int32_t CEffectProcess::AnswerSelector150()
{
    fMeters.Poll(kHostRequester, fMeterValues.data(), fMeterClips.data(), 0, nullptr, true);
    fClipLatched = false;
    return 0;
}

int32_t CEffectProcess::GetNumChunks(int32_t* count)
{
    if (count)
        *count = int32_t(fChunks.size()) - (fSavedControlCount <= 0 ? 1 : 0);
    return 0;
}

int32_t CEffectProcess::GetChunkIDByIndex(int32_t position, uint32_t* chunkID)
{
    if (fSavedControlCount == 0)
        ++position;
    if (position < 1 || position > int32_t(fChunks.size()))
        return CProcess::GetChunkIDByIndex(position, chunkID);
    if (chunkID)
        *chunkID = fChunks[size_t(position - 1)].first;
    return 0;
}

int32_t CEffectProcess::GetChunkName(uint32_t chunkID, unsigned char* name)
{
    if (!name)
        return 0;
    for (const auto& entry : fChunks)
        if (entry.first == chunkID)
            PascalName(entry.second, name);
    return 0;
}

int32_t CEffectProcess::GetChunkSize(uint32_t chunkID, int32_t* size)
{
    if (chunkID == kControlsChunkID) {
        if (fControlStateSize == 0) {
            BuildControlState();
            fControlStateSize = fControlState.GetDataSize() + kHeaderSize;
        }
        if (size)
            *size = fControlStateSize;
        return 0;
    }
    if (fCustomChunks) {
        for (size_t i = 0; i < fChunks.size(); ++i) {
            if (fChunks[i].first == chunkID) {
                if (size)
                    *size = fDeclaredSizes[i] + kHeaderSize;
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
    BuildControlState();
    if (fControlState.GetDataSize() <= 0)
        return kEmptyControlState;
    // The host sized its buffer from the cached size: never write past it.
    if (fControlStateSize != 0 && fControlState.GetDataSize() + kHeaderSize > fControlStateSize)
        return kNoChunk;
    return fControlState.Write(chunk);
}

int32_t CEffectProcess::SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != kControlsChunkID || !chunk)
        return 0;
    ParseControlState(chunk);
    for (int32_t index = 1; index <= GetControlCount(); ++index)
        if (index != fBypassControl)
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
    if (equal)
        *equal = 0;
    fControlState.Parse(chunk);
    for (int32_t index = 1; index <= GetControlCount(); ++index) {
        if (index == fBypassControl)
            continue;
        CPluginControl* control = GetControl(index);
        char name[5];
        IDName(control->GetID(), name);
        if (auto* continuous = dynamic_cast<CPluginControl_Continuous*>(control)) {
            double stored = 0;
            if (!fControlState.GetDouble(name, &stored))
                continue;
            char storedText[256] = {}, currentText[256] = {};
            continuous->ConvertValueToString(storedText, 255, continuous->ContinuousToControlValue(stored));
            continuous->ConvertValueToString(currentText, 255, continuous->GetValue());
            if (std::strcmp(storedText, currentText) != 0)
                return 0;
        } else if (auto* discrete = dynamic_cast<CPluginControl_Discrete*>(control)) {
            int32_t stored = 0;
            if (!fControlState.GetLong(name, &stored))
                continue;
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
        *index = fBypassControl;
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
    if (auto* continuous = dynamic_cast<CPluginControl_Continuous*>(control)) {
        double stored = 0;
        if (!fControlState.GetDouble(name, &stored))
            return 0;
        value = continuous->ContinuousToControlValue(stored);
    } else if (auto* discrete = dynamic_cast<CPluginControl_Discrete*>(control)) {
        int32_t stored = 0;
        if (!fControlState.GetLong(name, &stored))
            return 0;
        value = discrete->DiscreteToControlValue(stored);
    } else {
        return kBadControl;
    }
    return internal ? SetControlValueInternal(index, value) : SetControlValue(index, value);
}

int32_t CEffectProcess::ParseControlState(SFicPlugInChunk* chunk)
{
    fControlState.Parse(chunk);
    return 0;
}

void CEffectProcess::SideChainConnected()
{
    fSideChainConnected = true;
}

void CEffectProcess::SideChainDisconnected()
{
    fSideChainConnected = false;
}

void CEffectProcess::GetMeterValues(int32_t*, uint8_t*)
{
}

bool CEffectProcess::SetMasterBypassControl(int32_t index)
{
    fBypassControl = index;
    if (!IsValidControlIndex(index))
        return false;
    auto* discrete = dynamic_cast<CPluginControl_Discrete*>(GetControl(index));
    if (!discrete || discrete->GetID() == 0)
        return false;
    fExcludedIDs.insert(discrete->GetID());
    return true;
}

void CEffectProcess::RegisterChunk(uint32_t chunkID, const char* name, int32_t declaredSize)
{
    fChunks.emplace_back(chunkID, name ? name : "");
    fDeclaredSizes.push_back(declaredSize);
    if (chunkID != kControlsChunkID && chunkID != kMIDIChunkID)
        fCustomChunks = true;
}

void CEffectProcess::BuildControlState()
{
    fControlState.Clear();
    for (int32_t index = 1; index <= GetControlCount(); ++index) {
        CPluginControl* control = GetControl(index);
        if (fExcludedIDs.count(control->GetID()))
            continue;
        char name[5];
        IDName(control->GetID(), name);
        if (auto* continuous = dynamic_cast<CPluginControl_Continuous*>(control))
            fControlState.AddDouble(name, continuous->GetContinuousValue());
        else if (auto* discrete = dynamic_cast<CPluginControl_Discrete*>(control))
            fControlState.AddLong(name, discrete->GetDiscreteValue());
    }
}
