#pragma once

#include "framework/foundation/core/CStopCheck.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace Morvik {
namespace SkinEngine {

// Whether the XML reader, reading a text declared in the named encoding, reads each byte of markup (printable
// ASCII and white space) as that character alone, whatever byte comes before it: then the bytes read before the
// reader find the markup it will. False for an encoding the reader does not know, for those of several bytes a
// character that may hold markup bytes, for EBCDIC, UTF-7 and those that shift (ISO-2022). The reader's library
// must be initialised.
bool ReadsMarkupAsAscii(std::string_view encoding);

// Whether the reader reads each markup byte as that character alone after any ASCII byte: an ASCII text reads as
// itself. True also for Shift_JIS, Big5, GBK and GB18030, whose second bytes may be markup; false for UTF-16 and
// UTF-32, EBCDIC, UTF-7, HZ and those that shift (ISO-2022). The reader's library must be initialised.
bool ReadsAsciiAsAscii(std::string_view encoding);

// How bytes in an encoding were read into UTF-8 (TranscodeToUtf8).
enum class ETranscoding
{
    kDone,
    // The reader refuses a byte or the encoding's name.
    kRefused,
    // The UTF-8 would pass its bound.
    kPastBound,
    // The stop was asked.
    kStopped,
};

// Reads bytes in encoding through the reader's own transcoder into utf8, at most maxBytes of it, asking stop
// between pieces of the bytes. The reader's library must be initialised.
ETranscoding TranscodeToUtf8(std::string_view encoding, std::string_view bytes, size_t maxBytes,
    const Core::CStopCheck& stop, std::string& utf8);

} // namespace SkinEngine
} // namespace Morvik
