#pragma once
// An effect instance in the host's MIDI system: its instance number, its
// MIDI manager and the "MIDI Connection Data" chunk.
#include "host/adapter/CEffectMIDIManager.h"
#include "host/adapter/CEffectProcess.h"
#include "host/library/MIDIClientRecord.h"

class CEffectProcessMIDI : public virtual CEffectProcess
{
public:
    // Registers the "MIDI Connection Data" chunk.
    CEffectProcessMIDI();
    ~CEffectProcessMIDI() override;

    // The MIDI chunk's size as the connection is now; others as the effect process.
    int32_t GetChunkSize(uint32_t chunkID, int32_t* size) override;
    // The MIDI chunk, never larger than the size last reported; others as the effect process.
    int32_t GetChunk(uint32_t chunkID, SFicPlugInChunk* chunk) override;
    // Restores the instance number from a MIDI chunk (-7082 without one or while unconnected).
    int32_t SetChunk(uint32_t chunkID, SFicPlugInChunk* chunk) override;

    // Claims an instance number and opens the host's MIDI interface; 0 on success.
    virtual int32_t ConnectMIDI();
    // Closes the interface and, once the host closed it, releases the number; the close result.
    virtual int32_t DisconnectMIDI();
    // DisconnectMIDI when connected, else 0.
    virtual int32_t DisconnectIfConnected();
    // Fills the connection data; its chunk size.
    virtual int32_t BuildMIDIConnectionData();
    // Registers the direct MIDI client with the largest channel count up to channelCount that the
    // host accepts; the registration's code.
    virtual int32_t RegisterDirectMIDIClient(int32_t channelCount);
    // Selector 144 (and clean-up after a failed creation): unregisters the direct MIDI client when
    // registered, clearing its record on success; the unregistration's code, 0 when none was registered.
    int32_t AnswerSelector144(int32_t index) override;

    bool IsMIDIConnected() const { return m_connected; }
    bool IsMIDIClientRegistered() const { return m_midiClientRegistered; }
    int32_t GetInstanceNumber() const { return m_instanceNumber; }
    CEffectMIDIManager& GetMIDIManager() { return m_midiManager; }

protected:
    ChunkDataParser m_connectionData;
    int32_t m_connectionDataSize;
    int32_t m_highestMIDIVersion;
    bool m_connected;
    int32_t m_instanceNumber;
    CEffectMIDIManager m_midiManager;
    SMIDIClientRecord m_midiClient;
    bool m_midiClientRegistered;
};
