/*
 * Provides toolbox event and timing calls without a real event system. Time comes from the
 * monotonic clock, input queries report nothing, and delays and debug messages are kept in
 * file-level variables for later reading.
 */
#include "platform/carbon/Events.h"

#include "platform/clock/MonotonicClock.h"

#include <cstdio>
#include <cstring>

uint32_t TickCount()
{
    // Multiplying before dividing keeps fractions of a second: 50,000,000 ns gives 3 ticks, where
    // dividing first would give 0.
    return uint32_t(Platform::MonotonicNanoseconds() * 60 / 1000000000ull);
}

uint64_t mach_absolute_time()
{
    return Platform::MonotonicNanoseconds();
}

Boolean EventAvail(uint16_t, EventRecord* event)
{
    if (event)
        std::memset(event, 0, sizeof *event);
    return false;
}

void GetKeys(KeyMap keys)
{
    if (keys)
        std::memset(keys, 0, sizeof(KeyMap));
}

void NumToString(int32_t number, Str255 text)
{
    if (!text)
        return;
    // The longest text, "-2147483648", takes 11 characters and a terminator.
    char digits[16];
    const int n = std::snprintf(digits, sizeof digits, "%d", int(number));
    text[0] = (unsigned char)n;
    std::memcpy(text + 1, digits, size_t(n));
}

namespace {
uint32_t gDelayedTicks = 0;
}

void Delay(uint32_t ticks, uint32_t* finalTicks)
{
    gDelayedTicks += ticks;
    if (finalTicks)
        *finalTicks = TickCount();
}

uint32_t DelayedTicks()
{
    return gDelayedTicks;
}

namespace {
char gLastDebugString[256] = {0};
}

void DebugStr(ConstStr255Param message)
{
    // The length byte is at most 255, so the terminator still fits the 256-byte buffer; a null
    // message stores an empty text.
    const size_t n = message ? message[0] : 0;
    if (n)
        std::memcpy(gLastDebugString, message + 1, n);
    gLastDebugString[n] = 0;
}

const char* LastDebugString()
{
    return gLastDebugString;
}
