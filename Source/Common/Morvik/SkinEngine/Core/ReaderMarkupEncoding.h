#pragma once

#include <string_view>

namespace Morvik {
namespace SkinEngine {

// Whether the XML reader, reading a text declared in the named encoding, reads each byte of markup (printable
// ASCII and white space) as that character alone, whatever byte comes before it: then the bytes read before the
// reader find the markup it will. False for an encoding the reader does not know, for those of several bytes a
// character that may hold markup bytes, for EBCDIC, UTF-7 and those that shift (ISO-2022). The reader's library
// must be initialised.
bool ReadsMarkupAsAscii(std::string_view encoding);

} // namespace SkinEngine
} // namespace Morvik
