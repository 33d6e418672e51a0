/*
 * Decides when a text has to go into CDATA and where each section must stop, so that a caller can
 * write the text section by section.
 */
#include "framework/foundation/serialization/XmlText.h"

namespace Morvik {
namespace Serialization {

bool NeedsXmlCData(const std::string& text)
{
    if (text.empty())
        return false;
    if (text.front() == ' ' || text.back() == ' ' || text.find("  ") != std::string::npos
        || text.find("&#x") != std::string::npos)
        return true;
    return text.find_first_not_of(" \t\n\v\f\r") == std::string::npos;
}

size_t XmlCDataSectionEnd(const std::string& text, size_t start)
{
    const size_t end = text.find("]]>", start);
    // For "a]]>b" from 0 the match is at 1 and the end is 3; the next section starts at ">".
    return end == std::string::npos ? text.size() : end + 2;
}

} // namespace Serialization
} // namespace Morvik
