#pragma once
// The record of a direct MIDI client registration with the host engine.
#include <cstdint>

class CProcess;
class CProcessType;

// Client handle, registered channel count, caller's value, then 50 host-owned entries.
struct SMIDIClientRecord
{
    uintptr_t fClient; // written by the host when a registration succeeds
    int32_t fChannelCount; // the count that was registered
    int32_t fValue; // the caller's value
    uint32_t fTable[50]; // host-owned entries
};

// Clears the whole record.
void ClearMIDIClientRecord(SMIDIClientRecord* record);

// Registers through the type with the largest channel count from count down to 1 that the host
// accepts (result 0 and a client handle); stores that count. 0 without registering for a count of 0;
// the last attempt's result when none succeeds.
int16_t RegisterMIDIClientWithFallback(
    CProcessType& type, SMIDIClientRecord* record, int32_t count, int32_t value, CProcess* process);
