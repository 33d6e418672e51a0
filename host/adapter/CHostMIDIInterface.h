#pragma once
// The host's MIDI interface as the effect layer sees it: opened by version,
// with input and output nodes in 16 slots each. Results are 16-bit host codes.
#include <cstddef>
#include <cstdint>

// The record of an output node that the host drains: a count, then the 16-byte events.
struct SMIDIOutputRecord
{
    int32_t count; // events posted in this block; capacity events of 16 bytes follow
    // Event i of the record.
    unsigned char* Event(int32_t i)
    {
        return reinterpret_cast<unsigned char*>(this) + sizeof(int32_t) + 16 * size_t(i);
    }
};

class CHostMIDIInterface
{
public:
    virtual ~CHostMIDIInterface() = default;
    // The interface version (1 to 7).
    virtual int32_t GetVersion() = 0;
    // Closes the interface; the host's result.
    virtual int16_t Close() = 0;
    virtual int16_t CreateInputNode(int32_t slot, const char* name, int32_t flags, int32_t hostReference, void* buffer)
        = 0;
    virtual int16_t CloseInputNode(int32_t slot) = 0;
    // Delivers the waiting events into the input nodes' buffers; the arguments pass through.
    virtual int16_t FetchInputEvents(int32_t a, int32_t b) = 0;
    virtual int16_t RenameInputNode(int32_t slot, const char* name) = 0;
    virtual int16_t SetInputHostReference(int32_t slot, int32_t value) = 0;
    virtual int16_t SetInputOption(int32_t slot, uint8_t option) = 0;
    virtual int16_t CreateOutputNode(int32_t slot, const char* name, int16_t flags, int32_t capacity) = 0;
    virtual int16_t CloseOutputNode(int32_t slot) = 0;
    virtual int16_t RenameOutputNode(int32_t slot, const char* name) = 0;
    // Events waiting in an input node's buffer after the last fetch.
    virtual int32_t GetWaitingCount(int32_t slot) = 0;
    // The drained record of an output node, or null.
    virtual SMIDIOutputRecord* GetOutputRecord(int32_t slot) = 0;
};

// Opens the host's MIDI interface of exactly that version for an instance number; null when refused.
typedef CHostMIDIInterface* (*HostMIDIOpener)(int32_t version, int32_t instanceNumber);

// The opener the effect layer uses: the host's MIDI framework by default; null means no MIDI.
HostMIDIOpener GetHostMIDIOpener();
// Replaces the opener (the stand-in host's binding, or a test's).
void SetHostMIDIOpener(HostMIDIOpener opener);
