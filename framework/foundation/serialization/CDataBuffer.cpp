#include "framework/foundation/serialization/CDataBuffer.h"

#include "framework/foundation/runtime/CObjectsFactory.h"
#include "framework/foundation/serialization/CMemDataObject.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/IWriteDataStream.h"
#include "framework/foundation/serialization/ValueKind.h"

#include <cmath>
#include <cstring>

namespace Morvik {
namespace Serialization {

namespace {

// The size marker of a held nested object.
const int kObjectMarker = 1;

// The block size that a fixed-size kind needs, 0 for the others.
int FixedSizeOf(int kind)
{
    switch (kind)
    {
    case kValueKindBool: return 1;
    case kValueKindInt: return 4;
    case kValueKindFloat: return 4;
    case kValueKindDouble: return 8;
    default: return 0;
    }
}

} // namespace

void RegisterValueCellClasses(Runtime::CObjectsFactory& registry)
{
    Runtime::RegisterClass<CDataBuffer>(registry);
}

CDataBuffer::CDataBuffer(int size)
    : m_size(size > 0 ? size : 0)
    , m_type(kValueKindNone)
    , m_block(size > 0 ? new char[size]() : nullptr)
    , m_object(nullptr)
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
    delete[] m_block;
    m_block = nullptr;
    m_size = 0;
}

void CDataBuffer::StoreBytes(int kind, const void* bytes, int size)
{
    Release();
    m_type = kind;
    if (bytes != nullptr && size > 0)
    {
        m_block = new char[size];
        std::memcpy(m_block, bytes, size);
        m_size = size;
    }
}

bool CDataBuffer::HasFixed(int kind, int size) const
{
    return m_type == kind && m_size == size && m_block != nullptr;
}

bool CDataBuffer::GetBool(bool& value) const
{
    if (!HasFixed(kValueKindBool, 1))
        return false;
    value = m_block[0] != 0;
    return true;
}

bool CDataBuffer::GetInt(int& value) const
{
    if (!HasFixed(kValueKindInt, 4))
        return false;
    std::memcpy(&value, m_block, 4);
    return true;
}

bool CDataBuffer::GetFloat(float& value) const
{
    if (!HasFixed(kValueKindFloat, 4))
        return false;
    std::memcpy(&value, m_block, 4);
    return true;
}

bool CDataBuffer::GetDouble(double& value) const
{
    if (!HasFixed(kValueKindDouble, 8))
        return false;
    std::memcpy(&value, m_block, 8);
    return true;
}

bool CDataBuffer::GetString(char*& text) const
{
    if (m_type != kValueKindString)
        return false;
    text = nullptr;
    if (m_size > 0 && m_block != nullptr)
    {
        text = new char[m_size];
        std::memcpy(text, m_block, m_size);
    }
    return true;
}

bool CDataBuffer::GetData(void*& block, int& size) const
{
    if (m_type != kValueKindData)
        return false;
    block = nullptr;
    size = 0;
    if (m_size > 0 && m_block != nullptr)
    {
        char* copy = new char[m_size];
        std::memcpy(copy, m_block, m_size);
        block = copy;
        size = m_size;
    }
    return true;
}

bool CDataBuffer::GetObject(IDeSerialize& target) const
{
    if (m_type != kValueKindObject || m_object == nullptr || m_size == 0)
        return false;
    return target.DeSerialize(*m_object);
}

bool CDataBuffer::SetBool(const bool& value)
{
    const char byte = value ? 1 : 0;
    StoreBytes(kValueKindBool, &byte, 1);
    return true;
}

bool CDataBuffer::SetInt(const int& value)
{
    StoreBytes(kValueKindInt, &value, 4);
    return true;
}

bool CDataBuffer::SetFloat(const float& value)
{
    StoreBytes(kValueKindFloat, &value, 4);
    return true;
}

bool CDataBuffer::SetDouble(const double& value)
{
    StoreBytes(kValueKindDouble, &value, 8);
    return true;
}

bool CDataBuffer::SetString(const char* text)
{
    StoreBytes(kValueKindString, text, text != nullptr ? static_cast<int>(std::strlen(text)) + 1 : 0);
    return true;
}

bool CDataBuffer::SetData(const void* block, int size)
{
    StoreBytes(kValueKindData, block, block != nullptr ? size : 0);
    return true;
}

bool CDataBuffer::SetObject(const ISerialize& object)
{
    Release();
    m_type = kValueKindObject;
    m_object = new CMemDataObject();
    m_size = kObjectMarker;
    object.Serialize(*m_object);
    return true;
}

bool CDataBuffer::IsEqual(const bool& value) const
{
    return HasFixed(kValueKindBool, 1) && (m_block[0] != 0) == value;
}

bool CDataBuffer::IsEqual(const int& value) const
{
    int held = 0;
    return GetInt(held) && held == value;
}

bool CDataBuffer::IsEqual(const float& value) const
{
    float held = 0;
    if (!GetFloat(held))
        return false;
    return held == value || std::isunordered(held, value);
}

bool CDataBuffer::IsEqual(const double& value) const
{
    double held = 0;
    if (!GetDouble(held))
        return false;
    return held == value || std::isunordered(held, value);
}

bool CDataBuffer::IsEqual(const char* text) const
{
    if (m_type != kValueKindString)
        return false;
    if (text == nullptr)
        return m_block == nullptr;
    if (m_size == 0 || m_block == nullptr)
        return false;
    return std::strcmp(m_block, text) == 0;
}

bool CDataBuffer::IsEqual(const void* block, int size) const
{
    if (m_type != kValueKindData)
        return false;
    // An empty block is stored as no block, so it must compare equal to one.
    if (block == nullptr || size <= 0)
        return m_block == nullptr;
    return m_size == size && m_block != nullptr && std::memcmp(m_block, block, size) == 0;
}

bool CDataBuffer::Serialize(IWriteDataStream& stream) const
{
    bool ok = stream.WriteInt("type", m_type);
    if (m_type != kValueKindObject)
        return stream.WriteData("value", m_block, m_size) && ok;
    // An object cell whose nested object failed to read is saved as empty.
    if (m_object == nullptr)
    {
        CMemDataObject empty;
        return stream.WriteObject("value", empty) && ok;
    }
    return stream.WriteObject("value", *m_object) && ok;
}

bool CDataBuffer::DeSerialize(const IReadDataStream& stream)
{
    Release();
    m_type = kValueKindNone;
    int kind = kValueKindNone;
    if (!stream.ReadInt("type", kind) || kind < kValueKindNone || kind > kValueKindData)
        return false;
    if (kind == kValueKindObject)
    {
        CMemDataObject* object = new CMemDataObject();
        if (!stream.ReadObject("value", *object))
        {
            delete object;
            return false;
        }
        m_type = kind;
        m_object = object;
        m_size = kObjectMarker;
        return true;
    }
    void* block = nullptr;
    int size = 0;
    if (!stream.ReadData("value", block, size))
        return false;
    if (block == nullptr)
        size = 0;
    char* bytes = static_cast<char*>(block);
    // A value that cannot be of its kind is refused rather than kept half-valid.
    bool fits = size >= 0;
    const int fixedSize = FixedSizeOf(kind);
    if (fixedSize != 0)
        fits = fits && size == fixedSize;
    else if (kind == kValueKindString)
        fits = fits && (size == 0 || bytes[size - 1] == '\0');
    else if (kind == kValueKindNone)
        fits = fits && size == 0;
    if (!fits)
    {
        delete[] bytes;
        return false;
    }
    m_type = kind;
    m_block = size > 0 ? bytes : nullptr;
    m_size = size > 0 ? size : 0;
    if (size <= 0)
        delete[] bytes;
    return true;
}

const char* CDataBuffer::GetTypeId() const
{
    return Runtime::ClassIds::CDataBuffer;
}

} // namespace Serialization
} // namespace Morvik
