#pragma once
// The host-code handler installed in every shell of a DSP-chip object: the
// host's DSP runtime asks it for routines by selector (256-273); each routine
// finds the object that owns the DSP and performs one shell service on it.
// Nothing thrown passes a routine: it answers the host code of the exception
// (the code-info routine -1).
#include <cstdint>

#include "platform/hostsdk/FicFrameworks.h"

// The routine of a selector (or what the bundle's Dispatcher answers for it); null outside 256..273.
void* DSPRoutineForSelector(int16_t selector);

// Routine signatures by selector group.
typedef int32_t (*DSPWordRoutine)(FicDSP dsp, int32_t address, int32_t* value); // 256-258
typedef int32_t (*DSPBitsRoutine)(FicDSP dsp, int32_t address, int32_t mask, int32_t bits); // 259-261
typedef int32_t (*DSPShortRoutine)(FicDSP dsp, int16_t value); // 262
typedef int32_t (*DSPValueRoutine)(FicDSP dsp, int32_t value); // 263-265, 270, 271
typedef int32_t (*DSPPlainRoutine)(FicDSP dsp); // 266-269, 272
typedef int32_t (*DSPCodeInfoRoutine)(FicDSP dsp, int16_t selector, void* info); // 273
