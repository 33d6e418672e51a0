#pragma once

#include <cstddef>
#include <string>

namespace Morvik {
namespace Serialization {

// True when a text written as plain XML text would not read back the same:
// the reader may condense spaces at its ends and in runs (a process-wide
// setting of the XML library), drops texts of white space alone, and passes
// "&#x" through when printing. Such texts are written as CDATA.
bool NeedsXmlCData(const std::string& text);

// Where the CDATA section of text that begins at start ends: the text is split
// where it holds "]]>", between "]]" and ">", so that no section holds it.
size_t XmlCDataSectionEnd(const std::string& text, size_t start);

} // namespace Serialization
} // namespace Morvik
