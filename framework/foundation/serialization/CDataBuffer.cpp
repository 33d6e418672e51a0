#include "framework/foundation/serialization/CDataBuffer.h"

#include "framework/foundation/runtime/CObjectsFactory.h"
#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"
#include "framework/foundation/serialization/ValueKind.h"

#include <cstring>

namespace Morvik {
namespace Serialization {

void RegisterValueCellClasses(Runtime::CObjectsFactory& registry)
{
    Runtime::RegisterClass<CDataBuffer>(registry);
}

CDataBuffer::CDataBuffer(int size) : m_value(size), m_object(nullptr)
{
}

CDataBuffer::~CDataBuffer()
{
    Release();
}

void CDataBuffer::Release()
{
    delete m_object;
    m_object = nullptr;
    m_value.Release();
}

bool CDataBuffer::GetBool(bool& value) const
{
    return m_value.GetBool(value);
}

bool CDataBuffer::GetInt(int& value) const
{
    return m_value.GetInt(value);
}

bool CDataBuffer::GetFloat(float& value) const
{
    return m_value.GetFloat(value);
}

bool CDataBuffer::GetDouble(double& value) const
{
    return m_value.GetDouble(value);
}

bool CDataBuffer::GetString(char*& text) const
{
    return m_value.GetString(text);
}

bool CDataBuffer::GetData(void*& block, int& size) const
{
    return m_value.GetData(block, size);
}

bool CDataBuffer::GetObject(IDeSerialize& target) const
{
    if (m_value.GetKind() != kValueKindObject || m_object == nullptr || m_value.GetSize() == 0)
        return false;
    return target.DeSerialize(*m_object);
}

bool CDataBuffer::SetBool(const bool& value)
{
    Release();
    const char byte = value ? 1 : 0;
    m_value.Store(kValueKindBool, &byte, 1);
    return true;
}

bool CDataBuffer::SetInt(const int& value)
{
    Release();
    m_value.Store(kValueKindInt, &value, 4);
    return true;
}

bool CDataBuffer::SetFloat(const float& value)
{
    Release();
    m_value.Store(kValueKindFloat, &value, 4);
    return true;
}

bool CDataBuffer::SetDouble(const double& value)
{
    Release();
    m_value.Store(kValueKindDouble, &value, 8);
    return true;
}

bool CDataBuffer::SetString(const char* text)
{
    Release();
    m_value.Store(kValueKindString, text, text != nullptr ? static_cast<int>(std::strlen(text)) + 1 : 0);
    return true;
}

bool CDataBuffer::SetData(const void* block, int size)
{
    Release();
    m_value.Store(kValueKindData, block, size);
    return true;
}

bool CDataBuffer::SetObject(const ISerialize& object)
{
    Release();
    m_object = new CMemDataObject();
    m_value.MarkObject();
    object.Serialize(*m_object);
    return true;
}

bool CDataBuffer::IsEqual(const bool& value) const
{
    return m_value.IsEqual(value);
}

bool CDataBuffer::IsEqual(const int& value) const
{
    return m_value.IsEqual(value);
}

bool CDataBuffer::IsEqual(const float& value) const
{
    return m_value.IsEqual(value);
}

bool CDataBuffer::IsEqual(const double& value) const
{
    return m_value.IsEqual(value);
}

bool CDataBuffer::IsEqual(const char* text) const
{
    return m_value.IsEqual(text);
}

bool CDataBuffer::IsEqual(const void* block, int size) const
{
    return m_value.IsEqual(block, size);
}

bool CDataBuffer::Serialize(IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("type", m_value.GetKind());
    if (m_value.GetKind() != kValueKindObject)
        return stream.WriteData("value", m_value.GetBlock(), m_value.GetSize()) && ok;
    // An object cell whose nested object failed to read is saved as empty.
    if (m_object == nullptr) {
        CMemDataObject empty;
        return stream.WriteObject("value", empty) && ok;
    }
    return stream.WriteObject("value", *m_object) && ok;
}

bool CDataBuffer::DeSerialize(const IReadDataStream& stream)
{
    Release();
    m_value.Store(kValueKindNone, nullptr, 0);
    int kind = kValueKindNone;
    if (!stream.ReadInt("type", kind) || kind < kValueKindNone || kind > kValueKindData)
        return false;
    if (kind == kValueKindObject) {
        CMemDataObject* object = new CMemDataObject();
        if (!stream.ReadObject("value", *object)) {
            delete object;
            return false;
        }
        m_object = object;
        m_value.MarkObject();
        return true;
    }
    void* block = nullptr;
    int size = 0;
    if (!stream.ReadData("value", block, size))
        return false;
    char* bytes = static_cast<char*>(block);
    if (bytes == nullptr || size < 0)
        size = 0;
    // A value that cannot be of its kind is refused rather than kept half-valid.
    bool fits = true;
    const int fixedSize = FixedSizeOfKind(kind);
    if (fixedSize != 0)
        fits = size == fixedSize;
    else if (kind == kValueKindString)
        fits = size == 0 || bytes[size - 1] == '\0';
    else if (kind == kValueKindNone)
        fits = size == 0;
    if (!fits) {
        delete[] bytes;
        return false;
    }
    m_value.Adopt(kind, bytes, size);
    return true;
}

const char* CDataBuffer::GetTypeId() const
{
    return Runtime::ClassIds::CDataBuffer;
}

} // namespace Serialization
} // namespace Morvik
