/*
 * Checks that the dispatcher hands back the routine stored in a lookup record and answers 0 for
 * null and the other kinds tried, and that the port exports do nothing without a chip behind the
 * DSP.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "host/library/DSPShellExports.h"

namespace {

void SomeRoutine()
{
}

// The dispatcher record as the host lays it out.
struct SRecordBytes
{
    unsigned char bytes[24] = {};
    SRecordBytes(int32_t kind, int16_t selector, uintptr_t routine)
    {
        const int32_t one = 1;
        std::memcpy(bytes, &one, 4);
        std::memcpy(bytes + 4, &kind, 4);
        std::memcpy(bytes + 8, &selector, 2);
        // The pointer starts at byte 10, right after the two-byte selector, so it is unaligned and
        // has to be copied bytewise.
        std::memcpy(bytes + 10, &routine, sizeof routine);
    }
};

} // namespace

TEST(DSPShellExports, DispatcherHandsBackTheLookedUpRoutine)
{
    const uintptr_t routine = reinterpret_cast<uintptr_t>(&SomeRoutine);
    SRecordBytes lookup(kDispatchRoutineLookup, 256, routine);
    EXPECT_EQ(Dispatcher(lookup.bytes), routine);
    SRecordBytes init(kDispatchBeforeShellInit, 0, routine);
    EXPECT_EQ(Dispatcher(init.bytes), 0u);
    SRecordBytes pause(kDispatchAfterShellPause, 0, routine);
    EXPECT_EQ(Dispatcher(pause.bytes), 0u);
    EXPECT_EQ(Dispatcher(nullptr), 0u);
}

TEST(DSPShellExports, NoDSPObjectMeansNothingHappens)
{
    EXPECT_EQ(CDSPGetLoLong(nullptr), 0);
    CDSPDoHostCommand(nullptr, 3);
    CDSPSendLoLong(nullptr, 5);
    // A DSP record of the driver without a client object.
    unsigned char record[256] = {};
    // With all bytes zero, the client value is null wherever it sits in the record.
    EXPECT_EQ(CDSPGetLoLong(record), 0);
    CDSPDoHostCommand(record, 3);
    CDSPSendLoLong(record, 5);
}
