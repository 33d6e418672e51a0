#pragma once
// The host's MIDI interface reached through the host's MIDI framework, bound
// by bundle identifier and routine name at run time.
#include "host/adapter/CHostMIDIInterface.h"
#include "platform/hostsdk/FicMIDIFramework.h"

class CBoundHostMIDIInterface : public CHostMIDIInterface
{
public:
    // The interface of that version for an instance number, or null when the host has none or refuses.
    static CHostMIDIInterface* Open(int32_t version, int32_t instanceNumber);
    ~CBoundHostMIDIInterface() override;

    int32_t GetVersion() override;
    int16_t Close() override;
    int16_t CreateInputNode(
        int32_t slot, const char* name, int32_t flags, int32_t hostReference, void* buffer) override;
    int16_t CloseInputNode(int32_t slot) override;
    int16_t FetchInputEvents(int32_t a, int32_t b) override;
    int16_t RenameInputNode(int32_t slot, const char* name) override;
    int16_t SetInputHostReference(int32_t slot, int32_t value) override;
    int16_t SetInputOption(int32_t slot, uint8_t option) override;
    int16_t CreateOutputNode(int32_t slot, const char* name, int16_t flags, int32_t capacity) override;
    int16_t CloseOutputNode(int32_t slot) override;
    int16_t RenameOutputNode(int32_t slot, const char* name) override;
    int32_t GetWaitingCount(int32_t slot) override;
    SMIDIOutputRecord* GetOutputRecord(int32_t slot) override;

private:
    CBoundHostMIDIInterface(void* handle, int32_t version);

    void* m_handle;
    int32_t m_version;
    // The routines every block calls, bound here: through Routines() each call cost 1 instruction a
    // frame at 32-frame blocks.
    HostMIDIFetchProc m_fetch;
    HostMIDICountProc m_waiting;
};
