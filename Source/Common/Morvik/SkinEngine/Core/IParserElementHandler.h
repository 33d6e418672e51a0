#pragma once

#include "framework/foundation/containers/INamedAttributes.h"

namespace Morvik {
namespace SkinEngine {

// The entry of the element dispatch: the reader's callbacks and every replay of
// recorded content reach the skin parser through it.
class IParserElementHandler
{
public:
    // An element starts; the dispatch may change the attributes in place.
    virtual bool HandleElement(const char* name, Containers::INamedAttributes& attributes) = 0;
    // An element ends.
    virtual bool HandleElementEnd(const char* name) = 0;
    // Destroys the object.
    virtual ~IParserElementHandler() { }
};

} // namespace SkinEngine
} // namespace Morvik
