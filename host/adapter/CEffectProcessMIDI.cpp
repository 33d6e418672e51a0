#include "host/adapter/CEffectProcessMIDI.h"

#include "host/adapter/CEffectGroupMIDI.h"
#include "host/library/CProcessType.h"
#include "host/library/HostErrorCodes.h"

namespace {

constexpr int32_t kHeaderSize = int32_t(sizeof(SFicPlugInChunk));
constexpr int32_t kNoChunk = HostError::kNoSuchChunk;
constexpr int32_t kNoInstanceNumber = HostError::kNoInstanceNumber;

CEffectGroupMIDI* MIDIGroup(CProcess* process)
{
    CProcessType* type = process->GetProcessType();
    return type ? dynamic_cast<CEffectGroupMIDI*>(type->GetGroup()) : nullptr;
}

} // namespace

CEffectProcessMIDI::CEffectProcessMIDI()
    : fConnectionDataSize(0)
    , fHighestMIDIVersion(7)
    , fConnected(false)
    , fInstanceNumber(0)
    , fMIDIClientRegistered(false)
{
    ClearMIDIClientRecord(&fMIDIClient);
    RegisterChunk(kMIDIChunkID, "MIDI Connection Data", -152);
}

CEffectProcessMIDI::~CEffectProcessMIDI() = default;

int32_t CEffectProcessMIDI::GetChunkSize(uint32_t chunkID, int32_t* size)
{
    if (chunkID != kMIDIChunkID)
        return CEffectProcess::GetChunkSize(chunkID, size);
    // Sized afresh: the connection may have changed since an earlier request.
    fConnectionDataSize = BuildMIDIConnectionData();
    if (size)
        *size = fConnectionDataSize;
    return 0;
}

int32_t CEffectProcessMIDI::GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != kMIDIChunkID)
        return CEffectProcess::GetChunk(chunkID, chunk);
    if (!chunk)
        return kNoChunk;
    const int32_t size = BuildMIDIConnectionData();
    // The host's buffer holds the size it was told: a larger chunk is not written.
    if (fConnectionDataSize != 0 && size > fConnectionDataSize)
        return kNoChunk;
    return fConnectionData.Write(chunk);
}

int32_t CEffectProcessMIDI::SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != kMIDIChunkID)
        return CEffectProcess::SetChunk(chunkID, chunk);
    if (!chunk)
        return kNoInstanceNumber;
    fConnectionData.Parse(chunk);
    CEffectGroupMIDI* group = MIDIGroup(this);
    if (group)
        group->ReleaseInstanceID(fInstanceNumber);
    const bool found = fConnectionData.GetLong("Instance ID", &fInstanceNumber)
        || fConnectionData.GetLong("Node ID", &fInstanceNumber)
        || fConnectionData.GetLong("OMS Node ID", &fInstanceNumber);
    if (!found || !fConnected)
        return kNoInstanceNumber;
    if (group)
        group->ClaimInstanceID(&fInstanceNumber);
    fMIDIManager.SetInstanceID(fInstanceNumber);
    return 0;
}

int32_t CEffectProcessMIDI::ConnectMIDI()
{
    if (CEffectGroupMIDI* group = MIDIGroup(this))
        group->ClaimInstanceID(&fInstanceNumber);
    const int32_t result = fMIDIManager.Connect(fInstanceNumber, fHighestMIDIVersion);
    if (result == 0)
        fConnected = true;
    return result;
}

int32_t CEffectProcessMIDI::DisconnectMIDI()
{
    const int16_t result = fMIDIManager.Close();
    if (result == 0) {
        fConnected = false;
        fMIDIManager.Reset();
    }
    if (CEffectGroupMIDI* group = MIDIGroup(this))
        group->ReleaseInstanceID(fInstanceNumber);
    return result;
}

int32_t CEffectProcessMIDI::DisconnectIfConnected()
{
    return fConnected ? DisconnectMIDI() : 0;
}

int32_t CEffectProcessMIDI::BuildMIDIConnectionData()
{
    fConnectionData.Clear();
    if (fConnected)
        fConnectionData.AddLong("Instance ID", fInstanceNumber);
    return fConnectionData.GetDataSize() + kHeaderSize;
}

int32_t CEffectProcessMIDI::RegisterDirectMIDIClient(int32_t channelCount)
{
    CProcessType* type = GetProcessType();
    if (!type || fMIDIClientRegistered)
        return 0;
    const int32_t result = RegisterMIDIClientWithFallback(*type, &fMIDIClient, channelCount, 0, this);
    fMIDIClientRegistered = result == 0 && fMIDIClient.fClient != 0;
    return result;
}

int32_t CEffectProcessMIDI::AnswerSelector144(int32_t)
{
    if (!fMIDIClientRegistered)
        return 0;
    CProcessType* type = GetProcessType();
    if (!type)
        return 0;
    const int32_t result = type->UnregisterMIDIClient(&fMIDIClient);
    if (result == 0) {
        fMIDIClientRegistered = false;
        ClearMIDIClientRecord(&fMIDIClient);
    }
    return result;
}
