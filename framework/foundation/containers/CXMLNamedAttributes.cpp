#include "framework/foundation/containers/CXMLNamedAttributes.h"

#include "framework/foundation/core/StringFunctions.h"

#include "framework/foundation/core/CCharString.h"

#include <xercesc/util/XMLString.hpp>

#include <cstring>
#include <memory>

namespace Morvik {
namespace SkinEngine {

CXMLNamedAttributes::CXMLNamedAttributes()
{
}

CXMLNamedAttributes::~CXMLNamedAttributes()
{
}

void CXMLNamedAttributes::SetXMLAttribute(const XMLCh* name, const XMLCh* value)
{
    if (!name)
        return;
    Core::CCharString convertedValue;
    convertedValue.SetAttached(value ? Transcode(value) : nullptr);
    const std::unique_ptr<char[]> convertedName(Transcode(name));
    SetAdoptedValue(convertedName.get(), convertedValue);
}

char* CXMLNamedAttributes::Transcode(const XMLCh* text)
{
    // ASCII, which every local code page spells alike, is copied as it is: the library's
    // conversion takes a lock and two allocations a text, most of the time of reading a large skin.
    size_t length = 0;
    bool ascii = true;
    for (; text[length] != 0; ++length)
        ascii = ascii && text[length] < 0x80;
    if (ascii) {
        char* copy = new char[length + 1];
        for (size_t i = 0; i <= length; ++i)
            copy[i] = static_cast<char>(text[i]);
        return copy;
    }
    // The XML library's own buffer goes back to the library.
    char* converted = xercesc::XMLString::transcode(text);
    char* copy = Morvik::Core::CopyText(converted ? converted : "");
    xercesc::XMLString::release(&converted);
    return copy;
}

} // namespace SkinEngine
} // namespace Morvik
