#pragma once

#include "framework/foundation/containers/IConstNamedAttributes.h"
#include "framework/foundation/serialization/ISerialize.h"

namespace Morvik {
namespace Serialization {

// Writes a named-attribute set as "count" and the objects "0", "1", ...,
// each with the attribute's "name" and "value". Not owned.
class CNamedAttributesSerializer : public virtual ISerialize
{
public:
    // A serializer of attributes (may be null: nothing is written).
    explicit CNamedAttributesSerializer(const Containers::IConstNamedAttributes* attributes);

    // Writes the set; true even when a write failed.
    bool Serialize(IWriteDataStream& stream) const override;

private:
    const Containers::IConstNamedAttributes* m_attributes;
};

} // namespace Serialization
} // namespace Morvik
