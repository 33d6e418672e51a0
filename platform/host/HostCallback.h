#pragma once
// The host callback procedure that the stand-in host gives every plug-in
// (selector 14): it answers the plug-in manager request (callback 18) with the
// host's plug-in manager service and the value requests with zeros.
#include "platform/hostsdk/FicPlugIn.h"

namespace PlugHost {

// The host callback procedure: callback selector, component (unused), record handle or out pointer.
int16_t PlugHostCallback(int16_t selector, ComponentRecord* component, char** record);

// How often a callback selector has been received since the last reset.
int32_t GetHostCallbackCount(int16_t selector);

// Sets every callback count to 0.
void ResetHostCallbackCounts();

} // namespace PlugHost
