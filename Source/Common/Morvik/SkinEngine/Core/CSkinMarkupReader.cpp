#include "Source/Common/Morvik/SkinEngine/Core/CSkinMarkupReader.h"

#include <cstring>

namespace Morvik {
namespace SkinEngine {

namespace {
bool IsSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
} // namespace

bool CSkinMarkupReader::Skip(std::string_view text)
{
    const size_t found = m_text.find(text, m_at);
    m_at = found == std::string_view::npos ? m_text.size() : found + text.size();
    return found != std::string_view::npos;
}

void CSkinMarkupReader::SkipSpace()
{
    while (m_at < m_text.size() && IsSpace(m_text[m_at]))
        ++m_at;
}

std::string_view CSkinMarkupReader::ReadName()
{
    const size_t start = m_at;
    while (m_at < m_text.size() && !IsSpace(m_text[m_at]) && std::strchr("=/>'\"<", m_text[m_at]) == nullptr)
        ++m_at;
    return m_text.substr(start, m_at - start);
}

void CSkinMarkupReader::SkipDeclaration()
{
    int depth = 0;
    while (m_at < m_text.size()) {
        const char c = m_text[m_at++];
        if (c == '\'' || c == '"') {
            const size_t end = m_text.find(c, m_at);
            m_at = end == std::string_view::npos ? m_text.size() : end + 1;
        } else if (c == '<' && Starts("!--")) {
            Skip("-->");
        } else if (c == '[') {
            ++depth;
        } else if (c == ']') {
            --depth;
        } else if (c == '>' && depth <= 0) {
            return;
        }
    }
}

} // namespace SkinEngine
} // namespace Morvik
