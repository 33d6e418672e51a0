#include "platform/host/X11WindowName.h"

#include <X11/Xatom.h>
#include <X11/Xutil.h>

namespace PlugHost {

namespace {

// The length of the well-formed UTF-8 character at text[at], 0 when none begins there.
size_t CharacterLength(const std::string& text, size_t at)
{
    const auto byte = [&text](size_t i) { return i < text.size() ? static_cast<unsigned char>(text[i]) : 0u; };
    const unsigned lead = byte(at);
    const auto follows = [&byte](size_t i, unsigned low, unsigned high) { return byte(i) >= low && byte(i) <= high; };
    if (lead < 0x80)
        return 1;
    if (lead >= 0xC2 && lead <= 0xDF)
        return follows(at + 1, 0x80, 0xBF) ? 2 : 0;
    if (lead >= 0xE0 && lead <= 0xEF) {
        // No overlong forms (E0 below A0), no surrogates (ED above 9F).
        const unsigned low = lead == 0xE0 ? 0xA0 : 0x80, high = lead == 0xED ? 0x9F : 0xBF;
        return follows(at + 1, low, high) && follows(at + 2, 0x80, 0xBF) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        // No overlong forms (F0 below 90), nothing past U+10FFFF (F4 above 8F).
        const unsigned low = lead == 0xF0 ? 0x90 : 0x80, high = lead == 0xF4 ? 0x8F : 0xBF;
        return follows(at + 1, low, high) && follows(at + 2, 0x80, 0xBF) && follows(at + 3, 0x80, 0xBF) ? 4 : 0;
    }
    return 0;
}

// The valid UTF-8 text in ASCII, every character past it as '?': what WM_NAME holds when Xlib cannot convert it.
std::string AsciiOf(const std::string& valid)
{
    std::string ascii;
    for (const char c : valid) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80)
            ascii += c;
        else if (byte >= 0xC0)
            ascii += '?';
    }
    return ascii;
}

// The text as valid UTF-8: each byte that begins no well-formed character (an overlong form, a surrogate, past
// U+10FFFF, cut short) becomes U+FFFD.
std::string ValidUtf8(const std::string& text)
{
    std::string valid;
    valid.reserve(text.size());
    for (size_t at = 0; at < text.size();) {
        const size_t length = CharacterLength(text, at);
        if (length) {
            valid.append(text, at, length);
            at += length;
        } else {
            valid += "\xEF\xBF\xBD";
            ++at;
        }
    }
    return valid;
}

} // namespace

void SetX11WindowName(Display* display, ::Window window, const std::string& name)
{
    const std::string valid = ValidUtf8(name);
    XChangeProperty(display, window, XInternAtom(display, "_NET_WM_NAME", False),
        XInternAtom(display, "UTF8_STRING", False), 8, PropModeReplace,
        reinterpret_cast<const unsigned char*>(valid.data()), int(valid.size()));
    // STRING (Latin-1) when every character is one of it, else COMPOUND_TEXT.
    char* list[] = {const_cast<char*>(valid.c_str())};
    XTextProperty text = {};
    if (Xutf8TextListToTextProperty(display, list, 1, XStdICCTextStyle, &text) >= 0) {
        XSetWMName(display, window, &text);
        if (text.value)
            XFree(text.value);
        return;
    }
    const std::string ascii = AsciiOf(valid);
    XChangeProperty(display, window, XA_WM_NAME, XA_STRING, 8, PropModeReplace,
        reinterpret_cast<const unsigned char*>(ascii.data()), int(ascii.size()));
}

} // namespace PlugHost
