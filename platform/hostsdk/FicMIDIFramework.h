#pragma once
// The host's MIDI framework as a plug-in binds it: by bundle identifier and
// routine names ("FicMIDIOpen", ...) at run time, so only the routines' shapes
// are declared here. Results are 16-bit host codes (0 = no error).
#include <cstdint>

// The bundle identifier of the host's MIDI framework.
#define kHostMIDIFrameworkID "org.morvik.plughost.MIDI"

extern "C" {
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
}
