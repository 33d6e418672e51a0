#include "framework/foundation/serialization/CXmlBaseDataObject.h"

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/serialization/Base64.h"
#include "framework/foundation/serialization/IDeSerialize.h"
#include "framework/foundation/serialization/ISerialize.h"
#include "framework/foundation/serialization/NumberText.h"
#include "framework/foundation/serialization/XmlName.h"

#include <tinyxml.h>

#include <cstring>
#include <string>

namespace Morvik {
namespace Serialization {

namespace {

// The attribute that names a value in the typed layout.
const char kNameAttribute[] = "name";

} // namespace

CXmlBaseDataObject::CXmlBaseDataObject(TiXmlElement* element, int layout) : m_element(element), m_layout(layout)
{
}

CXmlBaseDataObject::~CXmlBaseDataObject()
{
}

TiXmlElement* CXmlBaseDataObject::FindChild(const char* name) const
{
    if (m_element == nullptr || name == nullptr)
        return nullptr;
    for (TiXmlElement* child = m_element->FirstChildElement(); child != nullptr; child = child->NextSiblingElement()) {
        const char* key = m_layout == kTypedLayout ? child->Attribute(kNameAttribute) : child->Value();
        if (key != nullptr && std::strcmp(key, name) == 0)
            return child;
    }
    return nullptr;
}

const char* CXmlBaseDataObject::FindValueText(const char* name) const
{
    if (m_element == nullptr || name == nullptr)
        return nullptr;
    if (m_layout == kAttributeLayout)
        return m_element->Attribute(name);
    const TiXmlElement* child = FindChild(name);
    if (child == nullptr)
        return nullptr;
    const TiXmlNode* first = child->FirstChild();
    if (first == nullptr || first->ToText() == nullptr)
        return nullptr;
    return first->Value();
}

bool CXmlBaseDataObject::ReadBool(const char* name, bool& value) const
{
    const char* text = FindValueText(name);
    if (text == nullptr)
        return false;
    TextToBool(text, value);
    return true;
}

bool CXmlBaseDataObject::ReadInt(const char* name, int& value) const
{
    const char* text = FindValueText(name);
    if (text == nullptr)
        return false;
    TextToInt(text, value);
    return true;
}

bool CXmlBaseDataObject::ReadFloat(const char* name, float& value) const
{
    const char* text = FindValueText(name);
    if (text == nullptr)
        return false;
    TextToFloat(text, value);
    return true;
}

bool CXmlBaseDataObject::ReadDouble(const char* name, double& value) const
{
    const char* text = FindValueText(name);
    if (text == nullptr)
        return false;
    TextToDouble(text, value);
    return true;
}

bool CXmlBaseDataObject::ReadString(const char* name, char*& text) const
{
    if (!Contains(name))
        return false;
    const char* found = FindValueText(name);
    text = Core::CCharString(found).Duplicate();
    return true;
}

bool CXmlBaseDataObject::ReadData(const char* name, void*& block, int& size) const
{
    if (!Contains(name))
        return false;
    block = Base64Decode(FindValueText(name), size);
    return true;
}

bool CXmlBaseDataObject::ReadObject(const char* name, IDeSerialize& target) const
{
    TiXmlElement* child = FindChild(name);
    if (child == nullptr)
        return false;
    CXmlBaseDataObject nested(child, m_layout);
    return target.DeSerialize(nested);
}

bool CXmlBaseDataObject::Contains(const char* name) const
{
    if (m_element == nullptr || name == nullptr)
        return false;
    if (m_layout == kAttributeLayout && m_element->Attribute(name) != nullptr)
        return true;
    return FindChild(name) != nullptr;
}

bool CXmlBaseDataObject::CanWrite(const char* name) const
{
    if (m_element == nullptr || name == nullptr)
        return false;
    // A tag or attribute name that the reader cannot parse would make the
    // whole document unreadable; in the typed layout the name is a value.
    return m_layout == kTypedLayout || IsValidXmlName(name);
}

bool CXmlBaseDataObject::StoreText(const char* name, const char* tag, const char* text)
{
    if (!CanWrite(name))
        return false;
    Remove(name);
    if (text == nullptr)
        text = "";
    if (m_layout == kAttributeLayout) {
        m_element->SetAttribute(name, text);
        return true;
    }
    TiXmlElement* child = new TiXmlElement(m_layout == kTypedLayout ? tag : name);
    if (m_layout == kTypedLayout)
        child->SetAttribute(kNameAttribute, name);
    child->LinkEndChild(new TiXmlText(text));
    m_element->LinkEndChild(child);
    return true;
}

bool CXmlBaseDataObject::StoreNumber(const char* name, const char* tag, const char* text)
{
    if (m_layout == kTypedLayout)
        return StoreText(name, tag, text);
    return WriteString(name, text);
}

bool CXmlBaseDataObject::WriteBool(const char* name, const bool& value)
{
    return StoreNumber(name, "BOOL", value ? "1" : "0");
}

bool CXmlBaseDataObject::WriteInt(const char* name, const int& value)
{
    Core::CCharString text;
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
    delete[] text;
    return ok;
}

bool CXmlBaseDataObject::WriteObject(const char* name, const ISerialize& object)
{
    if (!CanWrite(name))
        return false;
    Remove(name);
    TiXmlElement* child = new TiXmlElement(m_layout == kTypedLayout ? "OBJECT" : name);
    if (m_layout == kTypedLayout)
        child->SetAttribute(kNameAttribute, name);
    m_element->LinkEndChild(child);
    CXmlBaseDataObject nested(child, m_layout);
    return object.Serialize(nested);
}

bool CXmlBaseDataObject::Remove(const char* name)
{
    if (m_element == nullptr)
        return false;
    if (name == nullptr)
        return true;
    if (m_layout == kAttributeLayout)
        m_element->RemoveAttribute(name);
    TiXmlElement* child = FindChild(name);
    if (child != nullptr)
        m_element->RemoveChild(child);
    return true;
}

void CXmlBaseDataObject::Clear()
{
    if (m_element == nullptr)
        return;
    m_element->Clear();
    if (m_layout != kAttributeLayout)
        return;
    while (const TiXmlAttribute* attribute = m_element->FirstAttribute()) {
        const std::string attributeName = attribute->Name();
        m_element->RemoveAttribute(attributeName.c_str());
    }
}

} // namespace Serialization
} // namespace Morvik
