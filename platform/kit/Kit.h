#pragma once
// A headless kit of window-system classes over the object runtime: strings,
// numbers, arrays, threads with run loops and perform-on-thread, autorelease
// pools, and the class names of views, windows, controls, events, cursors and
// fonts that the native GUI layer tests objects against. Only the behaviour
// that layer relies on is there.
//
// Classes are registered by NSApplicationLoad (any number of calls). Objects
// are made and used by messages, as on the system this stands in for:
//   id s = objc_msgSend<id>(objc_msgSendClass<id>(cls, alloc), initWithUTF8String, "text");
#include "platform/objcruntime/ObjCRuntime.h"

#include <cstddef>
#include <functional>

namespace Platform {
namespace Kit {

using ObjC::BOOL;
using ObjC::Class;
using ObjC::id;
using ObjC::SEL;

/** A point of the kit's float geometry. */
struct NSPoint
{
    float x;
    float y;
};

/** A size of the kit's float geometry. */
struct NSSize
{
    float width;
    float height;
};

/** A rectangle: origin (bottom-left unless the view is flipped) and size. */
struct NSRect
{
    NSPoint origin;
    NSSize size;
};

/** A rectangle from its four values. */
inline NSRect NSMakeRect(float x, float y, float w, float h)
{
    return NSRect{{x, y}, {w, h}};
}

/** Registers the kit's classes once and makes the first caller's thread the main thread. */
BOOL NSApplicationLoad();

/** The interned selector of a name (a short form of sel_registerName). */
inline SEL Selector(const char* name)
{
    return ObjC::sel_registerName(name);
}

/** A kit class by name after NSApplicationLoad (nil when unknown). */
Class KitClass(const char* name);

/** A new string object (retained for the caller) holding the UTF-8 text; "" for null. */
id NewString(const char* text);

/**
 * Number of calls performed on the thread (an NSThread object) and not run
 * yet; the thread's desktop run loop runs them (RunLoop::RunPending).
 */
size_t RunLoopPendingCount(id thread);

/** Makes the current thread the kit's main thread. */
void SetMainThreadToCurrent();

} // namespace Kit
} // namespace Platform
