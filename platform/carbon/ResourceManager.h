#pragma once
// Stand-in for the Resource Manager: a chain of open resource maps with one
// current map. Maps opened for bundles are empty unless resources are added
// with AddResource, so lookups in them fail cleanly.
#include "platform/carbon/MacTypes.h"

// The reference number of the current resource map (0 when none is open).
ResFileRefNum CurResFile();

// Makes the map with that reference current; unknown references set resFNotFound.
void UseResFile(ResFileRefNum refNum);

// Result of the last Resource Manager call.
OSErr ResError();

// Sets what ResError answers (for the resource file reader's own failures).
void SetResError(OSErr error);

// Opens a new empty map and makes it current; returns its reference (above 0).
ResFileRefNum OpenEmptyResourceMap();

// Closes a map; the previous current map stays current unless it was this one.
void CloseResFile(ResFileRefNum refNum);

// Finds a resource in the current map (one-deep); null with resNotFound when absent.
Handle Get1Resource(ResType type, ResID id);

// Finds a resource in the current map and the maps opened before it.
Handle GetResource(ResType type, ResID id);

// Adds a copy of the data as a resource of the current map (used to give tests resources).
OSErr AddResourceData(ResType type, ResID id, const void* data, int32_t size);

// The same with a name (a Pascal string; null or empty: none).
OSErr AddNamedResourceData(ResType type, ResID id, ConstStr255Param name, const void* data, int32_t size);

// Finds a resource of the current map by its name; null with resNotFound when absent.
Handle Get1NamedResource(ResType type, ConstStr255Param name);

// The resource at a 1-based position among those of a type in the current map (in id order).
Handle Get1IndResource(ResType type, int16_t index);

// Id, type and name (Pascal) of a handle a lookup gave out and that is not released or detached;
// resNotFound otherwise. Null outs are skipped.
void GetResInfo(Handle resource, ResID* id, ResType* type, Str255 name);

// Releases a resource handle obtained from GetResource or Get1Resource.
void ReleaseResource(Handle resource);

// Resources here are copies: detaching only checks the handle.
void DetachResource(Handle resource);

// Number of resources of a type in the current map.
int16_t Count1Resources(ResType type);

// Entry index (from 1) of 'STR#' resource id as a Pascal string; empty when missing or malformed.
void GetIndString(Str255 text, ResID strListID, int16_t index);

// Opens a resource file (see ResourceFile.h) as a new current map; -1 with ResError on failure.
ResFileRefNum OpenResourceFile(const char* path);

// Adds every resource of a resource file to the current map; resFNotFound or eofErr (bad file).
OSErr ReadResourceFile(const char* path);
