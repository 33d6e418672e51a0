/*
 * Builds an XML document directly as text, without a node tree. A value write appends a finished
 * child to the innermost open element; an object write opens one, lets the object write into it
 * and closes it, so nesting follows the call stack. Tags are remembered as offsets, which stay
 * valid when the growing string reallocates. The children's names of all open elements share one
 * stack, cut back as elements close, so a repeated sibling name is flagged, though still written.
 * Taking the text ends the writing.
 */
#include "framework/foundation/serialization/CXmlTextWriter.h"

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/serialization/Base64.h"
#include "framework/foundation/serialization/ISerialize.h"
#include "framework/foundation/serialization/NumberText.h"
#include "framework/foundation/serialization/XmlName.h"
#include "framework/foundation/serialization/XmlText.h"

#include <tinyxml.h>

#include <cstdint>
#include <cstring>

namespace Morvik {
namespace Serialization {

namespace {

// Children's names compared one by one before an element hashes them all: a nested object's few names are checked
// faster so.
const size_t kScannedNames = 16;

// The declaration the XML library prints before the root.
const char kDeclaration[] = "<?xml version=\"1.0\" encoding=\"utf-8\" ?>";

// True when the XML library prints text as it is: no byte of it is written as a reference.
bool PrintsAsItIs(const std::string& text)
{
    for (const char c : text) {
        // The cast keeps UTF-8 bytes of 128 and up from comparing as negative where char is
        // signed.
        if (static_cast<unsigned char>(c) < 32 || c == '&' || c == '<' || c == '>' || c == '"' || c == '\'')
            return false;
    }
    return true;
}

} // namespace

CXmlTextWriter::CXmlTextWriter(const char* rootName)
{
    m_text = kDeclaration;
    m_text += '<';
    SOpenElement root;
    root.tagStart = m_text.size();
    m_text += rootName != nullptr ? rootName : "";
    root.tagLength = m_text.size() - root.tagStart;
    m_text += '>';
    root.contentStart = m_text.size();
    m_open.push_back(std::move(root));
}

CXmlTextWriter::~CXmlTextWriter()
{
}

std::string CXmlTextWriter::TakeText()
{
    // Afterwards no element is open, so no further write may follow: noting a name needs the
    // innermost open element.
    while (!m_open.empty())
        CloseElement();
    std::string text;
    text.swap(m_text);
    return text;
}

size_t CXmlTextWriter::OpenChild(const char* name)
{
    m_text += '<';
    const size_t tagStart = m_text.size();
    AppendEncodedXmlName(name, m_text);
    // Noted before an object's element is pushed, so the name counts among the parent's children.
    NoteName(tagStart, m_text.size() - tagStart);
    m_text += '>';
    return tagStart;
}

void CXmlTextWriter::AppendEndTag(size_t tagStart, size_t tagLength)
{
    // Room first: the name is copied from the text itself.
    m_text.reserve(m_text.size() + tagLength + 3);
    m_text += "</";
    m_text.append(m_text, tagStart, tagLength);
    m_text += '>';
}

void CXmlTextWriter::CloseElement()
{
    const SOpenElement& element = m_open.back();
    // Nothing was added since the start tag, so its closing bracket gives way to the short empty
    // form.
    if (m_text.size() == element.contentStart) {
        m_text.pop_back();
        m_text += " />";
    } else {
        AppendEndTag(element.tagStart, element.tagLength);
    }
    // Drops the names of this element's children; its own name lies below firstName and stays with
    // the parent's.
    m_names.resize(element.firstName);
    m_open.pop_back();
}

bool CXmlTextWriter::IsNamed(size_t index, size_t tagStart, size_t tagLength) const
{
    return m_names[index].second == tagLength
        && std::memcmp(m_text.data() + m_names[index].first, m_text.data() + tagStart, tagLength) == 0;
}

// Returns the slot holding the name, or the empty one where it belongs. A slot holds an index into
// m_names plus one, zero meaning empty. Probing ends because the table keeps free slots, and the
// mask works because its size is a power of two.
size_t CXmlTextWriter::FindSlot(const SOpenElement& element, size_t tagStart, size_t tagLength) const
{
    // FNV-1a over the name's bytes.
    uint64_t hash = 14695981039346656037ull;
    for (size_t i = 0; i < tagLength; ++i)
        hash = (hash ^ static_cast<unsigned char>(m_text[tagStart + i])) * 1099511628211ull;
    const size_t mask = element.slots.size() - 1;
    size_t slot = static_cast<size_t>(hash) & mask;
    while (element.slots[slot] != 0 && !IsNamed(element.slots[slot] - 1, tagStart, tagLength))
        slot = (slot + 1) & mask;
    return slot;
}

// Sizes the table to at least twice the name count: 17 names get 64 slots, 33 get 128. Slots are
// refilled from m_names, so nothing is carried over from the old table.
void CXmlTextWriter::Rehash(SOpenElement& element)
{
    const size_t count = m_names.size() - element.firstName;
    size_t size = 64;
    while (size < count * 2)
        size *= 2;
    element.slots.assign(size, 0);
    for (size_t i = element.firstName; i < m_names.size(); ++i)
        element.slots[FindSlot(element, m_names[i].first, m_names[i].second)] = i + 1;
}

// Up to 16 distinct names are compared in turn; the 17th builds the table. A repeat only sets the
// flag and is not listed again, so the listed names stay distinct.
void CXmlTextWriter::NoteName(size_t tagStart, size_t tagLength)
{
    SOpenElement& element = m_open.back();
    if (element.slots.empty()) {
        for (size_t i = element.firstName; i < m_names.size(); ++i) {
            if (IsNamed(i, tagStart, tagLength)) {
                m_repeatedName = true;
                return;
            }
        }
        m_names.emplace_back(tagStart, tagLength);
        if (m_names.size() - element.firstName > kScannedNames)
            Rehash(element);
        return;
    }
    const size_t slot = FindSlot(element, tagStart, tagLength);
    if (element.slots[slot] != 0) {
        m_repeatedName = true;
        return;
    }
    m_names.emplace_back(tagStart, tagLength);
    element.slots[slot] = m_names.size();
    if ((m_names.size() - element.firstName) * 2 > element.slots.size())
        Rehash(element);
}

// The name is refused before anything is appended. An empty value still gets separate start and
// end tags, unlike an empty object.
bool CXmlTextWriter::WriteText(const char* name, const char* text)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    const std::string value(text != nullptr ? text : "");
    const size_t tagStart = OpenChild(name);
    const size_t tagLength = m_text.size() - 1 - tagStart;
    if (NeedsXmlCData(value)) {
        for (size_t start = 0; start < value.size();) {
            const size_t stop = XmlCDataSectionEnd(value, start);
            m_text += "<![CDATA[";
            m_text.append(value, start, stop - start);
            m_text += "]]>";
            start = stop;
        }
    } else if (PrintsAsItIs(value)) {
        m_text += value;
    } else {
        TiXmlBase::EncodeString(value, &m_text);
    }
    AppendEndTag(tagStart, tagLength);
    return true;
}

bool CXmlTextWriter::WriteBool(const char* name, const bool& value)
{
    return WriteText(name, value ? "1" : "0");
}

bool CXmlTextWriter::WriteInt(const char* name, const int& value)
{
    Core::CCharString text;
    // Tested before any output, so a failed conversion adds no element.
    if (name == nullptr || name[0] == '\0' || !IntToText(value, text))
        return false;
    return WriteText(name, text.GetString());
}

bool CXmlTextWriter::WriteFloat(const char* name, const float& value)
{
    Core::CCharString text;
    if (name == nullptr || name[0] == '\0' || !FloatToText(value, text))
        return false;
    return WriteText(name, text.GetString());
}

bool CXmlTextWriter::WriteDouble(const char* name, const double& value)
{
    Core::CCharString text;
    if (name == nullptr || name[0] == '\0' || !DoubleToText(value, text))
        return false;
    return WriteText(name, text.GetString());
}

bool CXmlTextWriter::WriteString(const char* name, const char* text)
{
    return WriteText(name, text);
}

bool CXmlTextWriter::WriteData(const char* name, const void* block, int size)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    char* text = Base64Encode(block, size);
    const bool ok = WriteText(name, text);
    delete[] text;
    return ok;
}

bool CXmlTextWriter::WriteObject(const char* name, const ISerialize& object)
{
    if (name == nullptr || name[0] == '\0')
        return false;
    SOpenElement element;
    element.tagStart = OpenChild(name);
    element.tagLength = m_text.size() - 1 - element.tagStart;
    element.contentStart = m_text.size();
    // Taken after OpenChild has noted this element's name, so the range starts at its first child.
    element.firstName = m_names.size();
    m_open.push_back(std::move(element));
    // When the object fails, its element is still closed and what it wrote remains, keeping the
    // tags balanced.
    const bool ok = object.Serialize(*this);
    CloseElement();
    return ok;
}

} // namespace Serialization
} // namespace Morvik
