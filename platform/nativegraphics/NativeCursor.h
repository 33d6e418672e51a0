#pragma once
// Stand-in for the system cursors of the windowing system: reference-counted
// handles that carry the kind of cursor they show.
#include <cstdint>

typedef struct NativeCursor* NativeCursorRef;

// The system cursors there are.
enum NativeCursorKind : int32_t
{
    kNativeCursorArrow = 0,
    kNativeCursorPointingHand,
    kNativeCursorCrosshair,
    kNativeCursorResizeUp,
    kNativeCursorResizeLeftRight,
    kNativeCursorResizeUpDown,
    kNativeCursorOperationNotAllowed,
    kNativeCursorIBeam,
    kNativeCursorOpenHand
};

// A new handle to the system cursor of the kind (one reference, the caller's).
NativeCursorRef NativeCursorCreateSystem(NativeCursorKind kind);
// Adds a reference; returns the cursor. Null is ignored.
NativeCursorRef NativeCursorRetain(NativeCursorRef cursor);
// Drops a reference; the last one frees the handle.
void NativeCursorRelease(NativeCursorRef cursor);
// The number of references (0 for null).
int32_t NativeCursorGetRetainCount(NativeCursorRef cursor);
// The kind shown (the arrow for null).
NativeCursorKind NativeCursorGetKind(NativeCursorRef cursor);
