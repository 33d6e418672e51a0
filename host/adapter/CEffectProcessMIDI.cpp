/*
 * Gives an effect instance a number in its group and saves that number in a chunk. ConnectMIDI
 * claims the number and opens the manager with it; DisconnectMIDI closes first and gives the
 * number back only once the close succeeded. m_connected decides what the chunk holds, and whether
 * SetChunk acts at once or just keeps the number for the next claim. The direct MIDI client has
 * its own flag and record, independent of that connection.
 */
#include "host/adapter/CEffectProcessMIDI.h"

#include "host/adapter/CEffectGroupMIDI.h"
#include "host/library/CProcessType.h"
#include "platform/hostsdk/HostErrorCodes.h"

namespace {

constexpr int32_t kNoInstanceNumber = HostError::kNoInstanceNumber;

CEffectGroupMIDI* MIDIGroup(CProcess* process)
{
    CProcessType* type = process->GetProcessType();
    // Null without a type or when its group is not a MIDI group; callers then skip claiming and
    // releasing and use the number as it stands.
    return type ? dynamic_cast<CEffectGroupMIDI*>(type->GetGroup()) : nullptr;
}

} // namespace

CEffectProcessMIDI::CEffectProcessMIDI()
    : m_connectionDataSize(0)
    , m_highestMIDIVersion(7)
    , m_connected(false)
    , m_instanceNumber(0)
    , m_midiClientRegistered(false)
{
    ClearMIDIClientRecord(&m_midiClient);
    RegisterChunk(kMIDIChunkID, "MIDI Connection Data", -152);
}

CEffectProcessMIDI::~CEffectProcessMIDI() = default;

int32_t CEffectProcessMIDI::GetChunkSize(uint32_t chunkID, int32_t* size)
{
    if (chunkID != kMIDIChunkID)
        return CEffectProcess::GetChunkSize(chunkID, size);
    // Sized afresh: the connection may have changed since an earlier request.
    m_connectionDataSize = BuildMIDIConnectionData();
    if (size)
        *size = m_connectionDataSize;
    return 0;
}

int32_t CEffectProcessMIDI::GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != kMIDIChunkID)
        return CEffectProcess::GetChunk(chunkID, chunk);
    if (!chunk)
        return HostError::kNoSuchChunk;
    // If the size was asked while unconnected and the instance has connected since, the added
    // "Instance ID" entry makes this larger than the remembered size, and the chunk is refused
    // until the host asks for the size again.
    const int32_t size = BuildMIDIConnectionData();
    // The host's buffer holds the size it was told: a larger chunk is not written.
    if (m_connectionDataSize != 0 && size > m_connectionDataSize)
        return HostError::kNoSuchChunk;
    return m_connectionData.Write(chunk);
}

int32_t CEffectProcessMIDI::SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk)
{
    if (chunkID != kMIDIChunkID)
        return CEffectProcess::SetChunk(chunkID, chunk);
    if (!chunk)
        return kNoInstanceNumber;
    m_connectionData.Parse(chunk);
    int32_t number = 0;
    // Tried in this order up to the first one found. "Instance ID" is the key that
    // BuildMIDIConnectionData writes; the other two are only read.
    const bool found = m_connectionData.GetLong("Instance ID", &number) || m_connectionData.GetLong("Node ID", &number)
        || m_connectionData.GetLong("OMS Node ID", &number);
    if (!found)
        return kNoInstanceNumber;
    // Unconnected, the instance holds no number: the stored one is where its connection's claim starts.
    if (!m_connected) {
        m_instanceNumber = number;
        return kNoInstanceNumber;
    }
    CEffectGroupMIDI* group = MIDIGroup(this);
    // Released before the new claim, so the instance does not hold two numbers: holding 3 and
    // reading 7, it gives back 3 and claims starting from 7.
    if (group)
        group->ReleaseInstanceID(m_instanceNumber);
    m_instanceNumber = number;
    if (group)
        group->ClaimInstanceID(&m_instanceNumber);
    // The claim takes the number by pointer and can change it, so the manager is told afterwards.
    m_midiManager.SetInstanceID(m_instanceNumber);
    return 0;
}

int32_t CEffectProcessMIDI::ConnectMIDI()
{
    CEffectGroupMIDI* group = MIDIGroup(this);
    // Claimed before Connect, which is given the number.
    if (group)
        group->ClaimInstanceID(&m_instanceNumber);
    const int32_t result = m_midiManager.Connect(m_instanceNumber, m_highestMIDIVersion);
    if (result == 0)
        m_connected = true;
    else if (group)
        // Unconnected, the instance holds no number: another instance may take it.
        group->ReleaseInstanceID(m_instanceNumber);
    return result;
}

int32_t CEffectProcessMIDI::DisconnectMIDI()
{
    const int16_t result = m_midiManager.Close();
    // A close the host refuses leaves the instance connected under its number: no other instance may take it.
    if (result != 0)
        return result;
    m_connected = false;
    m_midiManager.Reset();
    if (CEffectGroupMIDI* group = MIDIGroup(this))
        group->ReleaseInstanceID(m_instanceNumber);
    return result;
}

int32_t CEffectProcessMIDI::DisconnectIfConnected()
{
    return m_connected ? DisconnectMIDI() : 0;
}

int32_t CEffectProcessMIDI::BuildMIDIConnectionData()
{
    m_connectionData.Clear();
    if (m_connected)
        m_connectionData.AddLong("Instance ID", m_instanceNumber);
    return m_connectionData.GetDataSize() + kFicChunkHeaderSize;
}

int32_t CEffectProcessMIDI::RegisterDirectMIDIClient(int32_t channelCount)
{
    CProcessType* type = GetProcessType();
    // A call while registered answers 0 and does nothing, so the live client's record is not
    // overwritten.
    if (!type || m_midiClientRegistered)
        return 0;
    const int32_t result = RegisterMIDIClientWithFallback(*type, &m_midiClient, channelCount, 0, this);
    // A zero code alone is not enough: without a client in the record, selector 144 would have
    // nothing to unregister.
    m_midiClientRegistered = result == 0 && m_midiClient.fClient != 0;
    return result;
}

int32_t CEffectProcessMIDI::AnswerSelector144(int32_t)
{
    if (!m_midiClientRegistered)
        return 0;
    CProcessType* type = GetProcessType();
    if (!type)
        return 0;
    const int32_t result = type->UnregisterMIDIClient(&m_midiClient);
    // On failure the flag and record stay, so the call can be repeated for the same client.
    if (result == 0) {
        m_midiClientRegistered = false;
        ClearMIDIClientRecord(&m_midiClient);
    }
    return result;
}
