#pragma once

#include "framework/foundation/serialization/IReadWriteDataStream.h"

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

class TiXmlElement;

namespace Morvik {
namespace Serialization {

// The named-value stream over one XML element (not owned). Layout 0 stores
// each value as a child element named after it, layout 1 as a child element
// named after its kind with a "name" attribute, layout 2 as an attribute;
// nested objects are child elements in every layout. Numbers are written and
// read in the "C" locale. Names that are not XML names are stored encoded
// ("0" as "_x30_"), so every name but "" round-trips in every layout; texts
// round-trip whatever the XML library's white-space setting.
class CXmlBaseDataObject : public virtual IReadWriteDataStream
{
public:
    // The value layouts.
    enum ELayout
    {
        kElementLayout = 0,
        kTypedLayout = 1,
        kAttributeLayout = 2,
    };

    // A stream over element (may be null: every operation fails) with layout.
    CXmlBaseDataObject(TiXmlElement* element, int layout);
    ~CXmlBaseDataObject() override;

    CXmlBaseDataObject(const CXmlBaseDataObject&) = delete;
    CXmlBaseDataObject& operator=(const CXmlBaseDataObject&) = delete;

    // Numeric reads: false without a value text; else true, the destination
    // changed only when the text starts with a number that fits.
    bool ReadBool(const char* name, bool& value) const override;
    bool ReadInt(const char* name, int& value) const override;
    bool ReadFloat(const char* name, float& value) const override;
    bool ReadDouble(const char* name, double& value) const override;
    // The value text, or "" for a value without text; false when absent.
    bool ReadString(const char* name, char*& text) const override;
    // The Base64-decoded value text (null, size untouched, when it has no
    // valid text); false when absent.
    bool ReadData(const char* name, void*& block, int& size) const override;
    // target reads itself from the first matching child element.
    bool ReadObject(const char* name, IDeSerialize& target) const override;

    // True when a value or object of that name exists.
    virtual bool Contains(const char* name) const;

    // Each write replaces the first value of that name and appends the new
    // one. The empty name is refused (false, nothing changed).
    bool WriteBool(const char* name, const bool& value) override;
    bool WriteInt(const char* name, const int& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteDouble(const char* name, const double& value) override;
    // A null text is written as "".
    bool WriteString(const char* name, const char* text) override;
    bool WriteData(const char* name, const void* block, int size) override;
    // Appends a child element and lets object write into it; object's result.
    bool WriteObject(const char* name, const ISerialize& object) override;

    // Removes the first value of that name; false only without an element.
    virtual bool Remove(const char* name);
    // Removes every child (and in the attribute layout every attribute).
    virtual void Clear();

protected:
    // Points the stream at another element (may be null).
    void SetElement(TiXmlElement* element);
    // The current element, or null.
    TiXmlElement* GetElement() const { return m_element; }
    // The value layout.
    int GetLayout() const { return m_layout; }

private:
    // Children by key, each key's in document order.
    typedef std::unordered_map<std::string, std::vector<TiXmlElement*>> ChildIndex;

    // The first child element that matches name in this layout, or null.
    TiXmlElement* FindChild(const char* name) const;
    // FindChild with key, the name's StoredName.
    TiXmlElement* FindStoredChild(const char* name, const std::string& key) const;
    // Remove with key, the name's StoredName (the element exists).
    void RemoveKeyed(const char* name, const std::string& key);
    // The first child element stored under key, or null.
    TiXmlElement* FindKeyedChild(const std::string& key) const;
    // The key child is found by in this layout (its tag, or its "name"
    // attribute in the typed layout), or null when it has none.
    const char* KeyOf(const TiXmlElement& child) const;
    // Appends child and keeps the index up to date.
    void AppendChild(TiXmlElement* child);
    // The tag or attribute name under which name is stored in this layout.
    std::string StoredName(const char* name) const;
    // The attribute value of name (attribute layout), or null.
    const char* FindAttribute(const char* name) const;
    // The value text of name; false when it has none.
    bool FindValueText(const char* name, std::string& text) const;
    // False when name cannot be written in this layout.
    bool CanWrite(const char* name) const;
    // Replaces the value name with text; tag is the kind's tag of the typed layout.
    bool StoreText(const char* name, const char* tag, const char* text);
    // Stores a number text: under tag in the typed layout, else through WriteString.
    bool StoreNumber(const char* name, const char* tag, const char* text);

    TiXmlElement* m_element;
    int m_layout;
    // Built once a search passes many children, so that writing or reading n
    // values one by one takes time in proportion to n, not n squared; this
    // stream's writes keep it up to date (only this stream changes its
    // element's children).
    mutable std::unique_ptr<ChildIndex> m_index;
};

} // namespace Serialization
} // namespace Morvik
