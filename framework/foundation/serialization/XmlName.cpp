/*
 * Tests names byte by byte and rewrites those that XML would not take. The encoder measures the
 * prefix that can stand unchanged, appends it in one go, then continues from that index byte by
 * byte. Both passes apply the same condition, so a change to one must be made in the other.
 */
#include "framework/foundation/serialization/XmlName.h"

namespace Morvik {
namespace Serialization {

bool IsValidXmlName(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(name);
    if (!IsXmlNameStartByte(*p))
        return false;
    for (++p; *p != '\0'; ++p) {
        if (!IsXmlNameByte(*p))
            return false;
    }
    return true;
}

namespace {

// How many bytes from name's start stand as they are in its encoded form.
size_t PlainLength(const char* name)
{
    size_t i = 0;
    for (; name[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        if (!(i == 0 ? IsXmlNameStartByte(c) : IsXmlNameByte(c)) || (c == '_' && name[i + 1] == 'x'))
            break;
    }
    return i;
}

} // namespace

void AppendEncodedXmlName(const char* name, std::string& out)
{
    // Most names stand as they are: appended whole.
    const size_t plain = PlainLength(name);
    out.append(name, plain);
    static const char kHex[] = "0123456789ABCDEF";
    // The index still counts from the start of the name, so a digit is escaped only at index 0:
    // "1a2" gives "_x31_a2".
    for (size_t i = plain; name[i] != '\0'; ++i) {
        const unsigned char c = static_cast<unsigned char>(name[i]);
        const bool fits = i == 0 ? IsXmlNameStartByte(c) : IsXmlNameByte(c);
        if (fits && !(c == '_' && name[i + 1] == 'x')) {
            out += static_cast<char>(c);
        } else {
            // The high half of the byte comes first: "_" is 0x5F, so "_x" becomes "_x5F_x".
            out += "_x";
            out += kHex[c >> 4];
            out += kHex[c & 15];
            out += '_';
        }
    }
}

} // namespace Serialization
} // namespace Morvik
