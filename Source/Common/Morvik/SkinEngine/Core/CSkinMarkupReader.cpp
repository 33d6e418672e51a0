/*
 * Tells whether a document's markup can be scanned as ASCII bytes, and moves the cursor that the
 * header's Read and ReadTag share over that markup. The helpers all advance m_at and ask the stop
 * as they go; a search that fails or is stopped leaves the cursor at the end of the text, which
 * ends the loops of its callers. ForeignEncoding uses none of this state.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CSkinMarkupReader.h"

#include "Source/Common/Morvik/SkinEngine/Core/ReaderMarkupEncoding.h"

#include <array>
#include <cctype>
#include <cstring>

namespace Morvik {
namespace SkinEngine {

namespace {
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

// The start of an encoding's name, upper case, spaces, dashes and underscores left out.
std::string Folded(std::string_view name)
{
    std::string folded;
    for (const char c : name) {
        if (c != '-' && c != '_' && !IsSpace(c))
            folded += static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    }
    return folded;
}
} // namespace

std::string CSkinMarkupReader::ForeignEncoding(std::string_view text)
{
    static const std::string_view kUtf8Mark = "\xEF\xBB\xBF";
    if (text.substr(0, kUtf8Mark.size()) == kUtf8Mark)
        text.remove_prefix(kUtf8Mark.size());
    // The reader senses these from the first four bytes, before any declaration.
    if (text.substr(0, 4).find('\0') != std::string_view::npos || text.substr(0, 2) == "\xFE\xFF"
        || text.substr(0, 2) == "\xFF\xFE")
        return "UTF-16 or UTF-32";
    if (text.substr(0, 4) == "\x4C\x6F\xA7\x94")
        return "EBCDIC";
    if (text.substr(0, 5) != "<?xml")
        return std::string();
    // Without a closing "?>" the find gives npos, and the whole text is taken as the declaration.
    const std::string_view declaration = text.substr(0, text.find("?>"));
    size_t at = declaration.find("encoding");
    if (at == std::string_view::npos)
        return std::string();
    at = declaration.find_first_of("'\"", at);
    if (at == std::string_view::npos)
        return std::string();
    // The name ends at the same quote character that opened it, or at the declaration's end when
    // that is missing.
    const size_t end = declaration.find(declaration[at], at + 1);
    const std::string_view name = declaration.substr(at + 1, end == std::string_view::npos ? end : end - at - 1);
    static const std::array<std::string_view, 7> kMarkupAsAscii
        = {"UTF8", "USASCII", "ASCII", "ISO88591", "LATIN1", "WINDOWS1252", "CP1252"};
    // Spellings fall together here: "utf-8" and "UTF_8" both become "UTF8".
    const std::string folded = Folded(name);
    if (std::find(kMarkupAsAscii.begin(), kMarkupAsAscii.end(), folded) != kMarkupAsAscii.end())
        return std::string();
    // Any other the reader itself is asked about (ISO-8859-15, windows-1250, KOI8-R, ... read as ASCII).
    return ReadsMarkupAsAscii(name) ? std::string() : std::string(name);
}

bool CSkinMarkupReader::Skip(std::string_view text)
{
    // A piece at a time, the text found across a piece's end too.
    while (!Stopped()) {
        // The window reaches text.size() - 1 bytes past the piece, so a "-->" starting on the
        // piece's last byte is still found; the next piece then begins with the first start not
        // yet tried.
        const size_t found = m_text.substr(0, m_at + kPieceBytes + text.size() - 1).find(text, m_at);
        if (found != std::string_view::npos) {
            m_at = found + text.size();
            return true;
        }
        m_at = std::min(m_at + kPieceBytes, m_text.size());
        if (m_at == m_text.size())
            return false;
    }
    m_at = m_text.size();
    return false;
}

void CSkinMarkupReader::SkipSpace()
{
    while (m_at < m_text.size() && IsSpace(m_text[m_at]) && !Stopped())
        ++m_at;
}

std::string_view CSkinMarkupReader::ReadName()
{
    const size_t start = m_at;
    // The strchr call matches its string's terminating 0 as well, so a zero byte also ends a name.
    // The name may be empty.
    while (
        m_at < m_text.size() && !IsSpace(m_text[m_at]) && std::strchr("=/>'\"<", m_text[m_at]) == nullptr && !Stopped())
        ++m_at;
    return m_text.substr(start, m_at - start);
}

// Starts just after the "<" and ends past the ">" that lies outside brackets and quotes. In
// <!DOCTYPE a [<!ENTITY b ">">]> the quoted ">" is skipped with its string, the next is passed at
// depth 1, and the last one ends it.
void CSkinMarkupReader::SkipDeclaration()
{
    int depth = 0;
    while (m_at < m_text.size() && !Stopped()) {
        const char c = m_text[m_at++];
        if (c == '\'' || c == '"') {
            Skip(std::string_view(&c, 1));
        } else if (c == '<' && Starts("!--")) {
            Skip("-->");
        } else if (c == '<' && Starts("?")) {
            // A processing instruction's quotes and brackets are its own.
            Skip("?>");
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            --depth;
        } else if (c == '>' && depth <= 0) {
            // A stray "]" can take the depth below 0, and the next ">" must still end the
            // declaration.
            return;
        }
    }
}

} // namespace SkinEngine
} // namespace Morvik
