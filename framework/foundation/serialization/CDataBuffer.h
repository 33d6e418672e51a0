#pragma once

#include "framework/foundation/runtime/Identifiers.h"
#include "framework/foundation/runtime/TIdentifier.h"
#include "framework/foundation/serialization/IDataHolder.h"
#include "framework/foundation/serialization/ITypeSerializable.h"
#include "framework/foundation/serialization/TValueCell.h"

namespace Morvik {
namespace Runtime {
class CObjectsFactory;
}
namespace Serialization {

class CMemDataObject;

// One typed value cell of the in-memory data object: none, a bool, int,
// float, double, text, byte block or a nested CMemDataObject. Saved as "type"
// (the kind code) and "value" (the raw bytes, or the nested object).
class CDataBuffer : public TValueCell<CMemDataObject, IDataHolder>, public virtual ITypeSerializable
{
public:
    // A cell of kind none; a block of size bytes is reserved when size is not 0.
    explicit CDataBuffer(int size = 0);
    // Releases the value.
    ~CDataBuffer() override;

    // Holds a new CMemDataObject that object serialized itself into (its result is not reported).
    bool SetObject(const ISerialize& object) override;

    // Writes "type" and "value".
    bool Serialize(IWriteDataStream& stream) const override;
    // Replaces the value with "type" and "value"; false, holding nothing, when
    // either is missing or the value does not fit its kind.
    bool DeSerialize(const IReadDataStream& stream) override;
    // The class identifier of CDataBuffer.
    const char* GetTypeId() const override;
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
