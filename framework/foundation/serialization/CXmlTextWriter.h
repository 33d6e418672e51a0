#pragma once

#include "framework/foundation/serialization/IWriteDataStream.h"

#include <string>
#include <utility>
#include <vector>

namespace Morvik {
namespace Serialization {

// Writes an element-layout document straight as the text that a CXmlDataObject
// of that layout and root, given the same writes, prints with SaveToString:
// no tree of nodes is built, so a state of many values costs little more than
// its text. That object moves a value written again under a name its level
// already holds to the end; text once written stays, so such a write is only
// noted (HasRepeatedName), and the caller writes through the object instead.
class CXmlTextWriter : public virtual IWriteDataStream
{
public:
    // An empty document whose root element is named rootName (null counts as "").
    explicit CXmlTextWriter(const char* rootName);
    ~CXmlTextWriter() override;
    CXmlTextWriter(const CXmlTextWriter&) = delete;
    CXmlTextWriter& operator=(const CXmlTextWriter&) = delete;

    bool WriteBool(const char* name, const bool& value) override;
    bool WriteInt(const char* name, const int& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteDouble(const char* name, const double& value) override;
    // A null text is written as "".
    bool WriteString(const char* name, const char* text) override;
    bool WriteData(const char* name, const void* block, int size) override;
    bool WriteObject(const char* name, const ISerialize& object) override;

    // True once a name was written twice in one element: the text then differs from the object's.
    bool HasRepeatedName() const { return m_repeatedName; }
    // Takes the document's text (its root closed); the writer is empty afterwards.
    std::string TakeText();

private:
    // An element being written: where its start tag ends, and its children's names so far (in m_names from
    // firstName on; once they are many, also in an open-addressed table of their places in m_names, plus one).
    struct SOpenElement
    {
        size_t tagStart = 0; // its name's place in m_text
        size_t tagLength = 0;
        size_t contentStart = 0;
        size_t firstName = 0;
        std::vector<size_t> slots;
    };

    // Writes the start tag of a child of the innermost element named name (as it is stored) and notes the name;
    // its place in m_text.
    size_t OpenChild(const char* name);
    // Writes the end tag of the element whose name stands at tagStart.
    void AppendEndTag(size_t tagStart, size_t tagLength);
    // Ends the innermost element: its end tag, or " />" when it holds nothing.
    void CloseElement();
    // Writes a child holding text; false for a name that cannot be written.
    bool WriteText(const char* name, const char* text);
    // Notes the name of a child of the innermost element, written at tagStart.
    void NoteName(size_t tagStart, size_t tagLength);
    // True when the noted name at index in m_names is the one at tagStart.
    bool IsNamed(size_t index, size_t tagStart, size_t tagLength) const;
    // The slot of element's table that holds the name at tagStart, or the empty one where it goes.
    size_t FindSlot(const SOpenElement& element, size_t tagStart, size_t tagLength) const;
    // Puts the names of element into a table twice their count or larger.
    void Rehash(SOpenElement& element);

    std::string m_text;
    std::vector<SOpenElement> m_open;
    std::vector<std::pair<size_t, size_t>> m_names; // the open elements' children's names, as places in m_text
    bool m_repeatedName = false;
};

} // namespace Serialization
} // namespace Morvik
