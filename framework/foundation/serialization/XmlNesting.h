#pragma once

#include <cstddef>

namespace Morvik {
namespace Serialization {

// The deepest element nesting that the XML reader is given: its parser
// recurses once per level, so a hostile document nested thousands deep
// would overflow the stack of the thread that loads it.
const int kMaxXmlNesting = 256;

// True when no element in the length bytes of text (only in the first
// top-level element when firstElementOnly is set) nests deeper than
// maxDepth. A quick scan that knows tags, quoted attribute values, comments,
// CDATA sections, declarations and processing instructions; it may count too
// deep on malformed text, never too shallow.
bool IsXmlNestingWithin(const char* text, size_t length, int maxDepth, bool firstElementOnly);

} // namespace Serialization
} // namespace Morvik
