#pragma once

#include "framework/foundation/containers/INamedAttributes.h"
#include "framework/foundation/core/Limits.h"

namespace Morvik {
namespace SkinEngine {

// The entry of the element dispatch: the reader's callbacks and every replay of
// recorded content reach the skin parser through it.
class IParserElementHandler
{
public:
    // The longest attribute value the dispatch takes: an element with a longer
    // one is refused with an error. Producers of values (substitutions) cut
    // theirs one character past it, so the refusal still names them.
    static const int kMaxAttributeLength = Limits::kSkinAttributeBytes;

    // An element starts; the dispatch may change the attributes in place.
    virtual bool HandleElement(const char* name, Containers::INamedAttributes& attributes) = 0;
    // An element ends.
    virtual bool HandleElementEnd(const char* name) = 0;
    // Destroys the object.
    virtual ~IParserElementHandler() { }
};

} // namespace SkinEngine
} // namespace Morvik
