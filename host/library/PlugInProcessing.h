#pragma once
// What the host hands a worker's processing callback.
#include "platform/hostsdk/FicPlugInGraph.h"

#include <cstdint>

// Default callback A: connections that exist get their buffers; the instance runs on output 1.
int32_t DefaultProcessCallbackA(PlugInInstanceRecord record, SPlugInProcessContext* context);
// Default callback B: runs the instance only when every connection exists.
int32_t DefaultProcessCallbackB(PlugInInstanceRecord record, SPlugInProcessContext* context);
