/*
 * Maps named values onto one TinyXML element. The typed layout keeps the name in an attribute of a
 * child, the others use the encoded name itself, as a child's tag or, for texts in the attribute
 * layout, as an attribute of the element. Single values are read through FindValueText and written
 * through StoreText, which first removes what the name held; objects get a new CXmlBaseDataObject
 * over their child element. Child lookups may build m_index, which holds plain pointers, so code
 * that adds or removes children must keep it in step.
 */
#include "framework/foundation/serialization/CXmlBaseDataObject.h"

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/serialization/Base64.h"
#include "framework/foundation/serialization/IDeSerialize.h"
#include "framework/foundation/serialization/ISerialize.h"
#include "framework/foundation/serialization/NumberText.h"
#include "framework/foundation/serialization/XmlName.h"
#include "framework/foundation/serialization/XmlText.h"

#include <tinyxml.h>

#include <algorithm>
#include <cstring>
#include <string>

namespace Morvik {
namespace Serialization {

namespace {

// The attribute that names a value in the typed layout.
const char kNameAttribute[] = "name";

// Children searched one by one before the stream indexes them all: a nested
// object's few values are found faster so.
const int kScannedChildren = 16;

// The tag or attribute name that stands for name (AppendEncodedXmlName).
std::string EncodeName(const char* name)
{
    std::string encoded;
    AppendEncodedXmlName(name, encoded);
    return encoded;
}

bool IsHexDigit(char c)
{
    // Lower-case digits do not count, so "_xe9_" is not taken for an encoded character.
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'F');
}

// True when name was stored as it is before "_x" was encoded and cannot be
// taken for the encoded form of another name ("max_x" can, "a_x20_" cannot).
bool MayBeStoredAsItIs(const char* name)
{
    if (!IsValidXmlName(name))
        return false;
    // The tests stop at the first character that does not fit, so a name ending in "_x" is not
    // read past its NUL. The search moves on by one character, so no later "_x" is missed.
    for (const char* p = std::strstr(name, "_x"); p != nullptr; p = std::strstr(p + 1, "_x")) {
        if (IsHexDigit(p[2]) && IsHexDigit(p[3]) && p[4] == '_')
            return false;
    }
    return true;
}

// Appends text to element as CDATA, split where it holds "]]>".
void AppendCData(TiXmlElement& element, const std::string& text)
{
    // Each section starts where the last one ended, so no character is lost, and an empty text
    // adds no section. The element owns the sections linked to it.
    for (size_t start = 0; start < text.size();) {
        const size_t stop = XmlCDataSectionEnd(text, start);
        TiXmlText* section = new TiXmlText(text.substr(start, stop - start).c_str());
        section->SetCDATA(true);
        element.LinkEndChild(section);
        start = stop;
    }
}

} // namespace

// The element is pointed at, not owned, and the destructor leaves it alone. It may be null: reads
// then find nothing and writes are refused.
CXmlBaseDataObject::CXmlBaseDataObject(TiXmlElement* element, int layout) : m_element(element), m_layout(layout)
{
}

CXmlBaseDataObject::~CXmlBaseDataObject()
{
}

std::string CXmlBaseDataObject::StoredName(const char* name) const
{
    // In the typed layout the name is an attribute's value, not a tag, so it needs no encoding.
    return m_layout == kTypedLayout ? std::string(name) : EncodeName(name);
}

const char* CXmlBaseDataObject::KeyOf(const TiXmlElement& child) const
{
    // This is null for a typed child without a name attribute, so callers test it before using it
    // as a key.
    return m_layout == kTypedLayout ? child.Attribute(kNameAttribute) : child.Value();
}

TiXmlElement* CXmlBaseDataObject::FindKeyedChild(const std::string& key) const
{
    if (!m_index) {
        int scanned = 0;
        TiXmlElement* child = m_element->FirstChildElement();
        // Running out of children here proves that the key is missing, so an element with 10
        // children never gets an index. With 20, a key not among the first 16 leads to the index
        // being built.
        for (; child != nullptr && scanned < kScannedChildren; child = child->NextSiblingElement(), ++scanned) {
            const char* childKey = KeyOf(*child);
            if (childKey != nullptr && key == childKey)
                return child;
        }
        if (child == nullptr)
            return nullptr;
        // The index takes in the scanned children too and keeps document order under each key, so
        // front() gives the same first duplicate as the scan would.
        m_index = std::make_unique<ChildIndex>();
        for (child = m_element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
            if (const char* childKey = KeyOf(*child))
                (*m_index)[childKey].push_back(child);
        }
    }
    const auto found = m_index->find(key);
    // RemoveKeyed can leave an empty list under a key, which counts as not found.
    return found == m_index->end() || found->second.empty() ? nullptr : found->second.front();
}

TiXmlElement* CXmlBaseDataObject::FindChild(const char* name) const
{
    if (m_element == nullptr || name == nullptr)
        return nullptr;
    return FindStoredChild(name, StoredName(name));
}

TiXmlElement* CXmlBaseDataObject::FindStoredChild(const char* name, const std::string& key) const
{
    if (TiXmlElement* child = FindKeyedChild(key))
        return child;
    // Files written before "_x" was encoded hold such names as they are.
    if (m_layout != kTypedLayout && key != name && MayBeStoredAsItIs(name))
        return FindKeyedChild(name);
    return nullptr;
}

void CXmlBaseDataObject::AppendChild(TiXmlElement* child)
{
    // The element takes ownership of the child. Being last in the document, the child also goes
    // last in its index list.
    m_element->LinkEndChild(child);
    if (m_index) {
        if (const char* key = KeyOf(*child))
            (*m_index)[key].push_back(child);
    }
}

void CXmlBaseDataObject::SetElement(TiXmlElement* element)
{
    m_element = element;
    // The index points at children of the former element, so it cannot outlive the change.
    m_index.reset();
}

const char* CXmlBaseDataObject::FindAttribute(const char* name) const
{
    if (m_element == nullptr || name == nullptr)
        return nullptr;
    const char* value = m_element->Attribute(EncodeName(name).c_str());
    // The plain name is tried second, and only when it cannot be the encoded form of another name.
    if (value == nullptr && MayBeStoredAsItIs(name))
        value = m_element->Attribute(name);
    return value;
}

bool CXmlBaseDataObject::FindValueText(const char* name, std::string& text) const
{
    if (m_element == nullptr || name == nullptr)
        return false;
    // In this layout a text is looked for among the attributes alone; child elements hold the
    // nested objects.
    if (m_layout == kAttributeLayout) {
        const char* value = FindAttribute(name);
        if (value != nullptr)
            text = value;
        return value != nullptr;
    }
    const TiXmlElement* child = FindChild(name);
    if (child == nullptr)
        return false;
    const TiXmlNode* node = child->FirstChild();
    // An empty element, or one that starts with a nested element, has no text. The result is then
    // false although the child exists, which ReadString and ReadData sort out with Contains.
    if (node == nullptr || node->ToText() == nullptr)
        return false;
    // A text split into several CDATA sections reads as one.
    text.clear();
    // Only the leading run of text nodes is joined; the first node of another type ends it.
    for (; node != nullptr && node->ToText() != nullptr; node = node->NextSibling())
        text += node->Value();
    return true;
}

bool CXmlBaseDataObject::ReadBool(const char* name, bool& value) const
{
    std::string text;
    if (!FindValueText(name, text))
        return false;
    // True tells that a text was found, not that it was well formed; the same holds for the number
    // reads below.
    TextToBool(text.c_str(), value);
    return true;
}

bool CXmlBaseDataObject::ReadInt(const char* name, int& value) const
{
    std::string text;
    if (!FindValueText(name, text))
        return false;
    TextToInt(text.c_str(), value);
    return true;
}

bool CXmlBaseDataObject::ReadFloat(const char* name, float& value) const
{
    std::string text;
    if (!FindValueText(name, text))
        return false;
    TextToFloat(text.c_str(), value);
    return true;
}

bool CXmlBaseDataObject::ReadDouble(const char* name, double& value) const
{
    std::string text;
    if (!FindValueText(name, text))
        return false;
    TextToDouble(text.c_str(), value);
    return true;
}

bool CXmlBaseDataObject::ReadString(const char* name, char*& text) const
{
    // A value with a text is there: only one without is looked for again.
    std::string found;
    // An element without a text leaves found empty and still counts as a present value.
    if (!FindValueText(name, found) && !Contains(name))
        return false;
    text = Core::CCharString(found.c_str()).Duplicate();
    return true;
}

bool CXmlBaseDataObject::ReadData(const char* name, void*& block, int& size) const
{
    std::string found;
    const bool hasText = FindValueText(name, found);
    if (!hasText && !Contains(name))
        return false;
    block = hasText ? Base64Decode(found.c_str(), size) : Base64Decode(nullptr, size);
    return true;
}

bool CXmlBaseDataObject::ReadObject(const char* name, IDeSerialize& target) const
{
    TiXmlElement* child = FindChild(name);
    if (child == nullptr)
        return false;
    // The nested view lasts for this call only, while the child stays in the tree. The result is
    // the target's own, so false can mean a missing object or one that failed to read.
    CXmlBaseDataObject nested(child, m_layout);
    return target.DeSerialize(nested);
}

bool CXmlBaseDataObject::Contains(const char* name) const
{
    if (m_element == nullptr || name == nullptr)
        return false;
    // Texts are attributes in this layout but objects are child elements, so both places are
    // asked.
    if (m_layout == kAttributeLayout && FindAttribute(name) != nullptr)
        return true;
    return FindChild(name) != nullptr;
}

bool CXmlBaseDataObject::CanWrite(const char* name) const
{
    if (m_element == nullptr || name == nullptr)
        return false;
    // Other names than XML names are written encoded (EncodeName); in the
    // typed layout the name is a value.
    return name[0] != '\0';
}

bool CXmlBaseDataObject::StoreText(const char* name, const char* tag, const char* text)
{
    if (!CanWrite(name))
        return false;
    const std::string key = StoredName(name);
    // The earlier value is removed whether it was an attribute or a child, so a name that held an
    // object can now hold a text. A null text is then stored as an empty one.
    RemoveKeyed(name, key);
    if (text == nullptr)
        text = "";
    if (m_layout == kAttributeLayout) {
        m_element->SetAttribute(key.c_str(), text);
        return true;
    }
    TiXmlElement* child = new TiXmlElement(m_layout == kTypedLayout ? tag : key.c_str());
    if (m_layout == kTypedLayout)
        child->SetAttribute(kNameAttribute, name);
    const std::string value(text);
    if (NeedsXmlCData(value))
        AppendCData(*child, value);
    else
        child->LinkEndChild(new TiXmlText(text));
    // The typed layout's name attribute has to be set by now, because AppendChild reads it as the
    // index key.
    AppendChild(child);
    return true;
}

bool CXmlBaseDataObject::StoreNumber(const char* name, const char* tag, const char* text)
{
    if (m_layout == kTypedLayout)
        return StoreText(name, tag, text);
    // Outside the typed layout a number is stored like any text, and the tag is not used.
    return WriteString(name, text);
}

bool CXmlBaseDataObject::WriteBool(const char* name, const bool& value)
{
    return StoreNumber(name, "BOOL", value ? "1" : "0");
}

bool CXmlBaseDataObject::WriteInt(const char* name, const int& value)
{
    Core::CCharString text;
    // A number that cannot be turned into text ends the call before StoreText removes anything, so
    // the earlier value stays. WriteFloat and WriteDouble work the same way.
    if (!CanWrite(name) || !IntToText(value, text))
        return false;
    return StoreNumber(name, "INTEGER", text.GetString());
}

bool CXmlBaseDataObject::WriteFloat(const char* name, const float& value)
{
    Core::CCharString text;
    if (!CanWrite(name) || !FloatToText(value, text))
        return false;
    return StoreNumber(name, "FLOAT", text.GetString());
}

bool CXmlBaseDataObject::WriteDouble(const char* name, const double& value)
{
    Core::CCharString text;
    if (!CanWrite(name) || !DoubleToText(value, text))
        return false;
    return StoreNumber(name, "DOUBLE", text.GetString());
}

bool CXmlBaseDataObject::WriteString(const char* name, const char* text)
{
    return StoreText(name, "STRING", text);
}

bool CXmlBaseDataObject::WriteData(const char* name, const void* block, int size)
{
    if (!CanWrite(name))
        return false;
    char* text = Base64Encode(block, size);
    const bool ok = StoreText(name, "DATA", text);
    // StoreText has copied the text into the tree by now, so the encoder's array can go.
    delete[] text;
    return ok;
}

bool CXmlBaseDataObject::WriteObject(const char* name, const ISerialize& object)
{
    if (!CanWrite(name))
        return false;
    const std::string key = StoredName(name);
    RemoveKeyed(name, key);
    TiXmlElement* child = new TiXmlElement(m_layout == kTypedLayout ? "OBJECT" : key.c_str());
    if (m_layout == kTypedLayout)
        child->SetAttribute(kNameAttribute, name);
    // The child joins the tree before the object writes into it. If the object reports a failure,
    // whatever it wrote so far stays there, and the earlier value is already gone.
    AppendChild(child);
    CXmlBaseDataObject nested(child, m_layout);
    return object.Serialize(nested);
}

bool CXmlBaseDataObject::Remove(const char* name)
{
    if (m_element == nullptr)
        return false;
    // A null or unknown name has nothing to remove and counts as success; only a missing element
    // gives false.
    if (name == nullptr)
        return true;
    RemoveKeyed(name, StoredName(name));
    return true;
}

void CXmlBaseDataObject::RemoveKeyed(const char* name, const std::string& key)
{
    // Callers have already made sure that the element and the name are not null. An attribute may
    // be stored under either form of the name, so both are removed.
    if (m_layout == kAttributeLayout) {
        m_element->RemoveAttribute(key.c_str());
        if (MayBeStoredAsItIs(name))
            m_element->RemoveAttribute(name);
    }
    TiXmlElement* child = FindStoredChild(name, key);
    if (child == nullptr)
        return;
    if (m_index) {
        // The list is looked up by the child's own key, since FindStoredChild may have found it
        // under the plain name instead of key. This comes before RemoveChild, which destroys the
        // child and the key text with it.
        std::vector<TiXmlElement*>& keyed = (*m_index)[KeyOf(*child)];
        keyed.erase(std::find(keyed.begin(), keyed.end(), child));
    }
    m_element->RemoveChild(child);
}

void CXmlBaseDataObject::Clear()
{
    if (m_element == nullptr)
        return;
    // The index goes first because Clear destroys the children it points to.
    m_index.reset();
    m_element->Clear();
    // TinyXML's Clear removes children but not attributes. Only in the attribute layout are those
    // values; in the others they stay.
    if (m_layout != kAttributeLayout)
        return;
    while (const TiXmlAttribute* attribute = m_element->FirstAttribute()) {
        // The name is copied because removing the attribute destroys the string it came from. Each
        // round takes the first attribute anew, so no pointer to a removed one is followed.
        const std::string attributeName = attribute->Name();
        m_element->RemoveAttribute(attributeName.c_str());
    }
}

} // namespace Serialization
} // namespace Morvik
