#pragma once
// The stand-in host's MIDI framework, loaded like the plug-in loads it, to queue events for the instances' input
// nodes.
#include "platform/host/midi/HostMIDIService.h"

#include <cstdint>
#include <dlfcn.h>

struct SMIDIHost
{
    SMIDIHost()
        : handle(dlopen(MORVIK_FRAMEWORKS_DIR "/MIDI.framework/MIDI", RTLD_NOW | RTLD_LOCAL))
        , queue(handle ? reinterpret_cast<StandInMIDIQueueProc>(dlsym(handle, "StandInMIDIQueue")) : nullptr)
    {
    }
    ~SMIDIHost()
    {
        if (handle)
            dlclose(handle);
    }
    SMIDIHost(const SMIDIHost&) = delete;
    SMIDIHost& operator=(const SMIDIHost&) = delete;
    // Queues a three-byte message for the next fetch of every open input node, as a host's render does.
    void Queue(uint8_t status, uint8_t data1, uint8_t data2)
    {
        const unsigned char event[16] = {0, 0, 0, 0, 3, 0, 0, 0, status, data1, data2};
        queue(event);
    }
    void* handle;
    StandInMIDIQueueProc queue; // looked up once: a look-up may lock
};
