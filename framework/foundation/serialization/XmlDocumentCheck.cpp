#include "framework/foundation/serialization/XmlDocumentCheck.h"

#include "framework/foundation/core/CPieceStop.h"
#include "framework/foundation/serialization/XmlName.h"

#include <algorithm>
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
bool AreUtf8SequencesComplete(const unsigned char* text, size_t length, const Core::CStopCheck& stop)
{
    Core::CPieceStop pieceStop(stop, kXmlCheckPieceBytes);
    // The stop is asked once a piece, not at every byte.
    size_t i = 0;
    while (i < length) {
        if (pieceStop.IsAskedAt(i))
            return false;
        const size_t end = std::min(length, std::max(pieceStop.NextAskAt(), i + 1));
        for (; i < end; ++i) {
            const int count = ContinuationBytes(text[i]);
            for (int k = 0; k < count; ++k) {
                if (++i >= length || text[i] < 0x80 || text[i] > 0xBF)
                    return false;
            }
        }
    }
    return true;
}

// One pass over the text; every step either advances or fails, so the check
// is linear in the length.
class CChecker
{
public:
    CChecker(const unsigned char* text, size_t length, const Core::CStopCheck& stop)
        : m_text(text), m_length(length), m_position(0), m_elements(0), m_stop(stop, kXmlCheckPieceBytes)
    {
    }

    // The elements Run meets that span at least bytes are noted in spans (in the order they end).
    void NoteElementsOfSize(size_t bytes, std::vector<SXmlElementSpan>& spans)
    {
        m_spanBytes = bytes;
        m_spans = &spans;
    }

    // See FindXmlNodeEnd.
    size_t NodeEnd(size_t position)
    {
        m_position = position;
        if (AtEnd() || m_text[m_position] != '<') {
            while (!AtEnd() && m_text[m_position] != '<')
                ++m_position;
        } else if (StartsWith("<!--")) {
            SkipPast(4, "-->");
        } else if (StartsWith("<![CDATA[")) {
            SkipPast(9, "]]>");
        } else if (StartsWith("<!") || StartsWith("<?")) {
            SkipPast(2, ">");
        } else if (!Element()) {
            m_position = m_length;
        }
        return m_position;
    }

    // Whether the stop ended the check.
    bool WasStopped() const { return m_stop.WasAsked(); }
    // What the parser meets in what was checked so far.
    const SXmlDocumentCounts& Counts() const { return m_counts; }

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
                AddNode(1);
                const bool declaration = StartsWithNoCase("<?xml");
                if (!(declaration ? Declaration() : SkipPast(2, ">")))
                    return false;
            } else if (StartsWith("<!--")) {
                AddNode(1);
                if (!SkipPast(4, "-->"))
                    return false;
            } else if (StartsWith("<![")) {
                return false; // no CDATA outside the root
            } else if (StartsWith("<!")) {
                AddNode(1);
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
    // At the end, also once the stop answered yes: every loop of the check moves on till the end, so each asks it.
    bool AtEnd() { return m_stop.IsAskedAt(m_position) || m_position >= m_length; }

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
        for (; !AtEnd() && m_length - m_position >= size; ++m_position) {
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

    // An element open in Element: its name, where it starts and where its content does.
    struct SOpen
    {
        size_t nameStart;
        size_t nameSize;
        size_t start;
        size_t content;
    };

    // One element and everything in it, without recursion.
    bool Element()
    {
        std::vector<SOpen> open;
        do {
            if (AtEnd())
                return false;
            if (m_text[m_position] != '<')
                return false;
            if (StartsWith("</")) {
                const size_t endTag = m_position;
                m_position += 2;
                size_t start = 0, size = 0;
                if (open.empty() || !Name(start, size))
                    return false;
                const SOpen& element = open.back();
                if (size != element.nameSize || std::memcmp(m_text + start, m_text + element.nameStart, size) != 0)
                    return false;
                SkipSpace();
                if (AtEnd() || m_text[m_position] != '>')
                    return false;
                ++m_position;
                if (m_spans && m_position - element.start >= m_spanBytes)
                    m_spans->push_back(SXmlElementSpan{element.start, element.content, endTag, m_position});
                open.pop_back();
            } else if (StartsWith("<!--")) {
                AddNode(open.size() + 1);
                if (open.empty() || !SkipPast(4, "-->"))
                    return false;
            } else if (StartsWith("<![CDATA[")) {
                AddNode(open.size() + 1);
                if (open.empty() || !SkipPast(9, "]]>"))
                    return false;
            } else if (StartsWith("<!") || StartsWith("<?")) {
                AddNode(open.size() + 1);
                if (open.empty() || StartsWithNoCase("<?xml") || !SkipPast(2, ">"))
                    return false;
            } else {
                if (!OpenTag(open))
                    return false;
            }
            // Text up to the next markup, found a piece at a time: a node unless it is white space only.
            bool text = false;
            while (!open.empty() && !AtEnd() && m_text[m_position] != '<') {
                const size_t end = std::min(m_length, std::max(m_stop.NextAskAt(), m_position + 1));
                const void* markup = std::memchr(m_text + m_position, '<', end - m_position);
                const size_t runEnd
                    = markup ? static_cast<size_t>(static_cast<const unsigned char*>(markup) - m_text) : end;
                for (; !text && m_position < runEnd; ++m_position)
                    text = !IsSpace(m_text[m_position]);
                m_position = runEnd;
            }
            if (text)
                AddNode(open.size() + 1);
        } while (!open.empty());
        return true;
    }

    // Counts a node of the parser's at level (the document's children stand at 1).
    void AddNode(size_t level)
    {
        ++m_counts.nodes;
        m_counts.levels += static_cast<long long>(level);
    }

    // "<name attributes>" (pushed on open) or "<name attributes/>".
    bool OpenTag(std::vector<SOpen>& open)
    {
        const size_t tagStart = m_position;
        ++m_position;
        size_t start = 0, size = 0;
        AddNode(open.size() + 1);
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
                open.push_back(SOpen{start, size, tagStart, m_position});
                return true;
            }
            // The parser checks the attribute against every earlier one of its element.
            m_counts.attributeChecks += attributes;
            AddNode(open.size() + 1);
            if (m_position == before || ++attributes > kMaxXmlAttributes
                || m_counts.attributeChecks > kMaxXmlAttributeChecks || !Attribute(false))
                return false;
        }
    }

    const unsigned char* m_text;
    size_t m_length;
    size_t m_position;
    int m_elements;
    SXmlDocumentCounts m_counts;
    size_t m_spanBytes = 0;
    std::vector<SXmlElementSpan>* m_spans = nullptr;
    Core::CPieceStop m_stop;
};

} // namespace

bool CheckXmlDocument(
    const char* text, size_t length, bool firstElementOnly, size_t& parseLength, const Core::CStopCheck& stop)
{
    SXmlDocumentCounts counts;
    return CheckXmlDocument(text, length, firstElementOnly, parseLength, counts, stop);
}

long long XmlParseNanoseconds(size_t bytes, const SXmlDocumentCounts& counts)
{
    // Within kMaxXmlBytes, its nodes, levels and checks bounded by its check: no overflow.
    return static_cast<long long>(bytes) * Limits::kPresetByteNanoseconds
        + counts.nodes * Limits::kPresetNodeNanoseconds + counts.levels * Limits::kPresetNodeLevelNanoseconds
        + counts.attributeChecks * Limits::kPresetAttributeCheckNanoseconds;
}

bool CheckXmlDocument(const char* text, size_t length, bool firstElementOnly, size_t& parseLength,
    SXmlDocumentCounts& counts, const Core::CStopCheck& stop)
{
    parseLength = 0;
    counts = SXmlDocumentCounts();
    if (text == nullptr || length > kMaxXmlBytes)
        return false;
    // The parser reads a C string: nothing after a NUL exists for it.
    const void* nul = std::memchr(text, '\0', length);
    if (nul != nullptr)
        length = static_cast<size_t>(static_cast<const char*>(nul) - text);
    const unsigned char* bytes = reinterpret_cast<const unsigned char*>(text);
    CChecker checker(bytes, length, stop);
    if (!checker.Run(firstElementOnly, parseLength) || checker.WasStopped()
        || !AreUtf8SequencesComplete(bytes, parseLength, stop))
        return false;
    counts = checker.Counts();
    return true;
}

std::vector<SXmlElementSpan> FindXmlElementsOfSize(
    const char* text, size_t length, size_t bytes, const Core::CStopCheck& stop)
{
    std::vector<SXmlElementSpan> spans;
    CChecker checker(reinterpret_cast<const unsigned char*>(text), length, stop);
    checker.NoteElementsOfSize(bytes, spans);
    size_t parseLength = 0;
    if (!checker.Run(false, parseLength) || checker.WasStopped())
        spans.clear();
    std::sort(spans.begin(), spans.end(),
        [](const SXmlElementSpan& a, const SXmlElementSpan& b) { return a.start < b.start; });
    return spans;
}

size_t FindXmlNodeEnd(const char* text, size_t length, size_t position)
{
    CChecker checker(reinterpret_cast<const unsigned char*>(text), length, Core::CStopCheck::ReadWhole());
    return checker.NodeEnd(position);
}

} // namespace Serialization
} // namespace Morvik
