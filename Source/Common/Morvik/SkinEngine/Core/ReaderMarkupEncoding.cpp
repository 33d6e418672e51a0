/*
 * Finds out how an encoding behaves by running bytes through the XML library's own transcoders,
 * with no table of encoding names. The two predicates share one probe and differ just in how many
 * leading bytes they try, while TranscodeToUtf8 converts a whole text piece by piece, with UTF-16
 * in between. They go through the library's global transcoding service, and an exception thrown
 * while converting becomes a plain refusal.
 */
#include "Source/Common/Morvik/SkinEngine/Core/ReaderMarkupEncoding.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

#include <algorithm>
#include <cstddef>
#include <memory>
#include <string>
#include <vector>

namespace Morvik {
namespace SkinEngine {

namespace {
bool IsMarkupByte(int c)
{
    return (c >= 0x20 && c <= 0x7E) || c == '\t' || c == '\n' || c == '\r';
}

std::unique_ptr<xercesc::XMLTranscoder> MakeTranscoder(std::string_view encoding, size_t blockSize)
{
    const std::basic_string<XMLCh> name(encoding.begin(), encoding.end());
    xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
    return std::unique_ptr<xercesc::XMLTranscoder>(
        xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(name.c_str(), code, blockSize));
}

// Whether each markup byte, after each of the first beforeBytes bytes, comes out alone and as itself.
bool ReadsMarkupAlone(std::string_view encoding, int beforeBytes)
{
    if (!xercesc::XMLPlatformUtils::fgTransService)
        return false;
    // Holds pairs of a leading byte and a markup byte. There are 98 markup bytes (95 printable, 3
    // of white space), so 256 leading bytes make 25088 pairs, or 50176 bytes.
    std::vector<XMLByte> probe;
    for (int before = 0; before < beforeBytes; ++before) {
        for (int c = 0; c < 128; ++c) {
            if (IsMarkupByte(c)) {
                probe.push_back(static_cast<XMLByte>(before));
                probe.push_back(static_cast<XMLByte>(c));
            }
        }
    }
    try {
        const std::unique_ptr<xercesc::XMLTranscoder> transcoder = MakeTranscoder(encoding, probe.size());
        if (!transcoder)
            return false;
        std::vector<XMLCh> characters(probe.size());
        std::vector<unsigned char> sizes(probe.size());
        size_t read = 0;
        size_t matched = 0;
        while (read < probe.size()) {
            XMLSize_t eaten = 0;
            const XMLSize_t count = transcoder->transcodeFrom(
                probe.data() + read, probe.size() - read, characters.data(), characters.size(), eaten, sizes.data());
            // Without progress the loop would never end, so an encoding that stalls on the probe
            // counts as failing.
            if (eaten == 0)
                return false;
            // Tracks the probe offset at which character i starts, moved on by the bytes that
            // character took. If 0x81 and 0x41 join into one character, it starts at an even place
            // with size 2 and the encoding fails.
            size_t at = read;
            for (XMLSize_t i = 0; i < count; at += sizes[i], ++i) {
                // Odd places hold the markup bytes.
                if (at % 2 == 1) {
                    if (sizes[i] != 1 || characters[i] != probe[at])
                        return false;
                    ++matched;
                } else if (sizes[i] > 1) {
                    return false;
                }
            }
            read += eaten;
        }
        // A markup byte that came out as no character, such as one taken into a shift sequence,
        // trips no check above but leaves this count short.
        return matched == probe.size() / 2;
    } catch (...) {
        // The reader's refusal of the name or of a byte.
        return false;
    }
}
} // namespace

bool ReadsMarkupAsAscii(std::string_view encoding)
{
    return ReadsMarkupAlone(encoding, 256);
}

bool ReadsAsciiAsAscii(std::string_view encoding)
{
    // Leading bytes stop at 0x7F, so a double-byte encoding whose first bytes all lie above that
    // still passes.
    return ReadsMarkupAlone(encoding, 128);
}

ETranscoding TranscodeToUtf8(
    std::string_view encoding, std::string_view bytes, size_t maxBytes, const Core::CStopCheck& stop, std::string& utf8)
{
    // As many bytes as the reader is fed at a time.
    constexpr size_t kPiece = 64 * 1024;
    utf8.clear();
    if (!xercesc::XMLPlatformUtils::fgTransService)
        return ETranscoding::kRefused;
    try {
        const std::unique_ptr<xercesc::XMLTranscoder> from = MakeTranscoder(encoding, kPiece);
        const std::unique_ptr<xercesc::XMLTranscoder> to = MakeTranscoder("UTF-8", kPiece);
        if (!from || !to)
            return ETranscoding::kRefused;
        std::vector<XMLCh> characters(kPiece);
        std::vector<unsigned char> sizes(kPiece);
        // A character of UTF-16 makes at most three bytes of UTF-8 (a pair of them four).
        std::vector<XMLByte> piece(3 * kPiece);
        size_t read = 0;
        // Characters not written yet: a pair's first, cut off at a piece's end.
        size_t held = 0;
        while (read < bytes.size()) {
            // The first piece is converted without asking, so a text that fits in one pass never
            // returns kStopped.
            if (read > 0 && stop.IsAsked())
                return ETranscoding::kStopped;
            XMLSize_t eaten = 0;
            // New characters go in behind the held ones, so that both halves of a surrogate pair
            // lie side by side for the UTF-8 step.
            const XMLSize_t count = from->transcodeFrom(reinterpret_cast<const XMLByte*>(bytes.data()) + read,
                std::min(kPiece, bytes.size() - read), characters.data() + held, kPiece - held, eaten, sizes.data());
            if (eaten == 0)
                return ETranscoding::kRefused;
            read += eaten;
            held += count;
            XMLSize_t written = 0;
            const XMLSize_t length = to->transcodeTo(
                characters.data(), held, piece.data(), piece.size(), written, xercesc::XMLTranscoder::UnRep_Throw);
            // Subtracting keeps the test from overflowing, and utf8 never exceeds maxBytes because
            // each append has passed here. With a bound of 10 and 8 bytes written, a piece of 3 is
            // refused and utf8 keeps its 8.
            if (length > maxBytes - utf8.size())
                return ETranscoding::kPastBound;
            utf8.append(reinterpret_cast<const char*>(piece.data()), length);
            // Moves the unwritten tail to the front. With 65536 characters held and 65535 written,
            // the last one lands at index 0 and held becomes 1.
            std::copy(characters.begin() + static_cast<std::ptrdiff_t>(written),
                characters.begin() + static_cast<std::ptrdiff_t>(held), characters.begin());
            held -= written;
        }
        // A first half still held after the last byte has no partner to come, so the text is
        // malformed.
        return held == 0 ? ETranscoding::kDone : ETranscoding::kRefused;
    } catch (...) {
        return ETranscoding::kRefused;
    }
}

} // namespace SkinEngine
} // namespace Morvik
