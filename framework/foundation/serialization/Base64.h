#pragma once

namespace Morvik {
namespace Serialization {

// The block in Base64 (RFC 4648 alphabet, "=" padding, no line breaks) as a
// new array (array delete) with its NUL; size 0 (or no block) gives "".
char* Base64Encode(const void* data, int size);

// The bytes of a Base64 text as a new array (array delete), with size set to
// their number. Null, with size untouched, for a null text, a length that is
// not a multiple of 4, a character outside the alphabet (bytes >= 128
// included) or a pad where no pad can stand. "" gives a zero-length array.
void* Base64Decode(const char* text, int& size);

} // namespace Serialization
} // namespace Morvik
