#include "framework/foundation/serialization/XmlNesting.h"

#include <cstring>

namespace Morvik {
namespace Serialization {

namespace {

// The position just after the first occurrence of the terminator at or after
// position, or the end when there is none.
size_t SkipPast(const char* text, size_t length, size_t position, const char* terminator)
{
    const size_t size = std::strlen(terminator);
    for (size_t i = position; i + size <= length; ++i) {
        if (std::memcmp(text + i, terminator, size) == 0)
            return i + size;
    }
    return length;
}

bool StartsWith(const char* text, size_t length, size_t position, const char* prefix)
{
    const size_t size = std::strlen(prefix);
    return position + size <= length && std::memcmp(text + position, prefix, size) == 0;
}

} // namespace

bool IsXmlNestingWithin(const char* text, size_t length, int maxDepth, bool firstElementOnly)
{
    int depth = 0;
    size_t i = 0;
    while (i < length) {
        if (text[i] != '<') {
            ++i;
            continue;
        }
        if (StartsWith(text, length, i, "<!--")) {
            i = SkipPast(text, length, i + 4, "-->");
        } else if (StartsWith(text, length, i, "<![CDATA[")) {
            i = SkipPast(text, length, i + 9, "]]>");
        } else if (StartsWith(text, length, i, "<?") || StartsWith(text, length, i, "<!")) {
            i = SkipPast(text, length, i + 2, ">");
        } else if (StartsWith(text, length, i, "</")) {
            i = SkipPast(text, length, i + 2, ">");
            // A stray end tag at the top level closes nothing.
            if (depth > 0 && --depth == 0 && firstElementOnly)
                return true;
        } else {
            // An opening tag: up to its ">" outside quoted attribute values.
            if (++depth > maxDepth)
                return false;
            char quote = 0;
            char previous = 0;
            for (++i; i < length; ++i) {
                const char c = text[i];
                if (quote != 0) {
                    if (c == quote)
                        quote = 0;
                } else if (c == '"' || c == '\'') {
                    quote = c;
                } else if (c == '>') {
                    break;
                }
                previous = c;
            }
            ++i;
            if (previous == '/' && --depth == 0 && firstElementOnly)
                return true;
        }
    }
    return true;
}

} // namespace Serialization
} // namespace Morvik
