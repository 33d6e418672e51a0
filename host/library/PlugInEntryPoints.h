#pragma once
// Where the host meets the plug-in bundle: the exported entry points, the
// routine lookup and the bundle's resource map.
#include "platform/hostsdk/FicPlugIn.h"

#include <cstdint>

#define MORVIK_PLUGIN_EXPORT __attribute__((visibility("default")))

extern "C" {
// Keeps the bundle, creates and initialises the process group; 0 or a host code.
MORVIK_PLUGIN_EXPORT int32_t NewMachOPlugIn(CFBundleRef bundle);
// Releases the bundle and deletes the process group; never fails.
MORVIK_PLUGIN_EXPORT void CloseMachOPlugIn();
// The routine lookup (RoutineForSelector), read by the host as data.
MORVIK_PLUGIN_EXPORT extern FicRoutineLookup _PI_GetRoutineDescriptor;
// The bundle given to NewMachOPlugIn.
MORVIK_PLUGIN_EXPORT CFBundleRef CProcessGroupGetBundleRef();
// Makes the bundle's resource map current; returns the resource file current before
// (without a bundle or map nothing changes).
MORVIK_PLUGIN_EXPORT int16_t CProcessGroupUseResourceFile();
// Undoes CProcessGroupUseResourceFile, making previous current.
MORVIK_PLUGIN_EXPORT void CProcessGroupRestoreResourceFile(int16_t previous);
}

// 0 and the entry routine of a selector, or -9007 and null (above 173 or no routine).
int32_t RoutineForSelector(uint32_t selector, FicRoutine* out);

// Opens (first use) and selects the bundle's resource map; the previous resource file.
// Throws CDAEError -7400 without a bundle or when the map cannot be opened.
int16_t UsePlugInResFile();
// Makes previous current; closes the bundle's map with the last matching call.
void RestorePlugInResFile(int16_t previous);
// The plug-in bundle (null before NewMachOPlugIn).
CFBundleRef GetPlugInBundle();
// Stores the plug-in bundle.
void SetPlugInBundle(CFBundleRef bundle);
// The plug-in bundle, also written to out.
CFBundleRef GetPlugInBundleInto(CFBundleRef* out);
// Number of UsePlugInResFile calls not yet restored.
int16_t PlugInResFileUseCount();
