#pragma once

#include "framework/foundation/containers/IConstNamedAttributes.h"

namespace Morvik {
namespace Containers {

// Modifiable set of text attributes addressed by name.
class INamedAttributes : public virtual IConstNamedAttributes
{
public:
    // Sets (adds or replaces) an attribute; a null value stores the empty text.
    virtual void SetAttribute(const char* name, const char* value) = 0;
    // Removes the attribute of that name, if any.
    virtual void RemoveAttribute(const char* name) = 0;
    // Removes every attribute.
    virtual void Clear() = 0;
};

} // namespace Containers
} // namespace Morvik
