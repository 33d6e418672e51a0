#include "Source/Common/Morvik/SkinEngine/Core/ReaderMarkupEncoding.h"

#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/TransService.hpp>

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
} // namespace

bool ReadsMarkupAsAscii(std::string_view encoding)
{
    if (!xercesc::XMLPlatformUtils::fgTransService)
        return false;
    // Every byte, each followed by every markup byte: a markup byte must come out alone and as itself.
    std::vector<XMLByte> probe;
    for (int before = 0; before < 256; ++before) {
        for (int c = 0; c < 128; ++c) {
            if (IsMarkupByte(c)) {
                probe.push_back(static_cast<XMLByte>(before));
                probe.push_back(static_cast<XMLByte>(c));
            }
        }
    }
    const std::basic_string<XMLCh> name(encoding.begin(), encoding.end());
    try {
        xercesc::XMLTransService::Codes code = xercesc::XMLTransService::Ok;
        const std::unique_ptr<xercesc::XMLTranscoder> transcoder(
            xercesc::XMLPlatformUtils::fgTransService->makeNewTranscoderFor(name.c_str(), code, probe.size()));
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
            if (eaten == 0)
                return false;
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
        return matched == probe.size() / 2;
    } catch (...) {
        // The reader's refusal of the name or of a byte.
        return false;
    }
}

} // namespace SkinEngine
} // namespace Morvik
