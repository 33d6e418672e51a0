#pragma once
// The host's plug-in manager service (host callback selector 18) and what the
// host hands a worker's processing callback: shared by host and plug-in.
#include <cstdint>

// A message: words (integers and object pointers alike) and their length.
struct SPlugInMessage
{
    const uintptr_t* words; // the words
    uintptr_t* copy; // the sender's own copy of them
    int32_t byteLength; // length in bytes
};

// What the host offers; results are 16-bit host codes.
class IPlugInManagerService
{
public:
    // Registers an object of a kind (plug-in 3, input 4, output 5, worker 7, data 8).
    virtual int16_t Register(void* object, uint8_t kind) = 0;
    // Forgets an object.
    virtual int16_t Unregister(void* object) = 0;
    // Sends a message about an object.
    virtual int16_t Send(void* object, SPlugInMessage* message) = 0;

protected:
    ~IPlugInManagerService() = default;
};

// Kinds of registered objects.
enum : uint8_t
{
    kPlugInObjectKind = 3,
    kInputPortObjectKind = 4,
    kOutputPortObjectKind = 5,
    kWorkerObjectKind = 7,
    kDataObjectKind = 8
};

// The host's context of one processing call (fields in the host's order).
struct SPlugInProcessContext
{
    uint32_t hostWords[3]; // the host's own words
    void* fallbackBuffer; // where outputs point when the instance cannot run
    uint32_t hostWords2[17]; // the host's own words
    int32_t hostValue; // handed to the instance's processing hook
    int32_t frameCount; // frames of this call
};

// The most frames a host asks of one processing call: a plug-in prepares its buffers for that many before the first.
constexpr int32_t kFicMaxFrameCount = 8192;

// The host's instance record of a worker: word 2 points at the custom data block,
// from word 3 on one slot per port (inputs, then outputs), each pointing at the
// location that holds that port's buffer.
typedef uintptr_t* PlugInInstanceRecord;

// A worker's processing callback.
typedef int32_t (*PlugInProcessCallback)(PlugInInstanceRecord record, SPlugInProcessContext* context);
