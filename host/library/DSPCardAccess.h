#pragma once
// The DSP-card and DSP-instance accessors, with their two paths: through the
// host's driver routines when the driver supports DSP shells, otherwise by
// reading the host's DSP and card records directly.
#include "platform/hostsdk/FicFrameworks.h"

#include <cstdint>

// Host command to a DSP.
int16_t DSPDoHostCommand(FicDSP dsp, uint16_t command, int32_t timeout);
// Host command once the DSP's host port is empty.
int16_t DSPDoHostCommandWhenPortEmpty(FicDSP dsp, uint16_t command, int32_t timeout);
// Host command with data words written before or after it and words read back.
int16_t DSPDoHostCommandWithData(FicDSP dsp, uint16_t command, uint8_t dataFirst, int32_t readCount,
    int32_t* readBuffer, int32_t writeCount, const int32_t* writeBuffer);
// Waits for the host bit of a flag (1, 2, 4, 8, 16, 32 select bits 2, 1, 0, 7, 8, 9); -1 for other flags.
int16_t DSPWaitHostFlag(FicDSP dsp, int32_t flag);
int16_t DSPSendLo24of32(FicDSP dsp, int32_t value, int32_t timeout); // low 24 bits to the host port
int16_t DSPGetLo24ofS32(FicDSP dsp, int32_t* value, int32_t timeout); // one 24-bit word, sign-extended
int16_t DSPSendLo24of32Check(FicDSP dsp, int32_t value, int32_t timeout); // checked send
int16_t DSPGetLo24ofS32Check(FicDSP dsp, int32_t* value, int32_t timeout); // checked receive
int16_t DSPSetHostBit(FicDSP dsp, int16_t bit, uint8_t value); // sets a host bit
int16_t DSPGetHostBit(FicDSP dsp, int16_t bit, uint8_t* value); // reads a host bit

// Whether the driver routines are used (set by CheckDSPShellSupport).
bool IsDSIShellSupportOn();
// The card data of a DSP (null with the driver routines).
void GetDSPCardData(FicDSP dsp, void** out);
// Whether the DSP is a DSP321.
bool IsDSP321(FicDSP dsp);
// Whether the DSP sits on a Presto card.
bool IsPrestoDSP(FicDSP dsp);
// Whether the DSP's card is of type 21.
bool IsCardType21(FicDSP dsp);
// Whether the DSP's card is of type 18.
bool IsCardType18(FicDSP dsp);
// The card type of a DSP.
int16_t GetCardTypeFromDSP(FicDSP dsp, int16_t* type);
// The driver type of a DSP's card (-1 for unknown cards).
int16_t DSPToDriverType(FicDSP dsp, int32_t* type);
int16_t GetNextDSP(FicDSP dsp, FicDSP* next); // the next DSP, or null
int16_t GetDSPClient(FicDSP dsp, void** client); // the DSP's client
int16_t GetDSPClientVal(FicDSP dsp, void** value); // the client's value (the owning object)
int16_t SetDSPClientVal(FicDSP dsp, void* value); // sets the client's value
int16_t GetDSPShell(FicDSP dsp, void** shell); // the DSP's shell
int16_t GetDSPInfoRecord(FicDSP dsp, void* record78); // copies the 78-byte info record
int16_t GetDSPCoreType(FicDSP dsp, int32_t* type); // the DSP core type
FicShell CreateDSPShell(); // a new shell record
int16_t DestroyDSPShell(FicShell shell); // frees a shell record
int16_t SetDSPShellID(FicShell shell, uintptr_t value);
int16_t SetDSPShellIsStandard(FicShell shell, uint8_t value);
int16_t SetDSPShellMaxLocation(FicShell shell, uintptr_t value);
int16_t SetDSPShellCode(FicShell shell, uintptr_t value);
int16_t SetDSPShellHostCodeHandler(FicShell shell, uintptr_t value);
// Whether any DSP of the host is a DSP321.
bool AnyDSPIsDSP321();
// Whether the host has a TDM2 card.
bool HasTDM2Card();
// Whether the host has a card of that type; throws CDAEError when the driver cannot be initialised.
bool HasCardOfType(int16_t type);
// Decides whether the driver routines are used; 0.
int16_t CheckDSPShellSupport();
