#pragma once
// Carbon windows over the offscreen desktop: a host's plug-in window is a
// QuickDraw port bound to a kit window. Cocoa code reaches that kit window the
// way it would wrap a Carbon window. A host in another image (a plug-in keeps
// its own copy of the desktop) hears of the desktop its windows live in
// through the window server record below.
#include "platform/objcruntime/ObjCRuntime.h"
#include "platform/quickdraw/QuickDraw.h"

#include <cstddef>
#include <cstdint>

/** The host binds its Carbon window to the kit window that shows it (nil unbinds). */
void HIBindCarbonWindow(WindowRef window, Platform::ObjC::id cocoaWindow);
/** The kit window of a Carbon window, retained for the caller; nil when there is none. For a
 *  window no kit window shows yet, when the host listens for window servers, a borderless kit
 *  window at the port's place and size is made and the host is told of it. */
Platform::ObjC::id HICocoaWindowFromCarbonWindow(WindowRef window);

/** What a host drives of the desktop that a Carbon window's kit window lives in. */
struct SHIWindowServer
{
    void (*mouseMove)(int32_t x, int32_t y); ///< screen point, top-left origin
    void (*mouseDown)(int32_t button); ///< 0 left, 1 right, 2 middle
    void (*mouseUp)(int32_t button);
    void (*wheel)(float lines);
    void (*setModifiers)(uint32_t flags); ///< the desktop's modifier bits
    void (*key)(int32_t keyCode, uint32_t character); ///< pressed and released
    void (*pushMenuAnswer)(const int32_t* path, int32_t count); ///< the next pop-up menu's item path
    void (*pushPanelAnswer)(const char* path); ///< the next file panel's answer; null cancels it
    void (*setAlertAnswer)(int32_t button); ///< the button the next alerts answer
    void (*advance)(uint64_t ms); ///< virtual time passes, then pending work runs
    bool (*saveSnapshot)(int32_t x, int32_t y, const char* path); ///< the window at a screen point as PNG
    /** Redraws the window at a screen point and copies its content pixels (0xAARRGGBB, premultiplied,
     *  row by row) into out when they fit capacity; its size, or 0 x 0 without window. */
    void (*copyPixels)(int32_t x, int32_t y, uint32_t* out, size_t capacity, int32_t* width, int32_t* height);
    /** The host closes its Carbon window: the kit window made for it goes. */
    void (*closeWindow)(WindowRef window);
};

/** The name a host exports its listener under: void (WindowRef, const SHIWindowServer*). */
#define HI_HOST_WINDOW_SERVER_SYMBOL "MorvikHIHostWindowServer"
typedef void (*HIHostWindowServerProc)(WindowRef window, const SHIWindowServer* server);
