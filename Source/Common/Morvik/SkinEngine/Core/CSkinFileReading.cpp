/*
 * Packs what an XML parse reported into one byte string and reads it back an event at a time. Each
 * event is a kind byte followed by its fields in a fixed order, and Next takes the same fields in
 * the same order, so a change to an Add method needs the matching change there. Attributes have no
 * kind byte: their texts belong to the element start written before them. Nothing marks where an
 * event begins, so a position is good only as 0 or as Next left it.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CSkinFileReading.h"

#include "framework/foundation/containers/CXMLNamedAttributes.h"

#include <cstring>
#include <memory>

namespace Morvik {
namespace SkinEngine {

void CSkinFileReading::Clear()
{
    m_data.clear();
    m_fileBytes = 0;
}

bool CSkinFileReading::IsPastBound() const
{
    // The bound follows the bytes read so far, not the size told to AddFile: before any piece is
    // read, only the slack is allowed.
    return static_cast<long long>(m_data.size()) > kMaxBytesPerFileByte * m_fileBytes + kReadingSlack;
}

void CSkinFileReading::AddFile(long long size)
{
    AddKind(EEvent::kFile);
    AddNumber(static_cast<unsigned long long>(size));
}

void CSkinFileReading::AddBytes(size_t count)
{
    AddKind(EEvent::kBytes);
    AddNumber(count);
    m_fileBytes += static_cast<long long>(count);
}

// Exactly count calls of AddAttribute must follow before any other event, since Next steps over
// that many pairs of texts without checking them.
void CSkinFileReading::AddStart(long long line, const XMLCh* name, size_t count)
{
    AddKind(EEvent::kStart);
    AddNumber(static_cast<unsigned long long>(line));
    AddNumber(count);
    AddText(name);
}

void CSkinFileReading::AddAttribute(const XMLCh* name, const XMLCh* value)
{
    AddText(name);
    AddText(value);
}

void CSkinFileReading::AddEnd(long long line, const XMLCh* name)
{
    AddKind(EEvent::kEnd);
    AddNumber(static_cast<unsigned long long>(line));
    AddText(name);
}

// The kind must be one that Next reads in its default branch, a line and then a text; another kind
// would be read back with different fields.
void CSkinFileReading::AddMessage(EEvent kind, long long line, const XMLCh* text)
{
    AddKind(kind);
    AddNumber(static_cast<unsigned long long>(line));
    AddText(text);
}

void CSkinFileReading::AddEntity(std::u16string_view name, std::u16string_view value)
{
    AddKind(EEvent::kEntity);
    AddUtf16(name);
    AddUtf16(value);
}

void CSkinFileReading::AddAttributeDeclaration(const XMLCh* element)
{
    AddKind(EEvent::kAttributeDeclaration);
    AddText(element);
}

void CSkinFileReading::AddEndDTD()
{
    AddKind(EEvent::kEndDTD);
}

void CSkinFileReading::AddRefusedEntity(const XMLCh* systemId)
{
    AddKind(EEvent::kRefusedEntity);
    AddText(systemId);
}

bool CSkinFileReading::Next(size_t& position, SEvent& event) const
{
    if (position >= m_data.size())
        return false;
    // Only the fields of this kind are set below; in an event used again, the others keep what an
    // earlier event left in them.
    event.kind = static_cast<EEvent>(m_data[position++]);
    switch (event.kind) {
    case EEvent::kFile:
    case EEvent::kBytes: event.number = static_cast<long long>(ReadNumber(position)); break;
    case EEvent::kEntity:
        event.name = ReadUtf16(position);
        event.value = ReadUtf16(position);
        break;
    case EEvent::kEndDTD: break;
    case EEvent::kAttributeDeclaration:
    case EEvent::kRefusedEntity:
        // The text points into m_data, so it holds only until the reading is added to or cleared.
        event.text = m_data.data() + position;
        position += std::strlen(event.text) + 1;
        break;
    default: {
        event.number = static_cast<long long>(ReadNumber(position));
        event.count = event.kind == EEvent::kStart ? static_cast<size_t>(ReadNumber(position)) : 0;
        event.text = m_data.data() + position;
        // A name or value may be empty: the attributes are counted.
        const char* end = After(event.text);
        // With two attributes this passes four texts after the element's name, which leaves end on
        // the next event's kind byte.
        for (size_t i = 0; i < 2 * event.count; ++i)
            end = After(end);
        position = static_cast<size_t>(end - m_data.data());
        break;
    }
    }
    return true;
}

const char* CSkinFileReading::After(const char* text)
{
    return text + std::strlen(text) + 1;
}

void CSkinFileReading::AddKind(EEvent kind)
{
    m_data.push_back(static_cast<char>(kind));
}

void CSkinFileReading::AddNumber(unsigned long long number)
{
    // Seven bits a byte, the high bit set on all but the last: a line or a piece takes two or three bytes.
    while (number >= 0x80) {
        // The lowest seven bits go first: 300 is written as 0xAC (44 with the high bit) and then
        // 0x02.
        m_data.push_back(static_cast<char>((number & 0x7f) | 0x80));
        number >>= 7;
    }
    m_data.push_back(static_cast<char>(number));
}

unsigned long long CSkinFileReading::ReadNumber(size_t& position) const
{
    unsigned long long number = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(m_data[position++]);
        // Undoes AddNumber: 0xAC gives 44, then 0x02 shifted by 7 adds 256, which makes 300.
        number |= static_cast<unsigned long long>(byte & 0x7f) << shift;
        if (byte < 0x80)
            return number;
    }
}

void CSkinFileReading::AddText(const XMLCh* text)
{
    if (text) {
        const size_t start = m_data.size();
        for (const XMLCh* c = text; *c; ++c) {
            // The conversion takes the whole text, so the ASCII characters already copied are
            // dropped first; otherwise they would stand there twice.
            if (*c >= 0x80) {
                // Anything but ASCII goes through the conversion the dispatch's attributes use.
                m_data.resize(start);
                const std::unique_ptr<char[]> converted(CXMLNamedAttributes::Transcode(text));
                m_data.append(converted.get());
                break;
            }
            m_data.push_back(static_cast<char>(*c));
        }
    }
    // Written for a null text too, which reads back as empty; Next finds the end of each text by
    // this 0.
    m_data.push_back('\0');
}

void CSkinFileReading::AddUtf16(std::u16string_view text)
{
    // The length counts 16-bit units, not bytes, and there is no terminator, so a 0 inside the
    // text is kept.
    AddNumber(text.size());
    m_data.append(reinterpret_cast<const char*>(text.data()), text.size() * sizeof(char16_t));
}

std::u16string CSkinFileReading::ReadUtf16(size_t& position) const
{
    const size_t length = static_cast<size_t>(ReadNumber(position));
    std::u16string text(length, u'\0');
    // Copied: the characters lie at any byte of the data.
    std::memcpy(text.data(), m_data.data() + position, length * sizeof(char16_t));
    position += length * sizeof(char16_t);
    return text;
}

} // namespace SkinEngine
} // namespace Morvik
