#pragma once
// What the host hands a worker's processing callback.
#include <cstdint>

/** The host's context of one processing call (fields in the host's order). */
struct SPlugInProcessContext {
    uint32_t hostWords[3];   ///< the host's own words
    void* fallbackBuffer;    ///< where outputs point when the instance cannot run
    uint32_t hostWords2[17]; ///< the host's own words
    int32_t hostValue;       ///< handed to the instance's processing hook
    int32_t frameCount;      ///< frames of this call
};

/**
 * The host's instance record of a worker: word 2 points at the custom data block,
 * from word 3 on one slot per port (inputs, then outputs), each pointing at the
 * location that holds that port's buffer.
 */
typedef uintptr_t* PlugInInstanceRecord;

/** A worker's processing callback. */
typedef int32_t (*PlugInProcessCallback)(PlugInInstanceRecord record, SPlugInProcessContext* context);

/** Default callback A: connections that exist get their buffers; the instance runs on output 1. */
int32_t DefaultProcessCallbackA(PlugInInstanceRecord record, SPlugInProcessContext* context);
/** Default callback B: runs the instance only when every connection exists. */
int32_t DefaultProcessCallbackB(PlugInInstanceRecord record, SPlugInProcessContext* context);
