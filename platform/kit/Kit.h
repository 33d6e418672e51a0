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
#include "platform/objcruntime/ObjCEncoding.h"
#include "platform/objcruntime/ObjCRuntime.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

struct NativeCursor;
struct NativeFont;

namespace Platform {
namespace Desktop {
struct Event;
class View;
class Window;
} // namespace Desktop
} // namespace Platform

namespace Platform {
namespace Kit {

using ObjC::BOOL;
using ObjC::Class;
using ObjC::id;
using ObjC::SEL;

// A point of the kit's float geometry.
struct NSPoint
{
    float x;
    float y;
};

// A size of the kit's float geometry.
struct NSSize
{
    float width;
    float height;
};

// A rectangle: origin (bottom-left unless the view is flipped) and size.
struct NSRect
{
    NSPoint origin;
    NSSize size;
};

} // namespace Kit

namespace ObjC {

// The point's encoding, as the runtime's methods carry it.
template <>
struct TEncoding<Kit::NSPoint>
{
    static constexpr auto value
        = EncodingText("{_NSPoint=") + TEncoding<float>::value + TEncoding<float>::value + EncodingText("}");
    static constexpr auto name = EncodingText("{_NSPoint}");
};

// The size's encoding.
template <>
struct TEncoding<Kit::NSSize>
{
    static constexpr auto value
        = EncodingText("{_NSSize=") + TEncoding<float>::value + TEncoding<float>::value + EncodingText("}");
    static constexpr auto name = EncodingText("{_NSSize}");
};

// The rectangle's encoding: its origin and size.
template <>
struct TEncoding<Kit::NSRect>
{
    static constexpr auto value = EncodingText("{_NSRect=") + TEncoding<Kit::NSPoint>::value
        + TEncoding<Kit::NSSize>::value + EncodingText("}");
    static constexpr auto name = EncodingText("{_NSRect}");
};

} // namespace ObjC

namespace Kit {

// A rectangle from its four values.
inline NSRect NSMakeRect(float x, float y, float w, float h)
{
    return NSRect{{x, y}, {w, h}};
}

// Registers the kit's classes once and makes the first caller's thread the main thread.
BOOL NSApplicationLoad();

// The interned selector of a name (a short form of sel_registerName).
inline SEL Selector(const char* name)
{
    return ObjC::sel_registerName(name);
}

// A kit class by name after NSApplicationLoad (nil when unknown).
Class KitClass(const char* name);

// A new string object (retained for the caller) holding the UTF-8 text; "" for null.
id NewString(const char* text);

// The process-lifetime string object of a constant text (such as a notification name).
id ConstantString(const char* text);

// Number of calls performed on the thread (an NSThread object) and not run
// yet; the thread's desktop run loop runs them (RunLoop::RunPending).
size_t RunLoopPendingCount(id thread);

// Makes the current thread the kit's main thread.
void SetMainThreadToCurrent();

// A new event object (retained for the caller) for a desktop event in a window (may be nil).
id NewEvent(const Platform::Desktop::Event& event, id window);

// The events posted to the application (postEvent:atStart:) and not delivered yet, front first.
std::vector<id> PostedEvents();

// The desktop view behind a view object, or null.
Platform::Desktop::View* DesktopViewOf(id view);
// The view object of a desktop view, or nil.
id ViewOfDesktopView(Platform::Desktop::View* view);
// The desktop window behind a window object, or null.
Platform::Desktop::Window* DesktopWindowOf(id window);
// The window object of a desktop window, or nil.
id WindowOfDesktopWindow(Platform::Desktop::Window* window);

// What a person does while a modal loop runs: called once per turn of the
// loop with the modal window; it stops the loop by closing the window or by
// stopModal. A modal loop without a hook ends at once with the abort answer.
void SetModalHook(std::function<void(id window)> hook);

// The cursor object of a native cursor handle of the graphics stand-in (the
// same object for the same handle; the handle is retained while the object lives).
id CursorObjectFor(::NativeCursor* cursor);
// The native cursor handle of a cursor object, or null.
::NativeCursor* NativeCursorOf(id cursor);

// Queues what a person does with the next menu that pops up: the path of
// item indices to choose (into sub-menus), or an empty path to dismiss it.
// A menu that pops up with no answer queued is dismissed.
void PushMenuAnswer(const std::vector<int>& path);
// Number of menus that popped up since the process started.
int MenusShown();

// What the last open or save panel was run with.
struct PanelRun
{
    // 0 open, 1 save.
    int kind = 0;
    std::string title;
    std::string directory;
    std::string file;
    // The allowed extensions; empty when every file was allowed.
    std::vector<std::string> types;
    bool typesGiven = false;
};

// Queues the path the next open or save panel answers with (confirming it).
void PushPanelAnswer(const std::string& path);
// Queues a cancel for the next panel (also the answer when nothing is queued).
void PushPanelCancel();
// The last panel run.
const PanelRun& LastPanelRun();

// Types text into a text field as a person would: the first typing begins
// an edit (textDidBeginEditing:), each character changes the text
// (textDidChange:). EndEditing ends the edit (textDidEndEditing:).
void TypeText(id field, const std::string& text);
// Ends the edit of a text field that is being typed into.
void EndEditing(id field);

// The font object of a native font of the graphics stand-in (one object per font, retained while it lives).
id FontObjectFor(::NativeFont* font);
// The native font of a font object, or null.
::NativeFont* NativeFontOf(id font);

// What the OpenGL renderer offers: pixel formats asking for more are refused.
struct OpenGLProfile
{
    // Whether accelerated formats exist.
    bool accelerated = true;
    // The most samples a multisampled format may ask for (0: no multisampling).
    int maxSamples = 4;
};
// Sets the OpenGL profile.
void SetOpenGLProfile(const OpenGLProfile& profile);
// The attributes of the last pixel format that was made (empty when none was).
const std::vector<uint32_t>& LastPixelFormatAttributes();

// The abort answer of a modal loop.
const int kModalResponseAbort = -1001;
// The stop answer of a modal loop.
const int kModalResponseStop = -1000;

} // namespace Kit
} // namespace Platform
