#pragma once

#include <string>

namespace Morvik {
namespace Serialization {

// True when the byte may begin an XML name the XML reader reads back: an ASCII
// letter, "_" or a byte from 128 up (ASCII only, whatever the process locale).
inline bool IsXmlNameStartByte(unsigned char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || c == '_' || c >= 128;
}
// True when the byte may stand in an XML name after its first: a start byte,
// a digit, "-", "." or ":". Inline: the document check asks it of every byte of
// every name (0.24e9 instructions a load of a preset at its bound as a call).
inline bool IsXmlNameByte(unsigned char c)
{
    return IsXmlNameStartByte(c) || (c >= '0' && c <= '9') || c == '-' || c == '.' || c == ':';
}

// True when name can stand as an XML element or attribute name that the XML
// reader reads back: a start byte first, then name bytes. Null and "" are not names.
bool IsValidXmlName(const char* name);

// Appends the tag or attribute name that stands for name: the name itself when
// it is an XML name, else each byte that cannot stand where it is written as
// "_xHH_" (HH its hexadecimal value). "_" before "x" is always written so,
// which keeps the form reversible: "0" is "_x30_", "a b" is "a_x20_b".
void AppendEncodedXmlName(const char* name, std::string& out);

} // namespace Serialization
} // namespace Morvik
