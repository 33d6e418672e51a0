#pragma once
// The record of a direct MIDI client registration with the host engine.
#include <cstdint>

class CDSPProcess;

/** 212 bytes: client handle, registered channel count, caller's value, 50 table entries. */
struct SMIDIClientRecord {
    uintptr_t fClient;        ///< written by the host when a registration succeeds
    int32_t fChannelCount;    ///< the count that was registered
    int32_t fValue;           ///< the caller's value
    uint32_t fTable[50];      ///< host-owned entries
};

/** Clears the whole record. */
void ClearMIDIClientRecord(SMIDIClientRecord* record);

/** Registers with the largest channel count from count down to 1 that the host accepts. */
int16_t RegisterMIDIClientWithFallback(SMIDIClientRecord* record, int32_t count, int32_t value, CDSPProcess* process);
