#pragma once

#include "framework/foundation/serialization/CValueBytes.h"
#include "framework/foundation/serialization/IDeSerialize.h"
#include "framework/foundation/serialization/ValueKind.h"

#include <cstring>
#include <memory>

namespace Morvik {
namespace Serialization {

// A base for a cell that implements no holder interface.
class CPlainValueCell
{
};

// One typed value cell: none, a bool, int, float, double, text, byte block or
// a nested object of type TNested (owned). TInterface is the holder interface
// the cell implements (its operations have the same signatures), or
// CPlainValueCell.
template <class TNested, class TInterface>
class TValueCell : public TInterface
{
public:
    // A cell of kind none; a block of size bytes is reserved when size is not 0.
    explicit TValueCell(int size) : m_value(size) { }
    ~TValueCell() { Release(); }

    TValueCell(const TValueCell&) = delete;
    TValueCell& operator=(const TValueCell&) = delete;

    // Getters: false, nothing delivered, unless the cell holds their kind.
    bool GetBool(bool& value) const { return m_value.GetBool(value); }
    bool GetInt(int& value) const { return m_value.GetInt(value); }
    bool GetFloat(float& value) const { return m_value.GetFloat(value); }
    bool GetDouble(double& value) const { return m_value.GetDouble(value); }
    // A new array (array delete) with a copy of the text, or null for a null text.
    bool GetString(char*& text) const { return m_value.GetString(text); }
    // A new array (array delete) with a copy of the block and its size, or null and 0.
    bool GetData(void*& block, int& size) const { return m_value.GetData(block, size); }
    // Lets target read itself from the nested object; its result.
    bool GetObject(IDeSerialize& target) const
    {
        const TNested* nested = GetNested();
        return nested != nullptr && target.DeSerialize(*nested);
    }

    // Setters: replace the value and the kind; true.
    bool SetBool(const bool& value)
    {
        const char byte = value ? 1 : 0;
        return Store(kValueKindBool, &byte, 1);
    }
    bool SetInt(const int& value) { return Store(kValueKindInt, &value, 4); }
    bool SetFloat(const float& value) { return Store(kValueKindFloat, &value, 4); }
    bool SetDouble(const double& value) { return Store(kValueKindDouble, &value, 8); }
    bool SetString(const char* text)
    {
        return Store(kValueKindString, text, text != nullptr ? static_cast<int>(std::strlen(text)) + 1 : 0);
    }
    bool SetData(const void* block, int size) { return Store(kValueKindData, block, size); }

    // Same kind and value (NaN on either side equal for float and double).
    bool IsEqual(const bool& value) const { return m_value.IsEqual(value); }
    bool IsEqual(const int& value) const { return m_value.IsEqual(value); }
    bool IsEqual(const float& value) const { return m_value.IsEqual(value); }
    bool IsEqual(const double& value) const { return m_value.IsEqual(value); }
    // Same text; a null text equals a cell without block.
    bool IsEqual(const char* text) const { return m_value.IsEqual(text); }
    // Same bytes; a null block equals a cell without block.
    bool IsEqual(const void* block, int size) const { return m_value.IsEqual(block, size); }

    // The kind code (EValueKind).
    int GetKind() const { return m_value.GetKind(); }
    // The block size (for the object kind a non-zero marker while an object is held).
    int GetSize() const { return m_value.GetSize(); }

protected:
    // Destroys the nested object and frees the block; the kind stays.
    void Release()
    {
        m_nested.reset();
        m_value.Release();
    }
    // The nested object while the cell holds one, else null.
    TNested* GetNested() const
    {
        return m_value.GetKind() == kValueKindObject && m_value.GetSize() != 0 ? m_nested.get() : nullptr;
    }
    // Replaces the value with nested, of the object kind.
    TNested& HoldObject(std::unique_ptr<TNested> nested)
    {
        Release();
        m_nested = std::move(nested);
        m_value.MarkObject();
        return *m_nested;
    }

    CValueBytes m_value;

private:
    bool Store(int kind, const void* block, int size)
    {
        Release();
        m_value.Store(kind, block, size);
        return true;
    }

    std::unique_ptr<TNested> m_nested;
};

} // namespace Serialization
} // namespace Morvik
