#include "framework/foundation/serialization/CIncrementalDataBuffer.h"

#include "framework/foundation/serialization/CIncrementalMemDataObject.h"
#include "framework/foundation/serialization/ValueKind.h"

#include <cstring>

namespace Morvik {
namespace Serialization {

CIncrementalDataBuffer::CIncrementalDataBuffer(int size) : m_value(size), m_nested(nullptr)
{
}

CIncrementalDataBuffer::~CIncrementalDataBuffer()
{
    Release();
}

void CIncrementalDataBuffer::Release()
{
    delete m_nested;
    m_nested = nullptr;
    m_value.Release();
}

bool CIncrementalDataBuffer::GetBool(bool& value) const
{
    return m_value.GetBool(value);
}

bool CIncrementalDataBuffer::GetInt(int& value) const
{
    return m_value.GetInt(value);
}

bool CIncrementalDataBuffer::GetFloat(float& value) const
{
    return m_value.GetFloat(value);
}

bool CIncrementalDataBuffer::GetDouble(double& value) const
{
    return m_value.GetDouble(value);
}

bool CIncrementalDataBuffer::GetString(char*& text) const
{
    return m_value.GetString(text);
}

bool CIncrementalDataBuffer::GetData(void*& block, int& size) const
{
    return m_value.GetData(block, size);
}

bool CIncrementalDataBuffer::GetObject(IDeSerialize& target) const
{
    if (m_value.GetKind() != kValueKindObject || m_nested == nullptr || m_value.GetSize() == 0)
        return false;
    return target.DeSerialize(*m_nested);
}

bool CIncrementalDataBuffer::SetBool(const bool& value)
{
    Release();
    const char byte = value ? 1 : 0;
    m_value.Store(kValueKindBool, &byte, 1);
    return true;
}

bool CIncrementalDataBuffer::SetInt(const int& value)
{
    Release();
    m_value.Store(kValueKindInt, &value, 4);
    return true;
}

bool CIncrementalDataBuffer::SetFloat(const float& value)
{
    Release();
    m_value.Store(kValueKindFloat, &value, 4);
    return true;
}

bool CIncrementalDataBuffer::SetDouble(const double& value)
{
    Release();
    m_value.Store(kValueKindDouble, &value, 8);
    return true;
}

bool CIncrementalDataBuffer::SetString(const char* text)
{
    Release();
    m_value.Store(kValueKindString, text, text != nullptr ? static_cast<int>(std::strlen(text)) + 1 : 0);
    return true;
}

bool CIncrementalDataBuffer::SetData(const void* block, int size)
{
    Release();
    m_value.Store(kValueKindData, block, size);
    return true;
}

bool CIncrementalDataBuffer::SetObject(
    const ISerialize& object, const CIncrementalDataBuffer* reference, bool& unchanged)
{
    Release();
    CIncrementalMemDataObject* nestedReference = nullptr;
    if (reference != nullptr && reference->m_value.GetKind() == kValueKindObject && reference->m_nested != nullptr
        && reference->m_value.GetSize() != 0)
        nestedReference = reference->m_nested;
    m_nested = new CIncrementalMemDataObject(nestedReference);
    m_value.MarkObject();
    const bool result = object.Serialize(*m_nested);
    unchanged = m_nested->IsUnchanged();
    return result;
}

bool CIncrementalDataBuffer::IsEqual(const bool& value) const
{
    return m_value.IsEqual(value);
}

bool CIncrementalDataBuffer::IsEqual(const int& value) const
{
    return m_value.IsEqual(value);
}

bool CIncrementalDataBuffer::IsEqual(const float& value) const
{
    return m_value.IsEqual(value);
}

bool CIncrementalDataBuffer::IsEqual(const double& value) const
{
    return m_value.IsEqual(value);
}

bool CIncrementalDataBuffer::IsEqual(const char* text) const
{
    return m_value.IsEqual(text);
}

bool CIncrementalDataBuffer::IsEqual(const void* block, int size) const
{
    return m_value.IsEqual(block, size);
}

} // namespace Serialization
} // namespace Morvik
