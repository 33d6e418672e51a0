#pragma once

#include "framework/foundation/serialization/CValueBytes.h"
#include "framework/foundation/serialization/IDeSerialize.h"
#include "framework/foundation/serialization/ISerialize.h"

namespace Morvik {
namespace Serialization {

class CIncrementalMemDataObject;

// One typed value cell of an incremental snapshot: like CDataBuffer, but its
// object kind holds a nested snapshot written against a reference cell.
// Always destroyed through its exact type.
class CIncrementalDataBuffer final
{
public:
    // A cell of kind none; a block of size bytes is reserved when size is not 0.
    explicit CIncrementalDataBuffer(int size = 0);
    // Releases the value.
    ~CIncrementalDataBuffer();

    CIncrementalDataBuffer(const CIncrementalDataBuffer&) = delete;
    CIncrementalDataBuffer& operator=(const CIncrementalDataBuffer&) = delete;

    // Getters: false, nothing delivered, unless the cell holds their kind.
    bool GetBool(bool& value) const;
    bool GetInt(int& value) const;
    bool GetFloat(float& value) const;
    bool GetDouble(double& value) const;
    // A new array (array delete) with a copy of the text, or null for a null text.
    bool GetString(char*& text) const;
    // A new array (array delete) with a copy of the block and its size, or null and 0.
    bool GetData(void*& block, int& size) const;
    // Lets target read itself from the nested snapshot; its result.
    bool GetObject(IDeSerialize& target) const;

    // Setters: replace the value and the kind; true.
    bool SetBool(const bool& value);
    bool SetInt(const int& value);
    bool SetFloat(const float& value);
    bool SetDouble(const double& value);
    bool SetString(const char* text);
    bool SetData(const void* block, int size);
    // Holds a new nested snapshot written by object against reference's nested
    // snapshot (when reference holds one); unchanged tells whether the nested
    // snapshot took every value from it. Returns object's result.
    bool SetObject(const ISerialize& object, const CIncrementalDataBuffer* reference, bool& unchanged);

    // Same kind and value (NaN on either side equal for float and double).
    bool IsEqual(const bool& value) const;
    bool IsEqual(const int& value) const;
    bool IsEqual(const float& value) const;
    bool IsEqual(const double& value) const;
    // Same text; a null text equals a cell without block.
    bool IsEqual(const char* text) const;
    // Same bytes; a null block equals a cell without block.
    bool IsEqual(const void* block, int size) const;

    // The kind code (EValueKind).
    int GetKind() const { return m_value.GetKind(); }

private:
    // Destroys the nested snapshot and frees the block; the kind stays.
    void Release();

    CValueBytes m_value;
    CIncrementalMemDataObject* m_nested;
};

} // namespace Serialization
} // namespace Morvik
