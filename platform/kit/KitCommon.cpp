/*
 * Thin wrappers for messaging, text conversion and method bodies that the other kit classes
 * register directly. Retain, Release and Utf8Of go through objc_msgSend, so nil objects pass
 * through them harmlessly, and SetRetained relies on that.
 */
#include "platform/kit/KitCommon.h"

#include "platform/desktop/Desktop.h"

#include <cmath>
#include <string>

namespace Platform {
namespace Kit {

using namespace ObjC;
namespace D = Platform::Desktop;

namespace Detail {

SEL S(const char* name)
{
    return Selector(name);
}

id Retain(id object)
{
    static const SEL retain = S("retain");
    return objc_msgSend<id>(object, retain);
}

void Release(id object)
{
    static const SEL release = S("release");
    objc_msgSend(object, release);
}

id Autorelease(id object)
{
    return objc_autorelease(object);
}

std::string Utf8Of(id string)
{
    static const SEL utf8 = S("UTF8String");
    const char* text = objc_msgSend<const char*>(string, utf8);
    // A nil string yields a null pointer, from which a std::string must not be built.
    return text ? text : "";
}

std::string Utf8FromUtf16(const std::u16string& text)
{
    std::string out;
    for (size_t i = 0; i < text.size(); ++i) {
        uint32_t code = text[i];
        if (code >= 0xD800 && code < 0xDC00 && i + 1 < text.size()) {
            // Joins a surrogate pair, each half giving 10 bits. D83D DE00 becomes 10000 + F400 +
            // 200 = 1F600 in hex, written below as F0 9F 98 80. The extra step of i skips the
            // second half.
            code = 0x10000 + ((code - 0xD800) << 10) + (text[i + 1] - 0xDC00);
            ++i;
        }
        if (code < 0x80) {
            out.push_back(char(code));
        } else if (code < 0x800) {
            out.push_back(char(0xC0 | (code >> 6)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else if (code < 0x10000) {
            out.push_back(char(0xE0 | (code >> 12)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        } else {
            out.push_back(char(0xF0 | (code >> 18)));
            out.push_back(char(0x80 | ((code >> 12) & 0x3F)));
            out.push_back(char(0x80 | ((code >> 6) & 0x3F)));
            out.push_back(char(0x80 | (code & 0x3F)));
        }
    }
    return out;
}

// Halves round up, towards positive infinity: 2.5 gives 3 and -2.5 gives -2.
int32_t Near(double value)
{
    return int32_t(std::floor(value + 0.5));
}

float ScreenHeight()
{
    return float(D::Desktop::Get().GetScreenSize().height);
}

// Whether the calling code (a default responder method) left the event unhandled.
thread_local bool t_unhandled = false;

void Unhandled(id, SEL, id)
{
    // The flag is only set here, so a dispatcher has to clear it before sending an event and read
    // it afterwards on the same thread.
    t_unhandled = true;
}

BOOL ReturnNo(id, SEL)
{
    return NO;
}

BOOL ReturnYes(id, SEL)
{
    return YES;
}

void DoNothingWithObject(id, SEL, id)
{
}

void DoNothing(id, SEL)
{
}

void DoNothingWithFlag(id, SEL, BOOL)
{
}

void SendString(id object, const char* selector, const std::string& text)
{
    const id string = NewString(text.c_str());
    objc_msgSend(object, S(selector), string);
    // The string is given up right after the message, so a receiver that keeps it must retain or
    // copy it.
    Release(string);
}

bool IsKindOf(id object, const char* className)
{
    const Class wanted = objc_getClass(className);
    if (!object || !wanted)
        return false;
    for (Class cls = object_getClass(object); cls; cls = class_getSuperclass(cls))
        if (cls == wanted)
            return true;
    return false;
}

void SetRetained(id& slot, id value)
{
    // Retaining first keeps the object alive when value is already in slot and slot holds its last
    // reference.
    Retain(value);
    Release(slot);
    slot = value;
}

} // namespace Detail

} // namespace Kit
} // namespace Platform
