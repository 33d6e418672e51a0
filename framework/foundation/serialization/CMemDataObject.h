#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/serialization/IReadWriteDataStream.h"
#include "framework/foundation/serialization/ISerializable.h"
#include "framework/foundation/serialization/TCellReadStream.h"
#include "framework/foundation/utilities/CCharStringEquals.h"
#include "framework/foundation/utilities/CCharStringHash.h"

#include <unordered_map>

namespace Morvik {
namespace Serialization {

class CDataBuffer;

// A named-value stream kept in memory: a hash table from value name (exact,
// case-sensitive) to a typed cell. Reads demand the kind a value was written
// with. Saved as "ItemsCount" and, per value n, "ItemName"n and "Item"n.
class CMemDataObject : public virtual IReadWriteDataStream,
                       public virtual ISerializable,
                       public TCellReadStream<CDataBuffer>
{
public:
    // An empty object.
    CMemDataObject();
    // Destroys every cell.
    ~CMemDataObject() override;

    CMemDataObject(const CMemDataObject&) = delete;
    CMemDataObject& operator=(const CMemDataObject&) = delete;

    // Each write replaces any value of that name.
    bool WriteBool(const char* name, const bool& value) override;
    bool WriteInt(const char* name, const int& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteDouble(const char* name, const double& value) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteData(const char* name, const void* block, int size) override;
    // Stores what object writes; true once stored, whatever object reported.
    bool WriteObject(const char* name, const ISerialize& object) override;

    // Destroys the value of that name, if any; true.
    virtual bool Remove(const char* name);
    // Destroys every value.
    virtual void Clear();

    // Writes "ItemsCount", then every value's name and cell.
    bool Serialize(IWriteDataStream& stream) const override;
    // Replaces the content with the saved items; items that fail are left out
    // and make the result false. Reading stops at the first item missing
    // altogether (neither name nor cell).
    bool DeSerialize(const IReadDataStream& stream) override;

private:
    typedef std::unordered_map<Core::CCharString, CDataBuffer*, CoreUtilities::CCharStringHash,
        CoreUtilities::CCharStringEquals>
        CValues;

    const CDataBuffer* FindCell(const char* name) const override;
    // Stores cell under name, replacing any earlier value.
    void Store(const char* name, CDataBuffer* cell);

    CValues m_values;
};

} // namespace Serialization
} // namespace Morvik
