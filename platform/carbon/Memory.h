#pragma once
// Stand-in for the Memory Manager's relocatable blocks.
#include "platform/carbon/MacTypes.h"

// A new relocatable block of that size, zero-filled; null (memFullErr) when it cannot be made.
Handle NewHandle(int32_t size);

// Same as NewHandle; the block is cleared in either case.
Handle NewHandleClear(int32_t size);

// Frees a handle and its block; null is ignored.
void DisposeHandle(Handle h);

// Size of the handle's block in bytes (0 for null).
int32_t GetHandleSize(Handle h);

// Resizes the block, keeping its content; sets MemError.
void SetHandleSize(Handle h, int32_t size);

// Blocks never move here: locking, unlocking and moving high only check the handle.
void HLock(Handle h);
void HUnlock(Handle h);
void MoveHHi(Handle h);

// Result of the last Memory Manager call.
OSErr MemError();
