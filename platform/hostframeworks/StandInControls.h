#pragma once
// Switches of the stand-in host frameworks that a test or the stand-in host
// reaches by name (dlsym) in the loaded framework. They are not routines of
// the plug-in interface.
#include "platform/hostsdk/FicFrameworks.h"

#include <cstdint>

extern "C" {
// DAE: turns the automation token service on or off (off at load).
typedef void (*StandInDAESetTokenServiceProc)(int32_t on);
// DAE: answers the extended value-request query ('whsf') or not (not at load).
typedef void (*StandInDAESetExtendedRequestsProc)(int32_t on);
// DAE: number of tokens dispatched since the log was last cleared.
typedef int32_t (*StandInDAEDispatchedCountProc)();
// DAE: copies dispatched token `index` (header and payload, at most size bytes); its size or -1.
typedef int32_t (*StandInDAECopyDispatchedProc)(int32_t index, void* out, int32_t size);
// DAE: clears the dispatched-token log.
typedef void (*StandInDAEClearLogProc)();
// DAE: number of live critical sections, names and engine objects.
typedef int32_t (*StandInDAELiveCountProc)();
// DSI: the result InitSADriver answers (0 at load).
typedef void (*StandInDSISetInitResultProc)(int16_t result);
}
