#include "framework/foundation/serialization/XmlDocumentCheck.h"

#include "framework/foundation/serialization/XmlName.h"

#include <cstring>
#include <vector>

namespace Morvik {
namespace Serialization {

namespace {

bool IsSpace(unsigned char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The continuation bytes a UTF-8 lead byte announces, as the parser counts
// them; it steps over that many bytes whatever they are.
int ContinuationBytes(unsigned char c)
{
    if (c >= 0xC0 && c <= 0xDF)
        return 1;
    if (c >= 0xE0 && c <= 0xEF)
        return 2;
    if (c >= 0xF0 && c <= 0xF4)
        return 3;
    return 0;
}

// True when every lead byte is followed by its continuation bytes, so the
// parser never steps over markup or the end.
bool AreUtf8SequencesComplete(const unsigned char* text, size_t length)
{
    for (size_t i = 0; i < length; ++i) {
        const int count = ContinuationBytes(text[i]);
        for (int k = 0; k < count; ++k) {
            if (++i >= length || text[i] < 0x80 || text[i] > 0xBF)
                return false;
        }
    }
    return true;
}

// One pass over the text; every step either advances or fails, so the check
// is linear in the length.
class CChecker
{
public:
    CChecker(const unsigned char* text, size_t length)
        : m_text(text), m_length(length), m_position(0), m_elements(0), m_attributeChecks(0)
    {
    }

    // See CheckXmlDocument.
    bool Run(bool firstElementOnly, size_t& parseLength)
    {
        bool sawElement = false;
        if (StartsWith("\xEF\xBB\xBF"))
            m_position = 3;
        while (true) {
            SkipSpace();
            if (AtEnd() || m_text[m_position] != '<')
                break; // the parser stops at top-level text as well
            if (StartsWith("<?")) {
                const bool declaration = StartsWithNoCase("<?xml");
                if (!(declaration ? Declaration() : SkipPast(2, ">")))
                    return false;
            } else if (StartsWith("<!--")) {
                if (!SkipPast(4, "-->"))
                    return false;
            } else if (StartsWith("<![")) {
                return false; // no CDATA outside the root
            } else if (StartsWith("<!")) {
                if (!SkipPast(2, ">"))
                    return false;
            } else {
                if (!Element())
                    return false;
                sawElement = true;
                if (firstElementOnly)
                    break;
            }
        }
        if (!sawElement)
            return false;
        parseLength = m_position;
        return true;
    }

private:
    bool AtEnd() const { return m_position >= m_length; }

    bool StartsWith(const char* prefix) const
    {
        const size_t size = std::strlen(prefix);
        return m_length - m_position >= size && std::memcmp(m_text + m_position, prefix, size) == 0;
    }

    bool StartsWithNoCase(const char* prefix) const
    {
        const size_t size = std::strlen(prefix);
        if (m_length - m_position < size)
            return false;
        for (size_t i = 0; i < size; ++i) {
            unsigned char c = m_text[m_position + i];
            if (c >= 'A' && c <= 'Z')
                c = static_cast<unsigned char>(c - 'A' + 'a');
            if (c != static_cast<unsigned char>(prefix[i]))
                return false;
        }
        return true;
    }

    void SkipSpace()
    {
        while (!AtEnd() && IsSpace(m_text[m_position]))
            ++m_position;
    }

    // Moves just past the next terminator that starts after the opening
    // bytes (as the parser searches); false when there is none.
    bool SkipPast(size_t opening, const char* terminator)
    {
        m_position += opening;
        const size_t size = std::strlen(terminator);
        for (; m_length - m_position >= size; ++m_position) {
            if (std::memcmp(m_text + m_position, terminator, size) == 0) {
                m_position += size;
                return true;
            }
        }
        m_position = m_length;
        return false;
    }

    // A name at the position; its start and size, false when there is none.
    bool Name(size_t& start, size_t& size)
    {
        if (AtEnd() || !IsXmlNameStartByte(m_text[m_position]))
            return false;
        start = m_position;
        while (!AtEnd() && IsXmlNameByte(m_text[m_position]))
            ++m_position;
        size = m_position - start;
        return true;
    }

    // name = 'value' or "value"; the value holds no "<" and, when strict, no
    // white space, ">" or quote of the other kind.
    bool Attribute(bool strict)
    {
        size_t start = 0, size = 0;
        if (!Name(start, size))
            return false;
        SkipSpace();
        if (AtEnd() || m_text[m_position] != '=')
            return false;
        ++m_position;
        SkipSpace();
        if (AtEnd() || (m_text[m_position] != '"' && m_text[m_position] != '\''))
            return false;
        const unsigned char quote = m_text[m_position++];
        for (; !AtEnd() && m_text[m_position] != quote; ++m_position) {
            const unsigned char c = m_text[m_position];
            if (c == '<' || (strict && (IsSpace(c) || c == '>' || c == '"' || c == '\'')))
                return false;
        }
        if (AtEnd())
            return false;
        ++m_position;
        return true;
    }

    // "<?xml" with plain attributes, then "?>": the parser reads some of its
    // attribute values up to their quotes and skips others up to white space
    // or ">", and the strict form keeps both readings at the same end.
    bool Declaration()
    {
        m_position += 5;
        while (true) {
            const size_t before = m_position;
            SkipSpace();
            if (StartsWith("?>")) {
                m_position += 2;
                return true;
            }
            if (m_position == before || !Attribute(true))
                return false;
        }
    }

    // One element and everything in it, without recursion.
    bool Element()
    {
        std::vector<std::pair<size_t, size_t>> open; // names of the open elements
        do {
            if (AtEnd())
                return false;
            if (m_text[m_position] != '<')
                return false;
            if (StartsWith("</")) {
                m_position += 2;
                size_t start = 0, size = 0;
                if (open.empty() || !Name(start, size))
                    return false;
                const std::pair<size_t, size_t> name = open.back();
                if (size != name.second || std::memcmp(m_text + start, m_text + name.first, size) != 0)
                    return false;
                SkipSpace();
                if (AtEnd() || m_text[m_position] != '>')
                    return false;
                ++m_position;
                open.pop_back();
            } else if (StartsWith("<!--")) {
                if (open.empty() || !SkipPast(4, "-->"))
                    return false;
            } else if (StartsWith("<![CDATA[")) {
                if (open.empty() || !SkipPast(9, "]]>"))
                    return false;
            } else if (StartsWith("<!") || StartsWith("<?")) {
                if (open.empty() || StartsWithNoCase("<?xml") || !SkipPast(2, ">"))
                    return false;
            } else {
                if (!OpenTag(open))
                    return false;
            }
            // Text up to the next markup.
            while (!open.empty() && !AtEnd() && m_text[m_position] != '<')
                ++m_position;
        } while (!open.empty());
        return true;
    }

    // "<name attributes>" (pushed on open) or "<name attributes/>".
    bool OpenTag(std::vector<std::pair<size_t, size_t>>& open)
    {
        ++m_position;
        size_t start = 0, size = 0;
        if (++m_elements > kMaxXmlElements || !Name(start, size))
            return false;
        int attributes = 0;
        while (true) {
            const size_t before = m_position;
            SkipSpace();
            if (StartsWith("/>")) {
                m_position += 2;
                return true;
            }
            if (StartsWith(">")) {
                ++m_position;
                if (static_cast<int>(open.size()) >= kMaxXmlNesting)
                    return false;
                open.emplace_back(start, size);
                return true;
            }
            // The parser checks the attribute against every earlier one of its element.
            m_attributeChecks += attributes;
            if (m_position == before || ++attributes > kMaxXmlAttributes || m_attributeChecks > kMaxXmlAttributeChecks
                || !Attribute(false))
                return false;
        }
    }

    const unsigned char* m_text;
    size_t m_length;
    size_t m_position;
    int m_elements;
    long long m_attributeChecks;
};

} // namespace

bool CheckXmlDocument(const char* text, size_t length, bool firstElementOnly, size_t& parseLength)
{
    parseLength = 0;
    if (text == nullptr || length > kMaxXmlBytes)
        return false;
    // The parser reads a C string: nothing after a NUL exists for it.
    const void* nul = std::memchr(text, '\0', length);
    if (nul != nullptr)
        length = static_cast<size_t>(static_cast<const char*>(nul) - text);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    CChecker checker(bytes, length);
    if (!checker.Run(firstElementOnly, parseLength))
        return false;
    return AreUtf8SequencesComplete(bytes, parseLength);
}

} // namespace Serialization
} // namespace Morvik
