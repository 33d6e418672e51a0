#pragma once

#include "framework/foundation/runtime/Identifiers.h"
#include "framework/foundation/runtime/TIdentifier.h"
#include "framework/foundation/serialization/CValueBytes.h"
#include "framework/foundation/serialization/IDataHolder.h"
#include "framework/foundation/serialization/ITypeSerializable.h"

namespace Morvik {
namespace Runtime {
class CObjectsFactory;
}
namespace Serialization {

class CMemDataObject;

// One typed value cell of the in-memory data object: none, a bool, int,
// float, double, text, byte block or a nested CMemDataObject. Saved as "type"
// (the kind code) and "value" (the raw bytes, or the nested object).
class CDataBuffer : public virtual IDataHolder, public virtual ITypeSerializable
{
public:
    // A cell of kind none; a block of size bytes is reserved when size is not 0.
    explicit CDataBuffer(int size = 0);
    // Releases the value.
    ~CDataBuffer() override;

    CDataBuffer(const CDataBuffer&) = delete;
    CDataBuffer& operator=(const CDataBuffer&) = delete;

    bool GetBool(bool& value) const override;
    bool GetInt(int& value) const override;
    bool GetFloat(float& value) const override;
    bool GetDouble(double& value) const override;
    bool GetString(char*& text) const override;
    bool GetData(void*& block, int& size) const override;
    bool GetObject(IDeSerialize& target) const override;

    bool SetBool(const bool& value) override;
    bool SetInt(const int& value) override;
    bool SetFloat(const float& value) override;
    bool SetDouble(const double& value) override;
    bool SetString(const char* text) override;
    bool SetData(const void* block, int size) override;
    // Holds a new CMemDataObject that object serialized itself into (its result is not reported).
    bool SetObject(const ISerialize& object) override;

    // A bool cell holding value.
    bool IsEqual(const bool& value) const;
    // An int cell holding value.
    bool IsEqual(const int& value) const;
    // A float cell holding value (a NaN on either side counts as equal).
    bool IsEqual(const float& value) const;
    // A double cell holding value (a NaN on either side counts as equal).
    bool IsEqual(const double& value) const;
    // A text cell holding the same text (null equals a cell without block).
    bool IsEqual(const char* text) const;
    // A data cell holding the same bytes (null equals a cell without block).
    bool IsEqual(const void* block, int size) const;

    // Writes "type" and "value".
    bool Serialize(IWriteDataStream& stream) const override;
    // Replaces the value with "type" and "value"; false, holding nothing, when
    // either is missing or the value does not fit its kind.
    bool DeSerialize(const IReadDataStream& stream) override;
    // The class identifier of CDataBuffer.
    const char* GetTypeId() const override;

    // The kind code (EValueKind).
    int GetKind() const { return m_value.GetKind(); }
    // The block size (for the object kind a non-zero marker while an object is held).
    int GetSize() const { return m_value.GetSize(); }

private:
    // Destroys the nested object and frees the block; the kind stays.
    void Release();

    CValueBytes m_value;
    CMemDataObject* m_object;
};

} // namespace Serialization
} // namespace Morvik

MORVIK_RUNTIME_IDENTIFIER(Morvik::Runtime::ClassIds::CDataBuffer, Morvik::Serialization::CDataBuffer)

namespace Morvik {
namespace Serialization {

// Registers CDataBuffer with registry under its class identifier as itself
// (the foundation's load-time unit).
void RegisterValueCellClasses(Runtime::CObjectsFactory& registry);

} // namespace Serialization
} // namespace Morvik
