#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/IParsedTemplateInstance.h"
#include "Source/Common/Morvik/SkinEngine/Core/IParserElementHandler.h"
#include "framework/foundation/containers/IConstNamedAttributes.h"

#include <cstdint>

namespace Morvik {
namespace SkinEngine {

// A recorded stretch of elements that can be replayed into an element handler.
class IParsedTemplate
{
public:
    // Replays the template with the parameters (over its defaults) into handler.
    // Null when the replay finished; else the instance stopped at the inner-content
    // place, owned by the caller, to be resumed at the instantiating element's end.
    virtual IParsedTemplateInstance* CreateInstance(
        const Containers::IConstNamedAttributes& parameters, IParserElementHandler* handler)
        = 0;
    // Number of first replays of this template running right now.
    virtual int32_t GetInstantiationDepth() const = 0;
    // Destroys the object.
    virtual ~IParsedTemplate() { }
};

} // namespace SkinEngine
} // namespace Morvik
