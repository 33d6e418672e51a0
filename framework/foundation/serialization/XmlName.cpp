#include "framework/foundation/serialization/XmlName.h"

namespace Morvik {
namespace Serialization {

bool IsXmlNameStartByte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 128;
}

bool IsXmlNameByte(unsigned char c)
{
    return IsXmlNameStartByte(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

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

} // namespace Serialization
} // namespace Morvik
