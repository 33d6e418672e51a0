#include "framework/foundation/serialization/XmlName.h"

namespace Morvik {
namespace Serialization {

namespace {

// ASCII letters only: the test must not depend on the process locale.
bool IsAsciiLetter(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

} // namespace

bool IsValidXmlName(const char* name)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    const unsigned char* p = reinterpret_cast<const unsigned char*>(name);
    if (!(IsAsciiLetter(*p) || *p == '_' || *p >= 128))
        return false;
    for (++p; *p != '\0'; ++p) {
        const unsigned char c = *p;
        const bool fits
            = IsAsciiLetter(c) || (c >= '0' && c <= '9') || c == '_' || c == '-' || c == '.' || c == ':' || c >= 128;
        if (!fits)
            return false;
    }
    return true;
}

} // namespace Serialization
} // namespace Morvik
