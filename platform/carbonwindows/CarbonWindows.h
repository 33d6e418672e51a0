#pragma once
// Carbon windows over the offscreen desktop: a host's plug-in window is a
// QuickDraw port that the host has bound to a kit window. Cocoa code reaches
// that kit window the way it would wrap a Carbon window.
#include "platform/objcruntime/ObjCRuntime.h"
#include "platform/quickdraw/QuickDraw.h"

/** The host binds its Carbon window to the kit window that shows it (nil unbinds). */
void HIBindCarbonWindow(WindowRef window, Platform::ObjC::id cocoaWindow);
/** The kit window of a Carbon window, retained for the caller; nil when the window has none. */
Platform::ObjC::id HICocoaWindowFromCarbonWindow(WindowRef window);
