/*
 * Registers a MIDI client by retrying with ever smaller channel counts until one is accepted.
 */
#include "host/library/MIDIClientRecord.h"

#include "host/library/CProcessType.h"
#include "platform/hostsdk/HostErrorCodes.h"

#include <cstring>

void ClearMIDIClientRecord(SMIDIClientRecord* record)
{
    if (record)
        std::memset(record, 0, sizeof *record);
}

int16_t RegisterMIDIClientWithFallback(
    CProcessType& type, SMIDIClientRecord* record, int32_t count, int32_t value, CProcess* process)
{
    if (!record)
        return HostError::kNullOut;
    record->fValue = value;
    if (count <= 0)
        return 0;
    int16_t result = 0;
    for (int32_t k = count; k >= 1; --k) {
        result = type.RegisterMIDIClient(k, process, record, record);
        // A zero result without a client handle still moves on to the next lower count. fClient is
        // not reset between attempts, so the record should arrive cleared.
        if (result == 0 && record->fClient != 0) {
            record->fChannelCount = k;
            return result;
        }
    }
    return result;
}
