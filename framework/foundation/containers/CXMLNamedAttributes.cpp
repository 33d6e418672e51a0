#include "framework/foundation/containers/CXMLNamedAttributes.h"

#include "framework/foundation/core/StringFunctions.h"

#include "framework/foundation/core/CCharString.h"

#include <xercesc/util/XMLString.hpp>

#include <cstring>
#include <memory>

namespace Morvik {
namespace SkinEngine {

namespace {
// Array-new copy of a UTF-16 text in the local code page; the XML library's
// own buffer goes back to the library.
char* Transcode(const XMLCh* text)
{
    char* converted = xercesc::XMLString::transcode(text);
    char* copy = Morvik::Core::CopyText(converted ? converted : "");
    xercesc::XMLString::release(&converted);
    return copy;
}
} // namespace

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
    std::unique_ptr<char[]> convertedName(Transcode(name));
    Core::CCharString convertedValue;
    convertedValue.SetAttached(value ? Transcode(value) : nullptr);
    SetAdoptedAttribute(convertedName.release(), convertedValue);
}

} // namespace SkinEngine
} // namespace Morvik
