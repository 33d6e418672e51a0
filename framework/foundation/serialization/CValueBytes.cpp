/*
 * Holds the bytes of one value with its kind code, in a small inline buffer or a heap block, and
 * hands out copies of them. Store, Adopt and MarkObject release the old content before taking the
 * new, so a cell can change its kind. The getters and comparisons test the kind first, and a null
 * block of the right kind then means a null text or empty data.
 */
#include "framework/foundation/serialization/CValueBytes.h"

#include "framework/foundation/serialization/ValueKind.h"

#include <cmath>
#include <cstring>

namespace Morvik {
namespace Serialization {

namespace {

// The size marker of a held nested object.
const int kObjectMarker = 1;

} // namespace

int FixedSizeOfKind(int kind)
{
    switch (kind) {
    case kValueKindBool: return 1;
    case kValueKindInt: return 4;
    case kValueKindFloat: return 4;
    case kValueKindDouble: return 8;
    default: return 0;
    }
}

CValueBytes::CValueBytes(int size) : m_size(size > 0 ? size : 0), m_kind(kValueKindNone), m_block(nullptr)
{
    if (size > 0) {
        // Up to 16 bytes stay in m_small, so a double needs no allocation while a text of 17 bytes
        // with its NUL does.
        m_block = size <= static_cast<int>(sizeof(m_small)) ? m_small : new char[size];
        std::memset(m_block, 0, size);
    }
}

CValueBytes::~CValueBytes()
{
    Release();
}

void CValueBytes::Release()
{
    // m_small is part of the object and must not reach delete[]; a null block may.
    if (m_block != m_small)
        delete[] m_block;
    m_block = nullptr;
    m_size = 0;
}

void CValueBytes::Store(int kind, const void* bytes, int size)
{
    // The old block goes before the copy is made, so bytes must not point into this cell.
    Release();
    m_kind = kind;
    if (bytes != nullptr && size > 0) {
        m_block = size <= static_cast<int>(sizeof(m_small)) ? m_small : new char[size];
        std::memcpy(m_block, bytes, size);
        m_size = size;
    }
}

void CValueBytes::Adopt(int kind, char* block, int size)
{
    Release();
    m_kind = kind;
    if (block != nullptr && size > 0) {
        m_block = block;
        m_size = size;
    } else {
        // The array is taken over in either case, so one with size 0 is freed here rather than
        // left to the caller.
        delete[] block;
    }
}

void CValueBytes::MarkObject()
{
    Release();
    m_kind = kValueKindObject;
    m_size = kObjectMarker;
}

bool CValueBytes::HasFixed(int kind, int size) const
{
    // A cell built with size 4 and not yet stored into has a zeroed block but kind none, so GetInt
    // refuses it.
    return m_kind == kind && m_size == size && m_block != nullptr;
}

bool CValueBytes::GetBool(bool& value) const
{
    if (!HasFixed(kValueKindBool, 1))
        return false;
    value = m_block[0] != 0;
    return true;
}

bool CValueBytes::GetInt(int& value) const
{
    if (!HasFixed(kValueKindInt, 4))
        return false;
    std::memcpy(&value, m_block, 4);
    return true;
}

bool CValueBytes::GetFloat(float& value) const
{
    if (!HasFixed(kValueKindFloat, 4))
        return false;
    std::memcpy(&value, m_block, 4);
    return true;
}

bool CValueBytes::GetDouble(double& value) const
{
    if (!HasFixed(kValueKindDouble, 8))
        return false;
    std::memcpy(&value, m_block, 8);
    return true;
}

bool CValueBytes::GetString(char*& text) const
{
    if (m_kind != kValueKindString)
        return false;
    text = nullptr;
    if (m_size > 0 && m_block != nullptr) {
        // m_size includes the NUL, so "abc" is held and copied as 4 bytes and the copy is
        // terminated.
        text = new char[m_size];
        std::memcpy(text, m_block, m_size);
    }
    return true;
}

bool CValueBytes::GetData(void*& block, int& size) const
{
    if (m_kind != kValueKindData)
        return false;
    block = nullptr;
    size = 0;
    if (m_size > 0 && m_block != nullptr) {
        char* copy = new char[m_size];
        std::memcpy(copy, m_block, m_size);
        block = copy;
        size = m_size;
    }
    return true;
}

bool CValueBytes::IsEqual(const bool& value) const
{
    return HasFixed(kValueKindBool, 1) && (m_block[0] != 0) == value;
}

bool CValueBytes::IsEqual(const int& value) const
{
    int held = 0;
    return GetInt(held) && held == value;
}

bool CValueBytes::IsEqual(const float& value) const
{
    float held = 0;
    if (!GetFloat(held))
        return false;
    // isunordered is true when either side is NaN, so a held NaN matches 1.0 as well as another
    // NaN.
    return held == value || std::isunordered(held, value);
}

bool CValueBytes::IsEqual(const double& value) const
{
    double held = 0;
    if (!GetDouble(held))
        return false;
    return held == value || std::isunordered(held, value);
}

bool CValueBytes::IsEqual(const char* text) const
{
    if (m_kind != kValueKindString)
        return false;
    if (text == nullptr)
        return m_block == nullptr;
    // An empty text still holds its NUL, one byte; no block at all means a null text, which
    // differs from "".
    if (m_size == 0 || m_block == nullptr)
        return false;
    return std::strcmp(m_block, text) == 0;
}

bool CValueBytes::IsEqual(const void* block, int size) const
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
