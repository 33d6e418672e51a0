#pragma once
// The host's plug-in manager service (host callback selector 18), through
// which the plug-in graph registers its objects and describes them.
#include "platform/hostsdk/FicPlugInGraph.h"

#include <cstdint>

// The service, asked of the host callback once; null while unavailable.
IPlugInManagerService* GetPlugInManagerService();
// Forgets the answer (the next call asks again); for a new host connection and tests.
void ResetPlugInManagerService();

// Register/Unregister/Send through the service; 0 and nothing done without one.
int16_t RegisterWithPlugInManager(void* object, uint8_t kind);
int16_t UnregisterWithPlugInManager(void* object);
int16_t SendToPlugInManager(void* object, const uintptr_t* words, int32_t count);
