#pragma once
// The host's MIDI service as the stand-in host offers it: a framework bundle
// ("MIDI.framework") whose C routines a plug-in binds by name at run time
// (their shapes and the bundle identifier: FicMIDIFramework.h). Interfaces
// are opened by version (1 to 7) for an instance number; each has 16 input
// and 16 output node slots. Events are 16-byte records: a 32-bit frame
// offset, a 32-bit byte count, the bytes. Below: the host side's own routines.
// A fetch runs on the render thread: it neither allocates, locks nor waits.
#include "platform/hostsdk/FicMIDIFramework.h"

#include <cstdint>

// Events that wait for a fetch at most: one queued past them is dropped.
constexpr uint64_t kStandInMIDIQueuedEvents = 65536;
// Interfaces open at once at most: an open past them fails.
constexpr int32_t kStandInMIDIInterfaces = 256;

extern "C" {
// Host side: queues an event for the next fetch of every open input node (dropped when the queue is full). One thread
// queues (the host's render): it takes no lock, allocates nothing and makes no system call.
typedef void (*StandInMIDIQueueProc)(const unsigned char* event);
// Host side: number of open input nodes; copies the display name of the first one.
typedef int32_t (*StandInMIDIInputNodesProc)(char* firstName, int32_t size);
}
