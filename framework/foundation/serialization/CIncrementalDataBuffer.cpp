#include "framework/foundation/serialization/CIncrementalDataBuffer.h"

#include "framework/foundation/serialization/CIncrementalMemDataObject.h"
#include "framework/foundation/serialization/ValueKind.h"

#include <cmath>
#include <cstring>

namespace Morvik {
namespace Serialization {

namespace {

// The size marker of a held nested snapshot.
const int kObjectMarker = 1;

} // namespace

CIncrementalDataBuffer::CIncrementalDataBuffer(int size)
    : m_size(size > 0 ? size : 0)
    , m_kind(kValueKindNone)
    , m_block(size > 0 ? new char[size]() : nullptr)
    , m_nested(nullptr)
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
    delete[] m_block;
    m_block = nullptr;
    m_size = 0;
}

void CIncrementalDataBuffer::StoreBytes(int kind, const void* bytes, int size)
{
    Release();
    m_kind = kind;
    if (bytes != nullptr && size > 0)
    {
        m_block = new char[size];
        std::memcpy(m_block, bytes, size);
        m_size = size;
    }
}

bool CIncrementalDataBuffer::HasFixed(int kind, int size) const
{
    return m_kind == kind && m_size == size && m_block != nullptr;
}

bool CIncrementalDataBuffer::GetBool(bool& value) const
{
    if (!HasFixed(kValueKindBool, 1))
        return false;
    value = m_block[0] != 0;
    return true;
}

bool CIncrementalDataBuffer::GetInt(int& value) const
{
    if (!HasFixed(kValueKindInt, 4))
        return false;
    std::memcpy(&value, m_block, 4);
    return true;
}

bool CIncrementalDataBuffer::GetFloat(float& value) const
{
    if (!HasFixed(kValueKindFloat, 4))
        return false;
    std::memcpy(&value, m_block, 4);
    return true;
}

bool CIncrementalDataBuffer::GetDouble(double& value) const
{
    if (!HasFixed(kValueKindDouble, 8))
        return false;
    std::memcpy(&value, m_block, 8);
    return true;
}

bool CIncrementalDataBuffer::GetString(char*& text) const
{
    if (m_kind != kValueKindString)
        return false;
    text = nullptr;
    if (m_size > 0 && m_block != nullptr)
    {
        text = new char[m_size];
        std::memcpy(text, m_block, m_size);
    }
    return true;
}

bool CIncrementalDataBuffer::GetData(void*& block, int& size) const
{
    if (m_kind != kValueKindData)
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

bool CIncrementalDataBuffer::GetObject(IDeSerialize& target) const
{
    if (m_kind != kValueKindObject || m_nested == nullptr || m_size == 0)
        return false;
    return target.DeSerialize(*m_nested);
}

bool CIncrementalDataBuffer::SetBool(const bool& value)
{
    const char byte = value ? 1 : 0;
    StoreBytes(kValueKindBool, &byte, 1);
    return true;
}

bool CIncrementalDataBuffer::SetInt(const int& value)
{
    StoreBytes(kValueKindInt, &value, 4);
    return true;
}

bool CIncrementalDataBuffer::SetFloat(const float& value)
{
    StoreBytes(kValueKindFloat, &value, 4);
    return true;
}

bool CIncrementalDataBuffer::SetDouble(const double& value)
{
    StoreBytes(kValueKindDouble, &value, 8);
    return true;
}

bool CIncrementalDataBuffer::SetString(const char* text)
{
    StoreBytes(kValueKindString, text, text != nullptr ? static_cast<int>(std::strlen(text)) + 1 : 0);
    return true;
}

bool CIncrementalDataBuffer::SetData(const void* block, int size)
{
    StoreBytes(kValueKindData, block, block != nullptr ? size : 0);
    return true;
}

bool CIncrementalDataBuffer::SetObject(const ISerialize& object, const CIncrementalDataBuffer* reference,
                                       bool& unchanged)
{
    Release();
    CIncrementalMemDataObject* nestedReference = nullptr;
    if (reference != nullptr && reference->m_kind == kValueKindObject && reference->m_nested != nullptr
        && reference->m_size != 0)
        nestedReference = reference->m_nested;
    m_kind = kValueKindObject;
    m_nested = new CIncrementalMemDataObject(nestedReference);
    m_size = kObjectMarker;
    const bool result = object.Serialize(*m_nested);
    unchanged = m_nested->IsUnchanged();
    return result;
}

bool CIncrementalDataBuffer::IsEqual(const bool& value) const
{
    return HasFixed(kValueKindBool, 1) && (m_block[0] != 0) == value;
}

bool CIncrementalDataBuffer::IsEqual(const int& value) const
{
    int held = 0;
    return GetInt(held) && held == value;
}

bool CIncrementalDataBuffer::IsEqual(const float& value) const
{
    float held = 0;
    if (!GetFloat(held))
        return false;
    return held == value || std::isunordered(held, value);
}

bool CIncrementalDataBuffer::IsEqual(const double& value) const
{
    double held = 0;
    if (!GetDouble(held))
        return false;
    return held == value || std::isunordered(held, value);
}

bool CIncrementalDataBuffer::IsEqual(const char* text) const
{
    if (m_kind != kValueKindString)
        return false;
    if (text == nullptr)
        return m_block == nullptr;
    if (m_size == 0 || m_block == nullptr)
        return false;
    return std::strcmp(m_block, text) == 0;
}

bool CIncrementalDataBuffer::IsEqual(const void* block, int size) const
{
    if (m_kind != kValueKindData)
        return false;
    // An empty block is stored as no block, so it must compare equal to one.
    if (block == nullptr || size <= 0)
        return m_block == nullptr;
    return m_size == size && m_block != nullptr && std::memcmp(m_block, block, size) == 0;
}

} // namespace Serialization
} // namespace Morvik
