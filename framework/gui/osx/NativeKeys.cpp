/*
 * Translates kit key events into the framework's key codes, modifier answers and characters.
 * KeyCodeOfNSEvent reads the event type first and then takes one of two paths: the character for
 * key-down and key-up, or the modifier flags for a modifier change. The functions keep no state
 * apart from selectors looked up once.
 */
#include "framework/gui/osx/NativeKeys.h"

#include "platform/desktop/Event.h"

namespace Morvik {
namespace GUI {

using namespace Platform::ObjC;
using Platform::Kit::Selector;

namespace {

// The one character of a string object, or false when it has not exactly one.
bool SingleCharacter(id string, uint16_t& character)
{
    static const SEL length = Selector("length");
    static const SEL characterAtIndex = Selector("characterAtIndex:");
    // A dead key may deliver an empty string, which fails here like a longer one; the output then
    // stays untouched.
    if (!string || objc_msgSend<uint32_t>(string, length) != 1)
        return false;
    character = objc_msgSend<unsigned short>(string, characterAtIndex, 0u);
    return true;
}

} // namespace

int MapKeyCharacter(uint16_t character)
{
    switch (character) {
    case 13: return kKeyReturn;
    case 32: return kKeySpace;
    case 27: return kKeyEscape;
    case 0xF700: return kKeyUp;
    case 0xF701: return kKeyDown;
    case 0xF702: return kKeyLeft;
    case 0xF703: return kKeyRight;
    case 0xF72C: return kKeyPageUp;
    case 0xF72D: return kKeyPageDown;
    case 0xF735: return kKeyOption;
    default: break;
    }
    // Codes in these ranges count as no key, other unlisted ones as some other key: 0xF73B gives
    // kKeyNone, while 0xF73C, in the gap, gives kKeyOther, as does "a".
    if ((character >= 0xF736 && character <= 0xF73B) || (character >= 0xF73F && character <= 0xF747))
        return kKeyNone;
    return kKeyOther;
}

int MapModifierChange(uint32_t modifierFlags)
{
    // The flags describe the state after the change: 0xA0000 holds both bits and gives kKeyOption,
    // and releasing Shift while Option stays down gives kKeyOption too. Control alone gives
    // kKeyNone.
    if (modifierFlags & kNativeOptionFlag)
        return kKeyOption;
    if (modifierFlags & kNativeShiftFlag)
        return kKeyShift;
    return kKeyNone;
}

int KeyCodeOfNSEvent(id event)
{
    static const SEL type = Selector("type");
    static const SEL modifierFlags = Selector("modifierFlags");
    static const SEL ignoring = Selector("charactersIgnoringModifiers");
    if (!event)
        return kKeyNone;
    const uint32_t kind = objc_msgSend<uint32_t>(event, type);
    // The type is checked before the characters are asked for, since AppKit raises an exception
    // when an event that is not a key event gets that message.
    if (kind == Platform::Desktop::kEventKeyDown || kind == Platform::Desktop::kEventKeyUp) {
        uint16_t character = 0;
        if (!SingleCharacter(objc_msgSend<id>(event, ignoring), character))
            return kKeyNone;
        return MapKeyCharacter(character);
    }
    if (kind == Platform::Desktop::kEventFlagsChanged)
        return MapModifierChange(objc_msgSend<uint32_t>(event, modifierFlags));
    return kKeyNone;
}

bool IsModifierInFlags(uint32_t modifierFlags, int modifier)
{
    switch (modifier) {
    case 0: return (modifierFlags & kNativeOptionFlag) != 0;
    case 1: return (modifierFlags & kNativeShiftFlag) != 0;
    case 2: return (modifierFlags & kNativeControlFlag) != 0;
    default: return false;
    }
}

bool IsNSEventModifierDown(id event, int modifier)
{
    static const SEL modifierFlags = Selector("modifierFlags");
    return event && IsModifierInFlags(objc_msgSend<uint32_t>(event, modifierFlags), modifier);
}

bool IsNSEventRepeat(id event)
{
    // Pass only key-down or key-up events; AppKit raises an exception for other types.
    static const SEL isARepeat = Selector("isARepeat");
    return event && objc_msgSend<BOOL>(event, isARepeat) == YES;
}

int CharacterOfNSEvent(id event)
{
    static const SEL characters = Selector("characters");
    uint16_t character = 0;
    if (!event || !SingleCharacter(objc_msgSend<id>(event, characters), character))
        return -1;
    // Only a character of one byte reads as that byte: a function key's or a letter's low byte would read as
    // another key (End, 0xF72B, and "ī", 0x012B, as "+").
    if (character > 0xFF)
        return -1;
    // The sign matters above 0x7F: "+" stays 43, but "é", 0xE9, becomes -23.
    return int(static_cast<signed char>(character));
}

} // namespace GUI
} // namespace Morvik
