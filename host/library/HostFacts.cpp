/*
 * Answers two host questions, one from a fixed table and one from the live keyboard state.
 */
#include "host/library/HostFacts.h"

#include "host/library/CDAEError.h"
#include "platform/hostsdk/HostErrorCodes.h"
#include "platform/carbon/Events.h"

int16_t ChannelCountForStemFormat(int32_t stemFormat)
{
    static const int16_t kCounts[] = {1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8};
    // The unsigned cast makes negative codes large, so one comparison rejects both ends.
    if (uint32_t(stemFormat) > 10)
        throw CDAEError(HostError::kUnexpected);
    return kCounts[stemFormat];
}

bool IsOptionKeyDown()
{
    KeyMap keys;
    GetKeys(keys);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(keys);
    // Key code 58 is byte 58 / 8 = 7, bit 58 % 8 = 2.
    return (bytes[7] & 0x04) != 0;
}
