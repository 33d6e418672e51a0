#pragma once
// The host's plug-in manager service (host callback selector 18), through
// which the plug-in graph registers its objects and describes them.
#include <cstdint>

/** A message: words (integers and object pointers alike) and their length. */
struct SPlugInMessage {
    const uintptr_t* words; ///< the words
    uintptr_t* copy;        ///< the sender's own copy of them
    int32_t byteLength;     ///< length in bytes
};

/** What the host offers; results are 16-bit host codes. */
class IPlugInManagerService {
public:
    /** Registers an object of a kind (plug-in 3, input 4, output 5, worker 7, data 8). */
    virtual int16_t Register(void* object, uint8_t kind) = 0;
    /** Forgets an object. */
    virtual int16_t Unregister(void* object) = 0;
    /** Sends a message about an object. */
    virtual int16_t Send(void* object, SPlugInMessage* message) = 0;

protected:
    ~IPlugInManagerService() = default;
};

/** Kinds of registered objects. */
enum : uint8_t {
    kPlugInObjectKind = 3,
    kInputPortObjectKind = 4,
    kOutputPortObjectKind = 5,
    kWorkerObjectKind = 7,
    kDataObjectKind = 8
};

/** The service, asked of the host callback once; null while unavailable. */
IPlugInManagerService* GetPlugInManagerService();
/** Forgets the answer (the next call asks again); for a new host connection and tests. */
void ResetPlugInManagerService();

/** Register/Unregister/Send through the service; 0 and nothing done without one. */
int16_t RegisterWithPlugInManager(void* object, uint8_t kind);
int16_t UnregisterWithPlugInManager(void* object);
int16_t SendToPlugInManager(void* object, const uintptr_t* words, int32_t count);
