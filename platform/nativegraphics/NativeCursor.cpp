/*
 * Keeps each cursor as a small heap record of a kind and a plain, unsynchronised reference count
 * that retain and release move.
 */
#include "platform/nativegraphics/NativeCursor.h"

struct NativeCursor
{
    int32_t refs = 1;
    NativeCursorKind kind = kNativeCursorArrow;
};

NativeCursorRef NativeCursorCreateSystem(NativeCursorKind kind)
{
    NativeCursor* cursor = new NativeCursor;
    cursor->kind = kind;
    return cursor;
}

NativeCursorRef NativeCursorRetain(NativeCursorRef cursor)
{
    if (cursor)
        ++cursor->refs;
    return cursor;
}

void NativeCursorRelease(NativeCursorRef cursor)
{
    // The null test comes first, so the count is touched only on a real handle: from 2 it drops to
    // 1 and stays, from 1 to 0 and is deleted.
    if (cursor && --cursor->refs == 0)
        delete cursor;
}

int32_t NativeCursorGetRetainCount(NativeCursorRef cursor)
{
    return cursor ? cursor->refs : 0;
}

NativeCursorKind NativeCursorGetKind(NativeCursorRef cursor)
{
    return cursor ? cursor->kind : kNativeCursorArrow;
}
