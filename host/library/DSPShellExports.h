#pragma once
// The C functions the host's DSP runtime calls: a DSP-chip object's host port
// for a DSP instance, and the hook through which shell routine lookups pass.
#include <cstdint>

// The dispatcher record's kinds.
enum : int32_t
{
    kDispatchRoutineLookup = 0,
    kDispatchBeforeShellInit = 1,
    kDispatchAfterShellPause = 2
};

// Nothing thrown passes these C functions.
extern "C" {
// Sends a host command through the DSP's object; nothing without one or when
// it throws (a command that timed out is not sent).
__attribute__((visibility("default"))) void CDSPDoHostCommand(void* dsp, int16_t command);
// One 24-bit word from the DSP's host port, sign-extended; 0 without an object,
// -1 when the object throws.
__attribute__((visibility("default"))) int32_t CDSPGetLoLong(void* dsp);
// The low 24 bits of the value to the DSP's host port; nothing without an
// object or when it throws.
__attribute__((visibility("default"))) void CDSPSendLoLong(void* dsp, int32_t value);
// For a routine lookup record the routine it carries, else 0.
__attribute__((visibility("default"))) uintptr_t Dispatcher(void* record);
}
