/*
 * Cursor objects wrap native handles, and three holders keep them alive: a permanent map with one
 * object per system kind, a bounded cache keyed by handle, and the retained current cursor.
 * Setting a cursor passes its handle to the desktop and remembers the object. Asking for the
 * current one goes the other way, from the desktop's handle back to an object.
 */
#include "platform/kit/KitCursor.h"

#include "platform/desktop/Desktop.h"
#include "platform/nativegraphics/NativeCursor.h"
#include "platform/nativegraphics/TBoundedCache.h"

#include <map>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

namespace {

using CCursorData = TNativeRefData<NativeCursorRef, NativeCursorRelease>;

id CursorOfKind(NativeCursorKind kind)
{
    // The map is never destroyed and its objects are never released, so callers may hold the
    // answer without retaining it. The reference into it stays valid, since std::map does not move
    // its entries.
    static std::map<int, id>& cursors = *new std::map<int, id>;
    id& cursor = cursors[kind];
    if (!cursor) {
        cursor = AllocInit(objc_getClass("NSCursor"));
        SetData(cursor, new CCursorData(NativeCursorCreateSystem(kind)));
    }
    return cursor;
}

template <NativeCursorKind K>
id CursorClassMethod(id, SEL)
{
    return CursorOfKind(K);
}

// The cursor object last made current (retained), while the desktop still shows its handle.
id g_currentCursor = nil;

id CursorCurrent(id, SEL)
{
    const NativeCursorRef current = D::Desktop::Get().GetCurrentCursor();
    CCursorData* data = Data<CCursorData>(g_currentCursor);
    // The remembered object counts only while the desktop still shows its handle. If another
    // handle was set directly on the desktop, the answer is the shared object of that handle's
    // kind, and the arrow when there is no handle.
    if (data && data->ref == current)
        return g_currentCursor;
    return CursorOfKind(current ? NativeCursorGetKind(current) : kNativeCursorArrow);
}

void CursorSet(id self, SEL)
{
    if (CCursorData* data = Data<CCursorData>(self)) {
        D::Desktop::Get().SetCurrentCursor(data->ref);
        // The caches let go of cursors nobody asked for lately: the current one stays.
        SetRetained(g_currentCursor, self);
    }
}

// The cursor objects of the handles last asked for. Never destroyed: it may be used until the
// process ends.
TBoundedCache<NativeCursorRef, id, Release>& Cursors()
{
    static auto& cursors = *new TBoundedCache<NativeCursorRef, id, Release>(kNativeObjectsKept);
    return cursors;
}

id CursorFor(NativeCursorRef handle)
{
    if (!handle)
        return nil;
    if (id* kept = Cursors().Find(handle))
        return *kept;
    const id cursor = AllocInit(objc_getClass("NSCursor"));
    // The object takes its own reference to the handle, which CCursorData gives back. This also
    // keeps the address from being reused by another cursor while it serves as a cache key.
    SetData(cursor, new CCursorData(NativeCursorRetain(handle)));
    // The cache takes over the reference from AllocInit and releases it on eviction, so callers
    // that keep the cursor must retain it.
    Cursors().Insert(handle, cursor);
    return cursor;
}

} // namespace

void RegisterCursor()
{
    const Class cursor = DefineClass("NSCursor", nullptr, true);
    AddClassMethod(cursor, "arrowCursor", CursorClassMethod<kNativeCursorArrow>);
    AddClassMethod(cursor, "pointingHandCursor", CursorClassMethod<kNativeCursorPointingHand>);
    AddClassMethod(cursor, "crosshairCursor", CursorClassMethod<kNativeCursorCrosshair>);
    AddClassMethod(cursor, "resizeUpCursor", CursorClassMethod<kNativeCursorResizeUp>);
    AddClassMethod(cursor, "resizeLeftRightCursor", CursorClassMethod<kNativeCursorResizeLeftRight>);
    AddClassMethod(cursor, "resizeUpDownCursor", CursorClassMethod<kNativeCursorResizeUpDown>);
    AddClassMethod(cursor, "operationNotAllowedCursor", CursorClassMethod<kNativeCursorOperationNotAllowed>);
    AddClassMethod(cursor, "IBeamCursor", CursorClassMethod<kNativeCursorIBeam>);
    AddClassMethod(cursor, "openHandCursor", CursorClassMethod<kNativeCursorOpenHand>);
    AddClassMethod(cursor, "currentCursor", CursorCurrent);
    AddMethod(cursor, "set", CursorSet);
}

} // namespace Detail

id CursorObjectFor(NativeCursorRef cursor)
{
    // Comes first because CursorFor finds NSCursor by name, which needs the class registered by
    // then.
    NSApplicationLoad();
    return Detail::CursorFor(cursor);
}

// The handle is borrowed: it is not retained for the caller. An object without cursor data answers
// null.
NativeCursorRef NativeCursorOf(id cursor)
{
    Detail::CCursorData* data = Detail::Data<Detail::CCursorData>(cursor);
    return data ? data->ref : nullptr;
}

} // namespace Kit
} // namespace Platform
