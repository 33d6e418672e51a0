#pragma once
// The framework's key codes and modifier numbers from kit key events.
#include "framework/gui/osx/ObjCTypes.h"

#include <cstdint>

namespace Morvik {
namespace GUI {

// Key codes produced by this layer.
enum
{
    kKeyOther = 0,
    kKeyReturn = 1,
    kKeySpace = 2,
    kKeyEscape = 4,
    kKeyShift = 5,
    kKeyOption = 6,
    kKeyUp = 7,
    kKeyDown = 8,
    kKeyLeft = 9,
    kKeyRight = 10,
    kKeyPageUp = 11,
    kKeyPageDown = 12,
    kKeyNone = 15
};

// Modifier flag bits of kit events.
const uint32_t kNativeShiftFlag = 0x20000;
const uint32_t kNativeControlFlag = 0x40000;
const uint32_t kNativeOptionFlag = 0x80000;

// The key code of one character of a key-down or key-up event.
int MapKeyCharacter(uint16_t character);
// The key code of a modifier change with these flags (Option before Shift).
int MapModifierChange(uint32_t modifierFlags);
// The key code of a kit event (15 for nil or events that are not keys).
int KeyCodeOfNSEvent(id event);
// Whether modifier 0 (Option), 1 (Shift) or 2 (Control) is down in the flags.
bool IsModifierInFlags(uint32_t modifierFlags, int modifier);
// The same for a kit event; false for nil.
bool IsNSEventModifierDown(id event, int modifier);
// Whether a kit key event repeats a held key; false for nil.
bool IsNSEventRepeat(id event);
// The single character of a key event as a signed 8-bit value; -1 unless it has exactly one, of one byte
// (past U+00FF, a function key or a letter of another script types none the controls read).
int CharacterOfNSEvent(id event);

} // namespace GUI
} // namespace Morvik
