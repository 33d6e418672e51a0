#pragma once

#include "framework/foundation/containers/TIConstValueIterator.h"

namespace Morvik {
namespace Containers {

class CNamedAttributes;

// Read-only set of text attributes addressed by exact, case-sensitive name.
class IConstNamedAttributes
{
public:
    // The set itself when it is a CNamedAttributes, which is walked and copied without
    // iterators; else null. Cheaper than a cast across the virtual bases.
    virtual const CNamedAttributes* GetNamedAttributes() const { return nullptr; }
    // The value of the attribute, or null when there is none of that name.
    virtual const char* GetAttribute(const char* name) const = 0;
    // A new iterator over the names (the caller deletes it).
    virtual TIConstValueIterator<const char*>* GetNames() const = 0;
    // A new iterator over the values, in step with GetNames (the caller deletes it).
    virtual TIConstValueIterator<const char*>* GetValues() const = 0;
    virtual ~IConstNamedAttributes() { }
};

} // namespace Containers
} // namespace Morvik
