#pragma once

#include "framework/foundation/containers/INamedAttributes.h"
#include "framework/foundation/serialization/IDeSerialize.h"

namespace Morvik {
namespace Serialization {

// Reads a named-attribute set written by CNamedAttributesSerializer into an
// attribute set, replacing its content. Not owned.
class CNamedAttributesDeSerializer : public virtual IDeSerialize
{
public:
    // A deserializer into attributes.
    explicit CNamedAttributesDeSerializer(Containers::INamedAttributes* attributes);

    // Clears the set and reads "count" pairs; a pair that fails to read is
    // skipped and makes the result false, and reading stops at a missing
    // pair. No "count" leaves the set empty (true).
    bool DeSerialize(const IReadDataStream& stream) override;

private:
    Containers::INamedAttributes* m_attributes;
};

} // namespace Serialization
} // namespace Morvik
