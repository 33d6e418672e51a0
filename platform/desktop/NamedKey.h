#pragma once
// The keys that type no printable character, by name: the native key code and
// the character the native keyboard puts in their events (the function-key
// range for arrows, page keys, Home, End and forward Delete). Header only: the
// stand-in host maps real keys and script words through it without a desktop
// of its own.
#include <cstdint>
#include <cstring>

#include "platform/desktop/Event.h"

namespace Platform {
namespace Desktop {

// A key by name.
struct NamedKey
{
    // The name scripts use.
    const char* name;
    // Native key code.
    int32_t keyCode;
    // The character its events carry.
    char16_t character;
};

// Every named key.
inline constexpr NamedKey kNamedKeys[] = {{"Return", kKeyCodeReturn, u'\r'}, {"Enter", kKeyCodeKeypadEnter, u'\x03'},
    {"Tab", kKeyCodeTab, u'\t'}, {"Space", kKeyCodeSpace, u' '}, {"Backspace", kKeyCodeDelete, u'\x7f'},
    {"Delete", kKeyCodeForwardDelete, u'\xf728'}, {"Escape", kKeyCodeEscape, u'\x1b'},
    {"Left", kKeyCodeLeft, u'\xf702'}, {"Right", kKeyCodeRight, u'\xf703'}, {"Up", kKeyCodeUp, u'\xf700'},
    {"Down", kKeyCodeDown, u'\xf701'}, {"Home", kKeyCodeHome, u'\xf729'}, {"End", kKeyCodeEnd, u'\xf72b'},
    {"PageUp", kKeyCodePageUp, u'\xf72c'}, {"PageDown", kKeyCodePageDown, u'\xf72d'}};

// The key of that name (exact case), or null.
inline const NamedKey* FindNamedKey(const char* name)
{
    for (const NamedKey& key : kNamedKeys)
        if (name && std::strcmp(key.name, name) == 0)
            return &key;
    return nullptr;
}

} // namespace Desktop
} // namespace Platform
