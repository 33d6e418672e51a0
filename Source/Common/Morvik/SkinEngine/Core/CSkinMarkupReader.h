#pragma once

#include "framework/foundation/core/CPieceStop.h"

#include <algorithm>
#include <cstddef>
#include <string>
#include <string_view>

namespace Morvik {
namespace SkinEngine {

// Reads the markup of a document's bytes far enough to find its start tags and their attributes as the XML
// reader will (comments, CDATA sections, processing instructions, declarations and end tags passed over),
// before the reader reads any of it: what would cost the reader too much is found here. Malformed markup is
// read on as far as it goes; the reader reports it. A document type's declarations are passed over: what they
// declare is counted where the reader reports it. A stop is asked between pieces of the text, as the reader asks
// it between the pieces it is fed: one long node or tag is no longer one step.
class CSkinMarkupReader
{
public:
    // One attribute of a start tag.
    struct SAttribute
    {
        std::string_view element;
        std::string_view name;
        // Between its quotes.
        std::string_view value;
        // Its place among its tag's attributes, from 0, and where its name begins in the text.
        size_t index = 0;
        size_t start = 0;
    };

    // As many bytes as the XML reader is fed at a time.
    static constexpr size_t kPieceBytes = 64 * 1024;

    explicit CSkinMarkupReader(std::string_view text, const Core::CStopCheck& stop)
        : m_text(text), m_stop(stop, kPieceBytes)
    {
    }

    // The encoding the XML reader would read text as when its markup is not the ASCII bytes read here (UTF-16
    // and UTF-32, EBCDIC, or a declared encoding the reader reads otherwise: see ReadsMarkupAsAscii); empty
    // when the reader reads the same markup. The reader's library must be initialised.
    static std::string ForeignEncoding(std::string_view text);

    // Hands each attribute to visit, and the end of each start tag to tagEnd (where its "/>" or ">" begins),
    // in order, until visit answers false or the stop is asked: false then.
    template <class Visit, class TagEnd>
    bool Read(Visit visit, TagEnd tagEnd)
    {
        while (!Stopped() && Skip("<")) {
            if (Starts("!--"))
                Skip("-->");
            else if (Starts("![CDATA["))
                Skip("]]>");
            else if (Starts("?"))
                Skip("?>");
            else if (Starts("!"))
                SkipDeclaration();
            else if (Starts("/"))
                Skip(">");
            else if (!ReadTag(visit, tagEnd))
                return false;
        }
        return !m_stop.WasAsked();
    }

private:
    // Asks the stop once the reading has passed its next piece; whether it was asked.
    bool Stopped() { return m_stop.IsAskedAt(m_at); }
    bool Starts(std::string_view text) const { return m_text.substr(m_at, text.size()) == text; }
    // Moves past the next text; false at the end (or at a stop).
    bool Skip(std::string_view text);
    void SkipSpace();
    std::string_view ReadName();
    // A declaration, a document type with its internal subset included.
    void SkipDeclaration();
    template <class Visit, class TagEnd>
    bool ReadTag(Visit& visit, TagEnd& tagEnd)
    {
        SAttribute attribute;
        attribute.element = ReadName();
        for (;; ++attribute.index) {
            SkipSpace();
            if (Stopped())
                break;
            if (m_at >= m_text.size() || m_text[m_at] == '>' || m_text[m_at] == '/' || m_text[m_at] == '<')
                break;
            attribute.start = m_at;
            attribute.name = ReadName();
            SkipSpace();
            if (m_at >= m_text.size() || m_text[m_at] != '=')
                break;
            ++m_at;
            SkipSpace();
            if (m_at >= m_text.size() || (m_text[m_at] != '\'' && m_text[m_at] != '"'))
                break;
            const char quote = m_text[m_at++];
            const size_t start = m_at;
            const size_t end = Skip(std::string_view(&quote, 1)) ? m_at - 1 : m_text.size();
            attribute.value = m_text.substr(start, end - start);
            if (!visit(static_cast<const SAttribute&>(attribute)))
                return false;
        }
        tagEnd(std::min(m_at, m_text.size()));
        return true;
    }

    std::string_view m_text;
    size_t m_at = 0;
    Core::CPieceStop m_stop;
};

} // namespace SkinEngine
} // namespace Morvik
