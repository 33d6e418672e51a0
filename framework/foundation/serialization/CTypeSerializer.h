#pragma once

#include "framework/foundation/serialization/ITypeSerializable.h"

namespace Morvik {
namespace Serialization {

// Writes a polymorphic object as "isNull", "type" (its class identifier) and
// "content" (its own values), so that TRuntimeDeSerializer can re-create it.
class CTypeSerializer : public virtual ISerialize
{
public:
    // A serializer of object (not owned; may be null).
    explicit CTypeSerializer(const ITypeSerializable* object = nullptr);

    // Writes "isNull"; for an object with an identifier also "type" and "content".
    bool Serialize(IWriteDataStream& stream) const override;

    // The object written.
    const ITypeSerializable* GetObject() const { return m_object; }
    // Changes the object written (not owned; may be null).
    void SetObject(const ITypeSerializable* object) { m_object = object; }

private:
    const ITypeSerializable* m_object;
};

} // namespace Serialization
} // namespace Morvik
