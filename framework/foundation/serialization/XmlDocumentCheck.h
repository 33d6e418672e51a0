#pragma once

#include "framework/foundation/core/CStopCheck.h"
#include "framework/foundation/core/Limits.h"

#include <cstddef>
#include <vector>

namespace Morvik {
namespace Serialization {

// Limits on the XML documents the XML data object reads. The parser recurses
// once per nesting level and checks each attribute against every earlier one
// of its element, so the deepest nesting and the attributes per element bound
// its stack and its time; the elements bound the nodes it makes (each node
// also costs the parser a walk up to the document, so depth times elements is
// what the worst accepted document costs), the size its memory and time for
// texts, and the attribute checks of all elements together bound the time
// the widest elements take. Every state the plug-in writes stays within all.
const size_t kMaxXmlBytes = Limits::kXmlDocumentBytes;
const int kMaxXmlElements = Limits::kXmlDocumentElements;
const int kMaxXmlNesting = Limits::kXmlDocumentNesting;
const int kMaxXmlAttributes = Limits::kXmlElementAttributes;
const long long kMaxXmlAttributeChecks = Limits::kXmlAttributeChecks;

// Checks the first length bytes of text before they reach the parser and
// sets parseLength to the bytes the parser may read: up to the end of the
// first top-level element when firstElementOnly is set, else up to the end of
// the text or of the top-level markup. False when there is no element, when
// a limit is exceeded, or when the text leaves the strict well-formed form
// this check knows (quoted attribute values without "<", end tags matching
// their elements, complete comments and CDATA sections, UTF-8 sequences
// complete): outside that form the parser's reading could differ from the
// check's, and the limits would not hold for what it really reads. The stop
// is asked between pieces of kXmlCheckPieceBytes: false once it answers yes.
bool CheckXmlDocument(
    const char* text, size_t length, bool firstElementOnly, size_t& parseLength, const Core::CStopCheck& stop);
// What the parser's work on a checked document grows with beside its bytes.
struct SXmlDocumentCounts
{
    // The nodes it makes: elements, attributes, texts other than white space,
    // comments, CDATA sections and other markup.
    long long nodes = 0;
    // The levels those nodes stand at, added up: the parser walks up to the
    // document from each.
    long long levels = 0;
    // The checks of an attribute against an earlier one of its element.
    long long attributeChecks = 0;
};
// As above, also setting counts to what the parser meets in the bytes it may
// read (all 0 when the check fails), so that a caller may price the parse first.
bool CheckXmlDocument(const char* text, size_t length, bool firstElementOnly, size_t& parseLength,
    SXmlDocumentCounts& counts, const Core::CStopCheck& stop);
// What the parse of a checked document of bytes (its parseLength) and counts
// costs a load, in nanoseconds of one core, check and teardown included
// (Limits::kPresetByteNanoseconds and the rates after it): a preset's and a
// session's load are charged it before the parse is made.
long long XmlParseNanoseconds(size_t bytes, const SXmlDocumentCounts& counts);

// The bytes a check reads between two asks of its stop.
const size_t kXmlCheckPieceBytes = 64 * 1024;

// Where an element of a checked text lies: its start tag from start, its
// content from content, its end tag from endTag up to end.
struct SXmlElementSpan
{
    size_t start;
    size_t content;
    size_t endTag;
    size_t end;
};

// The elements with content of a text CheckXmlDocument accepted whole
// (length its parseLength) that span at least bytes, in the order they start;
// none once the stop (asked as the check asks it) answers yes.
std::vector<SXmlElementSpan> FindXmlElementsOfSize(
    const char* text, size_t length, size_t bytes, const Core::CStopCheck& stop);

// The end of the node starting at position of such a text, at the top level
// or inside an element: an element and everything in it, a comment, a CDATA
// section, a declaration or other markup, or the text up to the next markup.
size_t FindXmlNodeEnd(const char* text, size_t length, size_t position);

} // namespace Serialization
} // namespace Morvik
