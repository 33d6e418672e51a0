#pragma once
// Stand-in for the Event Manager's queries and the tick and absolute clocks.
#include "platform/carbon/MacTypes.h"

// Ticks (1/60 s) since an unspecified origin, from the monotonic clock.
uint32_t TickCount();

// Nanoseconds of the monotonic clock, in the manner of the mach absolute time.
uint64_t mach_absolute_time();

// No event queue here: clears the record and answers false.
Boolean EventAvail(uint16_t eventMask, EventRecord* event);

// No keyboard here: every key reads as up.
void GetKeys(KeyMap keys);

// The decimal text of a number as a Pascal string (a leading minus for negatives).
void NumToString(int32_t number, Str255 text);

// Waits that many ticks; the stand-in only adds them up (see DelayedTicks).
void Delay(uint32_t ticks, uint32_t* finalTicks);

// Ticks asked of Delay since the start.
uint32_t DelayedTicks();

// A debugger message; the stand-in keeps the last one (see LastDebugString).
void DebugStr(ConstStr255Param message);

// The text of the last DebugStr, empty when none.
const char* LastDebugString();
