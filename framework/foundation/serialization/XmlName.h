#pragma once

namespace Morvik {
namespace Serialization {

// True when name can stand as an XML element or attribute name that the XML
// reader reads back: a letter, "_" or a byte from 128 up first, then letters,
// digits, "_", "-", "." , ":" or bytes from 128 up. Null and "" are not names.
bool IsValidXmlName(const char* name);

} // namespace Serialization
} // namespace Morvik
