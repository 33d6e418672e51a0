#pragma once

namespace Morvik {
namespace Serialization {

// True when the byte may begin an XML name the XML reader reads back: an ASCII
// letter, "_" or a byte from 128 up (ASCII only, whatever the process locale).
bool IsXmlNameStartByte(unsigned char c);
// True when the byte may stand in an XML name after its first: a start byte,
// a digit, "-", "." or ":".
bool IsXmlNameByte(unsigned char c);

// True when name can stand as an XML element or attribute name that the XML
// reader reads back: a start byte first, then name bytes. Null and "" are not names.
bool IsValidXmlName(const char* name);

} // namespace Serialization
} // namespace Morvik
