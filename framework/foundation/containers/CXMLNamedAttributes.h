#pragma once

#include "framework/foundation/containers/CNamedAttributes.h"

#include <xercesc/util/XercesDefs.hpp>

namespace Morvik {
namespace SkinEngine {

// The attributes of one XML element as the SAX reader reports them. The XML
// library must be initialised while attributes are set.
class CXMLNamedAttributes : public Containers::CNamedAttributes
{
public:
    // An empty set.
    CXMLNamedAttributes();
    ~CXMLNamedAttributes() override;

    // Adds or replaces an attribute given in the reader's UTF-16 text, converted
    // to the local code page. A null name is ignored; a null value is "".
    virtual void SetXMLAttribute(const XMLCh* name, const XMLCh* value);

    // An array-new copy of a UTF-16 text (not null) in the local code page.
    static char* Transcode(const XMLCh* text);
};

} // namespace SkinEngine
} // namespace Morvik
