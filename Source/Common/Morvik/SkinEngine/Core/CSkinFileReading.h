#pragma once

#include "framework/foundation/core/Limits.h"

#include <xercesc/util/XercesDefs.hpp>

#include <cstddef>
#include <string>
#include <string_view>

namespace Morvik {
namespace SkinEngine {

// What the XML reader reported of one skin file, in order and compactly: the
// pieces of bytes it read, the elements with their attributes (as the dispatch
// gets them) and the lines they end on, its messages, entity and attribute
// declarations and refused entities. Comments and text are not kept. A second parse of the same
// load replays it instead of reading the file again, as it was read also when the
// file was replaced or deleted since (see CSkinParser::EReadings).
class CSkinFileReading
{
public:
    enum class EEvent : unsigned char
    {
        kFile,
        kBytes,
        kStart,
        kEnd,
        kError,
        kFatalError,
        kWarning,
        kEntity,
        kAttributeDeclaration,
        kEndDTD,
        kRefusedEntity,
    };

    // One event read back.
    struct SEvent
    {
        EEvent kind = EEvent::kFile;
        // The file's size (kFile), the bytes of the piece (kBytes), else the line.
        long long number = 0;
        // The element's name, then its attributes' names and values, each ending with a 0 (kStart); the name
        // (kEnd); the message (kError, kFatalError, kWarning); the entity's system id (kRefusedEntity); the element whose attribute is declared (kAttributeDeclaration).
        const char* text = nullptr;
        // The element's attributes (kStart).
        size_t count = 0;
        // The entity's name and replacement text (kEntity).
        std::u16string name;
        std::u16string value;
    };

    // A kept reading holds at most this many times the bytes read of its file,
    // and kReadingSlack more.
    static constexpr long long kMaxBytesPerFileByte = Limits::kSkinReadingBytesPerFileByte;
    static constexpr long long kReadingSlack = Limits::kSkinReadingSlackBytes;

    // Forgets every event.
    void Clear();
    // Bytes held.
    size_t GetSize() const { return m_data.size(); }
    // Whether it holds more than a kept reading of its file may.
    bool IsPastBound() const;

    // The file about to be read, of size bytes.
    void AddFile(long long size);
    // A piece of count bytes read.
    void AddBytes(size_t count);
    // An element's start; its count attributes follow (AddAttribute).
    void AddStart(long long line, const XMLCh* name, size_t count);
    // An attribute of the element started last (a null value is empty).
    void AddAttribute(const XMLCh* name, const XMLCh* value);
    void AddEnd(long long line, const XMLCh* name);
    // A message of the reader (kError, kFatalError, kWarning) at line.
    void AddMessage(EEvent kind, long long line, const XMLCh* text);
    void AddEntity(std::u16string_view name, std::u16string_view value);
    // An attribute declared of element in the document type.
    void AddAttributeDeclaration(const XMLCh* element);
    void AddEndDTD();
    void AddRefusedEntity(const XMLCh* systemId);

    // Reads the event at position into event and moves position past it; false at the end.
    bool Next(size_t& position, SEvent& event) const;
    // The text after text's terminating 0 (the next of an element's names and values).
    static const char* After(const char* text);

private:
    void AddKind(EEvent kind);
    void AddNumber(unsigned long long number);
    // text converted as the dispatch gets it, with its terminating 0.
    void AddText(const XMLCh* text);
    void AddUtf16(std::u16string_view text);
    unsigned long long ReadNumber(size_t& position) const;
    std::u16string ReadUtf16(size_t& position) const;

    std::string m_data;
    long long m_fileBytes = 0;
};

} // namespace SkinEngine
} // namespace Morvik
