#include "framework/foundation/serialization/XmlPieceParse.h"

#include "framework/foundation/serialization/XmlDocumentCheck.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

namespace Morvik {
namespace Serialization {

namespace {

// Whether text begins with prefix, ASCII letters in either case (as the reader compares encoding names).
bool StartsWithNoCase(const char* text, const char* prefix)
{
    for (; *prefix; ++text, ++prefix) {
        const char c = *text >= 'A' && *text <= 'Z' ? char(*text - 'A' + 'a') : *text;
        if (c != *prefix)
            return false;
    }
    return true;
}

// Reads a checked document piece by piece. The reader goes on from the nodes it has linked (a node reports its
// errors to the document through its parent), so a piece read into an element already in the document adds to its
// children what the whole parse would have added.
class CPieceReader
{
public:
    CPieceReader(
        TiXmlDocument& document, const char* text, size_t length, size_t pieceBytes, const Core::CStopCheck& stop)
        : m_document(document)
        , m_text(text)
        , m_length(length)
        , m_pieceBytes(std::max<size_t>(pieceBytes, 1))
        , m_stop(stop)
        , m_spans(FindXmlElementsOfSize(text, length, m_pieceBytes, Core::CStopCheck(AskStop, this)))
    {
    }

    EXmlPieces Read() { return ReadNodes(nullptr, 0, m_length); }

private:
    static bool AskStop(void* reader)
    {
        CPieceReader& self = *static_cast<CPieceReader*>(reader);
        self.m_stopped = self.m_stopped || self.m_stop.IsAsked();
        return self.m_stopped;
    }
    // Reads the nodes between begin and end into parent (the document when null). A large element comes in a
    // piece with the nodes before it, closed at once (so it is the parent's last child), then its content in
    // pieces of its own; other nodes come in pieces of about pieceBytes.
    EXmlPieces ReadNodes(TiXmlElement* parent, size_t begin, size_t end)
    {
        size_t run = begin;
        size_t position = begin;
        while (position < end) {
            if (m_nextSpan < m_spans.size() && m_spans[m_nextSpan].start == position) {
                const SXmlElementSpan span = m_spans[m_nextSpan++];
                EXmlPieces read = ReadPiece(parent, run, span.content, &span);
                if (read != EXmlPieces::kRead)
                    return read;
                TiXmlNode* last = parent ? parent->LastChild() : m_document.LastChild();
                TiXmlElement* element = last ? last->ToElement() : nullptr;
                if (!element)
                    return EXmlPieces::kFailed;
                read = ReadNodes(element, span.content, span.endTag);
                if (read != EXmlPieces::kRead)
                    return read;
                run = position = span.end;
                continue;
            }
            // A piece ends after markup: at the top level the text between nodes is white space (or a byte
            // order mark), which the reader takes for no document when it comes alone.
            const bool markup = m_text[position] == '<';
            const size_t nodeEnd = std::min(FindXmlNodeEnd(m_text, end, position), end);
            // A long comment carries no data: it is linked as the reader would read it, after the nodes before
            // it, so that the reader never holds the stop for the whole of it.
            if (markup && nodeEnd - position >= m_pieceBytes && IsComment(position, nodeEnd)) {
                if (run < position && (parent || !IsSpace(run, position))) {
                    const EXmlPieces read = ReadPiece(parent, run, position, nullptr);
                    if (read != EXmlPieces::kRead)
                        return read;
                }
                if (AskStop(this))
                    return EXmlPieces::kStopped;
                LinkComment(parent, position, nodeEnd);
                run = position = nodeEnd;
                continue;
            }
            position = nodeEnd;
            if (markup && position - run >= m_pieceBytes) {
                const EXmlPieces read = ReadPiece(parent, run, position, nullptr);
                if (read != EXmlPieces::kRead)
                    return read;
                run = position;
            }
        }
        if (run == end)
            return EXmlPieces::kRead;
        return ReadPiece(parent, run, end, nullptr);
    }

    // Whether the node from begin to end is a comment.
    bool IsComment(size_t begin, size_t end) const
    {
        return end - begin >= 7 && std::memcmp(m_text + begin, "<!--", 4) == 0
            && std::memcmp(m_text + end - 3, "-->", 3) == 0;
    }
    // Whether the text from begin to end is white space only (after the byte order mark of the text's start).
    bool IsSpace(size_t begin, size_t end) const
    {
        if (begin == 0 && end >= 3 && std::memcmp(m_text, "\xEF\xBB\xBF", 3) == 0)
            begin = 3;
        for (size_t i = begin; i < end; ++i)
            if (m_text[i] != ' ' && m_text[i] != '\t' && m_text[i] != '\n' && m_text[i] != '\r')
                return false;
        return true;
    }
    // Links the comment from begin to end to parent (the document when null), its text kept whole as the reader
    // keeps it.
    void LinkComment(TiXmlElement* parent, size_t begin, size_t end)
    {
        TiXmlComment* comment = new TiXmlComment();
        comment->SetValue(std::string(m_text + begin + 4, end - begin - 7).c_str());
        if (parent)
            parent->LinkEndChild(comment);
        else
            m_document.LinkEndChild(comment);
    }

    // Reads the whole nodes between begin and end into parent (the document when null), each a child of it, and
    // after them the end tag of closed (when given), closing its start tag at end.
    EXmlPieces ReadPiece(TiXmlElement* parent, size_t begin, size_t end, const SXmlElementSpan* closed)
    {
        if (AskStop(this))
            return EXmlPieces::kStopped;
        // The first piece finds the encoding as the whole parse does; the others go on in what it found.
        const TiXmlEncoding encoding = m_document.FirstChild() ? Encoding() : TIXML_ENCODING_UNKNOWN;
        // One buffer for every piece (a new one for each measured no different in BM_XmlParsePiece).
        m_piece.clear();
        if (parent)
            m_piece.append("<").append(parent->Value()).append(">");
        m_piece.append(m_text + begin, end - begin);
        if (closed)
            m_piece.append(m_text + closed->endTag, closed->end - closed->endTag);
        if (parent) {
            m_piece.append("</").append(parent->Value()).append(">");
            parent->Parse(m_piece.c_str(), nullptr, encoding);
        } else {
            m_document.Parse(m_piece.c_str(), nullptr, encoding);
        }
        return m_document.Error() ? EXmlPieces::kFailed : EXmlPieces::kRead;
    }

    // The encoding the whole parse reads on in after the top-level nodes read so far: UTF-8 after a byte order
    // mark, else as the first declaration names it, else unknown.
    TiXmlEncoding Encoding() const
    {
        if (m_length >= 3 && std::memcmp(m_text, "\xEF\xBB\xBF", 3) == 0)
            return TIXML_ENCODING_UTF8;
        for (const TiXmlNode* node = m_document.FirstChild(); node; node = node->NextSibling()) {
            if (const TiXmlDeclaration* declaration = node->ToDeclaration()) {
                const char* name = declaration->Encoding();
                return !*name || StartsWithNoCase(name, "utf-8") || StartsWithNoCase(name, "utf8")
                    ? TIXML_ENCODING_UTF8
                    : TIXML_ENCODING_LEGACY;
            }
        }
        return TIXML_ENCODING_UNKNOWN;
    }

    TiXmlDocument& m_document;
    const char* m_text;
    size_t m_length;
    size_t m_pieceBytes;
    const Core::CStopCheck& m_stop;
    // Once the stop answered yes (in the search for large elements too) it is not asked again.
    bool m_stopped = false;
    // The large elements, in the order they start; the next one the reading meets.
    std::vector<SXmlElementSpan> m_spans;
    size_t m_nextSpan = 0;
    std::string m_piece;
};

} // namespace

EXmlPieces ParseXmlInPieces(
    TiXmlDocument& document, const char* text, size_t length, size_t pieceBytes, const Core::CStopCheck& stop)
{
    return CPieceReader(document, text, length, pieceBytes, stop).Read();
}

} // namespace Serialization
} // namespace Morvik
