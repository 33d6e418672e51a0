#pragma once
// The connection tables behind the host's connection selectors: arrays of
// connection records indexed from 1, and the one stem format offered.
#include <cstdint>

// A connection the effect layer owns; the processing callbacks write its buffer and frame count.
struct SConnectionRecord
{
    uint32_t hostWords[4]; // the host's own words
    void* buffer; // the port's buffer for the current call
    int32_t frames; // frames in that buffer
};

// Empties both tables.
void ClearConnections(SConnectionRecord** inputs, SConnectionRecord** outputs, int32_t inputCount, int32_t outputCount);
// out 1 when 1 <= index <= size and the entry is empty, else 0; always 0.
int16_t IsPortFree(int32_t index, uint8_t* isFree, SConnectionRecord* const* table, int32_t size);
// -7106 outside 1..size; else out = entry set; 0.
int16_t IsPortConnected(int32_t index, uint8_t* connected, SConnectionRecord* const* table, int32_t size);
// -7106 outside 1..size; -7107 when not connected; else clears the entry.
int16_t DisconnectPort(int32_t index, SConnectionRecord** table, int32_t size);
// -7106 outside 1..size; -7100 when taken and the record is not null; else stores (null clears).
int16_t ConnectInput(int32_t index, SConnectionRecord* record, SConnectionRecord** table, int32_t size);
// As ConnectInput with -7101.
int16_t ConnectOutput(int32_t index, SConnectionRecord* record, SConnectionRecord** table, int32_t size);
// Writes the one stem format (1, 2, 1 and 44100 Hz) into a stem info record.
int16_t GetDefaultStemInfo(int16_t a, int16_t b, char* record);
// 0 when the record holds that format with a rate other than 0, else -7104.
int16_t CheckStemInfo(int16_t a, int16_t b, const char* record);
