/*
 * Joins writing and reading of one attribute set: both helpers get the same pointer, so what
 * DeSerialize fills in is what a later Serialize writes out.
 */
#include "framework/foundation/serialization/CSerializableNamedAttributes.h"

namespace Morvik {
namespace Serialization {

CSerializableNamedAttributes::CSerializableNamedAttributes(Containers::INamedAttributes* attributes)
    : m_serializer(attributes), m_deserializer(attributes)
{
}

bool CSerializableNamedAttributes::Serialize(IWriteDataStream& stream) const
{
    return m_serializer.Serialize(stream);
}

bool CSerializableNamedAttributes::DeSerialize(const IReadDataStream& stream)
{
    return m_deserializer.DeSerialize(stream);
}

} // namespace Serialization
} // namespace Morvik
