#pragma once
// A native input event as the offscreen desktop delivers it to a view: the
// fields and numbers of the Cocoa event record the native layer wraps.
#include <cstdint>
#include <string>

#include "platform/desktop/Geometry.h"

namespace Platform {
namespace Desktop {

// Event types, numbered as the native event types.
enum EventType : int32_t
{
    kEventLeftMouseDown = 1,
    kEventLeftMouseUp = 2,
    kEventRightMouseDown = 3,
    kEventRightMouseUp = 4,
    kEventMouseMoved = 5,
    kEventLeftMouseDragged = 6,
    kEventRightMouseDragged = 7,
    kEventMouseEntered = 8,
    kEventMouseExited = 9,
    kEventKeyDown = 10,
    kEventKeyUp = 11,
    kEventFlagsChanged = 12,
    kEventScrollWheel = 22,
    kEventOtherMouseDown = 25,
    kEventOtherMouseUp = 26,
    kEventOtherMouseDragged = 27
};

// Modifier flag bits, as the native modifier flags.
enum ModifierFlag : uint32_t
{
    kModifierShift = 0x20000,
    kModifierControl = 0x40000,
    kModifierOption = 0x80000,
    kModifierCommand = 0x100000
};

// Key codes of the desktop's keyboard for the keys tests name (native virtual key codes).
enum KeyCode : int32_t
{
    kKeyCodeReturn = 36,
    kKeyCodeTab = 48,
    kKeyCodeSpace = 49,
    kKeyCodeDelete = 51,
    kKeyCodeEscape = 53,
    kKeyCodeShift = 56,
    kKeyCodeOption = 58,
    kKeyCodeControl = 59,
    kKeyCodeKeypadEnter = 76,
    kKeyCodeHome = 115,
    kKeyCodePageUp = 116,
    kKeyCodeForwardDelete = 117,
    kKeyCodeEnd = 119,
    kKeyCodePageDown = 121,
    kKeyCodeLeft = 123,
    kKeyCodeRight = 124,
    kKeyCodeDown = 125,
    kKeyCodeUp = 126
};

// One input event. Positions are in the receiving view's coordinates.
struct Event
{
    // What happened (EventType).
    int32_t type = 0;
    // Modifier keys down (ModifierFlag bits).
    uint32_t modifierFlags = 0;
    // Pointer position in the receiving view (top-left origin).
    Point location;
    // Pointer position in the window's content (top-left origin).
    Point locationInWindow;
    // Pointer position on the screen (top-left origin).
    Point screenLocation;
    // Button of a press or release: 0 left, 1 right, 2 and up other.
    int32_t buttonNumber = 0;
    // Presses counted as one click sequence (1 single, 2 double, ...); 0 for other events.
    int32_t clickCount = 0;
    // Buttons down while the event happened: bit n for button n.
    uint32_t pressedButtons = 0;
    // Vertical wheel movement, lines (positive away from the user).
    float deltaY = 0.0f;
    // Native key code of a key event.
    int32_t keyCode = 0;
    // Typed characters (UTF-16).
    std::u16string characters;
    // Characters of the key without modifiers (UTF-16).
    std::u16string charactersIgnoringModifiers;
    // Whether a key event repeats a held key.
    bool isRepeat = false;
    // Clock milliseconds when it happened.
    uint64_t timestamp = 0;
};

} // namespace Desktop
} // namespace Platform
