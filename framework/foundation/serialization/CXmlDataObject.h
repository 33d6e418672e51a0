#pragma once

#include "framework/foundation/serialization/CXmlBaseDataObject.h"
#include "framework/foundation/core/CStopCheck.h"
#include "framework/foundation/serialization/CXmlDocHolder.h"
#include "framework/foundation/serialization/XmlDocumentCheck.h"

#include <cstddef>
#include <functional>
#include <memory>
#include <string>

namespace Morvik {
namespace Serialization {

// The named-value stream over a whole XML document of its own, loadable from
// and savable to a file or a text. After a failed load there is no current
// element and every read and write fails until a load succeeds. Documents
// beyond the limits of XmlDocumentCheck.h, or outside its strict form, are
// refused before they reach the parser.
class CXmlDataObject : public CXmlDocHolder, public CXmlBaseDataObject
{
public:
    // A document with the root rootName; the stream writes into the root with layout.
    CXmlDataObject(const char* rootName, int layout);
    ~CXmlDataObject() override;

    // Replaces the document with the file's; true when it holds an element,
    // which becomes the current element. A document that does not parse is
    // discarded whole. Only regular files are read (never a device or a pipe).
    // The reading ends early once stop answers yes (it is asked every piece
    // of the file and of its parse): false then, and nothing of the file is
    // kept. A file read for the session's sake is given
    // CStopCheck::ReadWhole().
    bool LoadFromFile(const char* path, const Core::CStopCheck& stop);
    // Whether a checked document of bytes (those the parser would read) and
    // counts (see CheckXmlDocument) is parsed.
    using FAdmitDocument = std::function<bool(size_t bytes, const SXmlDocumentCounts& counts)>;
    // As above, parsing the file only when admit takes what its check counted:
    // false, nothing parsed, when it does not.
    bool LoadFromFile(const char* path, const Core::CStopCheck& stop, const FAdmitDocument& admit);
    // Reads the whole of the file at path as LoadFromFile does, unparsed:
    // false for anything but a regular file of at most kMaxXmlBytes, and when
    // stop answered yes before the end.
    static bool ReadFile(const char* path, std::string& bytes, const Core::CStopCheck& stop);
    // Replaces the document with the one in bytes read from a file, as
    // LoadFromFile does with the file's (and the stop check).
    bool LoadFromFileBytes(const std::string& bytes, const Core::CStopCheck& stop);
    // Replaces the document with the one at the start of the first length
    // bytes of text (bytes after its first top-level element, or after a NUL,
    // are not read), the parse ending early once stop answers yes, as
    // LoadFromFile's does.
    bool LoadFromString(const char* text, int length, const Core::CStopCheck& stop);
    // As above, parsing the text only when admit takes what its check counted:
    // false, nothing parsed, when it does not.
    bool LoadFromString(const char* text, int length, const Core::CStopCheck& stop, const FAdmitDocument& admit);
    // Prints the document indented into a new file that replaces path whole
    // (System::ReplaceFile: regular files only, never left half written).
    // A document larger than LoadFromFile reads (kMaxXmlBytes) is not
    // written: false, and the file keeps what it held.
    bool SaveToFile(const char* path) const;
    // As above, writing the document only when admit takes what a load's check
    // of it counts (as LoadFromFile's admit would): false, the file keeping
    // what it held, when it does not.
    bool SaveToFile(const char* path, const FAdmitDocument& admit) const;
    // The document as SaveToFile writes it (printed indented), whatever its
    // size; false when it could not be printed.
    bool Print(std::string& text) const;
    // Hands out a new array (array delete) with the compact document and a NUL.
    bool SaveToString(char*& text) const;
    // A stream of its own over the current element (none after a failed
    // load), so that threads may read one document together: a stream's
    // search index is its own. It must not outlive the document or its next load.
    std::unique_ptr<const CXmlBaseDataObject> NewReader() const;

private:
    // Empties the document and drops the current element.
    void Reset();
    // Checks and parses length bytes of text (see CheckXmlDocument) in
    // pieces, asking stop between them; takes the document's first element,
    // or discards a document that failed to parse or was stopped. True when
    // there is a current element. Given admit, parses only what it takes.
    bool ParseChecked(const char* text, size_t length, bool firstElementOnly, const Core::CStopCheck& stop,
        const FAdmitDocument* admit);
    // LoadFromFileBytes, given admit when not null.
    bool LoadFileBytes(const std::string& bytes, const Core::CStopCheck& stop, const FAdmitDocument* admit);
};

} // namespace Serialization
} // namespace Morvik
