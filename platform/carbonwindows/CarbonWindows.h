#pragma once
// Carbon windows over the offscreen desktop: a host's plug-in window is a
// QuickDraw port bound to a kit window. Cocoa code reaches that kit window the
// way it would wrap a Carbon window. A host in another image (a plug-in keeps
// its own copy of the desktop) hears of the desktop its windows live in
// through the window server record below.
//
// The window list holds the Carbon windows made with CreateNewWindow, front
// first: a new window goes in front, hidden and without a title.
#include "platform/corefoundation/CoreFoundation.h"
#include "platform/objcruntime/ObjCRuntime.h"
#include "platform/quickdraw/QuickDraw.h"

#include <cstddef>
#include <cstdint>

// The host binds its Carbon window to the kit window that shows it (nil unbinds).
void HIBindCarbonWindow(WindowRef window, Platform::ObjC::id cocoaWindow);
// The kit window of a Carbon window, retained for the caller; nil when there is none. For a
// window no kit window shows yet, when the host listens for window servers, a borderless kit
// window at the port's place and size is made and the host is told of it.
Platform::ObjC::id HICocoaWindowFromCarbonWindow(WindowRef window);

// One visible window of the desktop, as a host shows it on a real screen.
struct SHIWindowInfo
{
    uint64_t serial; // names the window for its life
    uint64_t parent; // serial of its parent window, 0 when none
    int32_t kind; // what it is (Platform::Desktop::WindowKind)
    int32_t level; // stacking level, higher in front
    int32_t x, y, width, height; // its content area on the desktop's screen, top-left origin
    bool key; // whether it is the key window
    bool modal; // whether it is the window of the innermost modal run
    const char* title; // UTF-8, valid until the desktop changes
};

// A host's loop that a modal run waits in: turns until ended(state) answers true or the host shuts down.
typedef void (*SHIModalPumpProc)(void* context, bool (*ended)(void* state), void* state);

// What a host drives of the desktop that a Carbon window's kit window lives in.
struct SHIWindowServer
{
    void (*mouseMove)(int32_t x, int32_t y); // screen point, top-left origin
    void (*mouseDown)(int32_t button); // 0 left, 1 right, 2 middle
    void (*mouseUp)(int32_t button);
    void (*wheel)(float lines);
    void (*setModifiers)(uint32_t flags); // the desktop's modifier bits
    void (*key)(int32_t keyCode, uint32_t character); // pressed and released
    void (*keyDown)(int32_t keyCode, uint32_t character); // pressed; pressed again while down, it repeats
    void (*keyUp)(int32_t keyCode, uint32_t character); // released
    void (*pushMenuAnswer)(const int32_t* path, int32_t count); // the next pop-up menu's item path
    void (*pushPanelAnswer)(const char* path); // the next file panel's answer; null cancels it
    void (*setAlertAnswer)(int32_t button); // the button the next alerts answer
    void (*advance)(uint64_t ms); // virtual time passes, then pending work runs
    bool (*saveSnapshot)(int32_t x, int32_t y, const char* path); // the window at a screen point as PNG
    // Redraws the window at a screen point and copies its content pixels (0xAARRGGBB, premultiplied,
    // row by row) into out when they fit capacity; its size, or 0 x 0 without window.
    void (*copyPixels)(int32_t x, int32_t y, uint32_t* out, size_t capacity, int32_t* width, int32_t* height);
    // The host closes its Carbon window: the kit window made for it goes.
    void (*closeWindow)(WindowRef window);
    // The visible windows back to front, as many as fit capacity; answers how many there are.
    int32_t (*listWindows)(SHIWindowInfo* out, int32_t capacity);
    // Redraws a window and copies its content pixels (as copyPixels) when they fit capacity; gives its size and
    // the content area painted since the last copy (x, y, width, height); false when no window has the serial.
    bool (*copyWindow)(
        uint64_t serial, uint32_t* out, size_t capacity, int32_t* width, int32_t* height, int32_t painted[4]);
    // A person moved the window: its content's new top-left corner on the desktop's screen.
    void (*moveWindow)(uint64_t serial, int32_t x, int32_t y);
    // A person closed the window with its close box.
    void (*closeDesktopWindow)(uint64_t serial);
    // The current cursor's kind (NativeCursorKind).
    int32_t (*currentCursor)();
    // Modal runs of windows of the kinds (bit n for Platform::Desktop::WindowKind n) wait in the host's loop from
    // now on; the others, and all with a null pump, answer from the script.
    void (*setModalPump)(SHIModalPumpProc pump, void* context, uint32_t kinds);
    // Selects the tab of that label in the modal window (else the key window, else the front one), as a click
    // on it would; false when there is none.
    bool (*pickTab)(const char* label);
    // Where the host's screen lies on the desktop's (x, y, width, height; 0 x 0: the desktop's whole screen):
    // dialogs and menus are placed to be seen there.
    void (*setVisibleArea)(int32_t x, int32_t y, int32_t width, int32_t height);
    // Copies an area (x, y, width, height) of a window's content pixels as last redrawn (as copyPixels, width
    // words a row) into out, without redrawing: a host follows the painted area copyWindow gives at the cost of
    // that area, not of the whole window. False when no window has the serial, the area is empty or leaves the
    // content, or it does not fit capacity.
    bool (*copyWindowArea)(uint64_t serial, const int32_t area[4], uint32_t* out, size_t capacity);
    // Long work of the desktop on the calling thread's loop (a paint, timers catching up) asks pending(context) as
    // it goes and ends early while it answers true: the host's session is ending. Null: the work always runs to
    // its end.
    void (*setStopCheck)(bool (*pending)(void* context), void* context);
    // Whether the host shows the windows' title bars itself (a window manager's, around the pixels it is given):
    // the desktop's title bars then take no pointer, which goes to what lies under them.
    void (*setHostTitleBars)(bool host);
    // Milliseconds until the desktop has work (a timer due, a task posted): 0 now, -1 none until input comes. A
    // host's loop sleeps that long when no input comes meanwhile.
    int64_t (*msToNextWork)();
    // A descriptor that turns readable when work comes to the desktop from another thread (a task posted, a timer
    // woken): a host's loop that sleeps until its input or the next work waits on it too; -1 when there is none.
    // Called on the desktop's thread; the desktop keeps it open.
    int (*wakeDescriptor)();
};

// The window server of this image's desktop, for a host in the same image.
const SHIWindowServer& HIDesktopWindowServer();

// The name a host exports its listener under: void (WindowRef, const SHIWindowServer*).
#define HI_HOST_WINDOW_SERVER_SYMBOL "MorvikHIHostWindowServer"
typedef void (*HIHostWindowServerProc)(WindowRef window, const SHIWindowServer* server);
// The name a host exports its stop check under: bool (), true once its session is ending. The plug-in hands it to
// the reads that may end early for a stop (its editor's skin, a preset), from before the host has a window server.
#define HI_HOST_STOP_PENDING_SYMBOL "MorvikHIHostStopPending"
typedef bool (*HIHostStopPendingProc)();
// The stop check the host exports, or null when it exports none: safe to ask on any thread.
HIHostStopPendingProc HIHostStopCheck();
// The name a host exports its phase watcher under: void (const char* phase, bool begins), told as a phase of the
// plug-in's reading or building that a stop may end begins and ends, by the phase's name ("skin", "picture", ...).
#define HI_HOST_STOP_PHASE_SYMBOL "MorvikHIHostStopPhase"
typedef void (*HIHostStopPhaseProc)(const char* phase, bool begins);
// The phase watcher the host exports, or null when it exports none.
HIHostStopPhaseProc HIHostStopPhase();

// The kind of a Carbon window.
typedef uint32_t WindowClass;
enum : WindowClass
{
    kFloatingWindowClass = 5,
    kDocumentWindowClass = 6
};

enum : OSStatus
{
    paramErr = -50,
    errInvalidWindowPtr = -5600,
    errWindowPropertyNotFound = -5604
};

// A window of the class whose port has the content bounds (global); it joins the list in front,
// hidden and untitled. paramErr without bounds or out.
OSStatus CreateNewWindow(WindowClass windowClass, uint32_t attributes, const Rect* bounds, WindowRef* out);
// Takes the window off the list and frees its port; unknown windows are ignored.
void DisposeWindow(WindowRef window);
// Shows the window.
void ShowWindow(WindowRef window);
// Whether the window is on the list.
Boolean IsValidWindowPtr(WindowRef window);
// Gives the window a title (copied).
OSStatus SetWindowTitleWithCFString(WindowRef window, CFStringRef title);
// A new string with the title; errWindowPropertyNotFound for a window never given one.
OSStatus CopyWindowTitleAsCFString(WindowRef window, CFStringRef* out);
// The frontmost visible window that is not floating, or null.
WindowRef FrontNonFloatingWindow();
// The next window of the class behind the given one (visible ones only when asked), or null.
WindowRef GetNextWindowOfClass(WindowRef window, WindowClass windowClass, Boolean mustBeVisible);
// Marks the window active or not; activating makes the kit window bound to it the key window.
OSStatus ActivateWindow(WindowRef window, Boolean activate);
// Whether the window was last activated.
Boolean IsWindowActive(WindowRef window);
