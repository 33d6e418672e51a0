#pragma once

#include "framework/foundation/serialization/CNamedAttributesDeSerializer.h"
#include "framework/foundation/serialization/CNamedAttributesSerializer.h"
#include "framework/foundation/serialization/ISerializable.h"

namespace Morvik {
namespace Serialization {

// A named-attribute set (not owned) seen as a serializable object.
class CSerializableNamedAttributes : public virtual ISerializable
{
public:
    // Serializes and deserializes attributes.
    explicit CSerializableNamedAttributes(Containers::INamedAttributes* attributes);

    // As CNamedAttributesSerializer.
    bool Serialize(IWriteDataStream& stream) const override;
    // As CNamedAttributesDeSerializer.
    bool DeSerialize(const IReadDataStream& stream) override;

private:
    CNamedAttributesSerializer m_serializer;
    CNamedAttributesDeSerializer m_deserializer;
};

} // namespace Serialization
} // namespace Morvik
