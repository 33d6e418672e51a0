#pragma once
// The host's MIDI service as the stand-in host offers it: a framework bundle
// ("MIDI.framework", identifier below) whose C routines a plug-in binds by
// name at run time. Interfaces are opened by version (1 to 7) for an
// instance number; each has 16 input and 16 output node slots. Events are
// 16-byte records: a 32-bit frame offset, a 32-bit byte count, the bytes.
#include <cstdint>

/** The bundle identifier of the stand-in MIDI framework. */
#define kHostMIDIFrameworkID "org.morvik.plughost.MIDI"

extern "C" {
/** Plug-in side. Results are 16-bit host codes (0 = no error). */
typedef void* (*HostMIDIOpenProc)(int32_t version, int32_t instanceNumber);
typedef int16_t (*HostMIDICloseProc)(void* midi);
typedef int16_t (*HostMIDICreateInputProc)(
    void* midi, int32_t slot, const char* name, int32_t flags, int32_t hostReference, void* buffer);
typedef int16_t (*HostMIDISlotProc)(void* midi, int32_t slot);
typedef int16_t (*HostMIDIFetchProc)(void* midi, int32_t a, int32_t b);
typedef int16_t (*HostMIDIRenameProc)(void* midi, int32_t slot, const char* name);
typedef int16_t (*HostMIDISetValueProc)(void* midi, int32_t slot, int32_t value);
typedef int16_t (*HostMIDICreateOutputProc)(
    void* midi, int32_t slot, const char* name, int16_t flags, int32_t capacity);
typedef int32_t (*HostMIDICountProc)(void* midi, int32_t slot);
typedef void* (*HostMIDIRecordProc)(void* midi, int32_t slot);

/** Host side: queues an event for the next fetch of every open input node. */
typedef void (*StandInMIDIQueueProc)(const unsigned char* event);
/** Host side: number of open input nodes; copies the display name of the first one. */
typedef int32_t (*StandInMIDIInputNodesProc)(char* firstName, int32_t size);
}
