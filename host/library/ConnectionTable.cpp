/*
 * Tracks port connections in caller-supplied arrays of record pointers, where a null entry marks a
 * free port. Port numbers start at 1, so the port functions check the range before they subtract 1
 * to reach the entry. Only pointers are stored or cleared: the records are not read, copied or
 * freed, so their lifetime stays with the caller. The two stem functions use no table and work on
 * the raw bytes of a host record.
 */
#include "host/library/ConnectionTable.h"

#include "platform/hostsdk/HostErrorCodes.h"

#include <cstring>

namespace {

bool InRange(int32_t index, int32_t size)
{
    return index >= 1 && index <= size;
}

int16_t Connect(int32_t index, SConnectionRecord* record, SConnectionRecord** table, int32_t size, int16_t taken)
{
    if (!table || !InRange(index, size))
        return HostError::kPortOutOfRange;
    // A null record gets past this test even on an occupied port, so connecting null empties the
    // entry. Connecting the same record to its port a second time still answers taken.
    if (table[index - 1] && record)
        return taken;
    table[index - 1] = record;
    return 0;
}

} // namespace

void ClearConnections(SConnectionRecord** inputs, SConnectionRecord** outputs, int32_t inputCount, int32_t outputCount)
{
    for (int32_t i = 0; inputs && i < inputCount; ++i)
        inputs[i] = nullptr;
    for (int32_t i = 0; outputs && i < outputCount; ++i)
        outputs[i] = nullptr;
}

int16_t IsPortFree(int32_t index, uint8_t* isFree, SConnectionRecord* const* table, int32_t size)
{
    // The range test must come before the table read, because index 0 or size + 1 would read
    // outside the array. Such an index counts as not free rather than as an error.
    uint8_t answer = table && InRange(index, size) && !table[index - 1];
    if (isFree)
        *isFree = answer;
    return 0;
}

int16_t IsPortConnected(int32_t index, uint8_t* connected, SConnectionRecord* const* table, int32_t size)
{
    if (!table || !InRange(index, size))
        return HostError::kPortOutOfRange;
    if (connected)
        *connected = table[index - 1] != nullptr;
    return 0;
}

int16_t DisconnectPort(int32_t index, SConnectionRecord** table, int32_t size)
{
    if (!table || !InRange(index, size))
        return HostError::kPortOutOfRange;
    if (!table[index - 1])
        return HostError::kPortNotAttached;
    table[index - 1] = nullptr;
    return 0;
}

int16_t ConnectInput(int32_t index, SConnectionRecord* record, SConnectionRecord** table, int32_t size)
{
    return Connect(index, record, table, size, HostError::kInputPortInUse);
}

int16_t ConnectOutput(int32_t index, SConnectionRecord* record, SConnectionRecord** table, int32_t size)
{
    return Connect(index, record, table, size, HostError::kOutputPortInUse);
}

int16_t GetDefaultStemInfo(int16_t, int16_t, char* record)
{
    if (!record)
        return 0;
    const int16_t words[3] = {1, 2, 1};
    const float rate = 44100.0f;
    // The words fill bytes 2 to 7 and the rate bytes 8 to 11; bytes 0 and 1 keep what the caller
    // had there.
    std::memcpy(record + 2, words, sizeof words);
    std::memcpy(record + 8, &rate, sizeof rate);
    return 0;
}

int16_t CheckStemInfo(int16_t, int16_t, const char* record)
{
    if (!record)
        return HostError::kBadPortFormat;
    int16_t words[3];
    float rate;
    std::memcpy(words, record + 2, sizeof words);
    std::memcpy(&rate, record + 8, sizeof rate);
    // A NaN rate is no rate either.
    if (words[0] == 1 && words[1] == 2 && words[2] == 1 && rate != 0.0f && rate == rate)
        return 0;
    return HostError::kBadPortFormat;
}
