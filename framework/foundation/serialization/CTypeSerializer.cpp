/*
 * Writes a null flag, then the type identifier, then the content, and gives up at the first write
 * that fails. An object whose identifier is null leaves just the flag, which still counts as
 * success.
 */
#include "framework/foundation/serialization/CTypeSerializer.h"

#include "framework/foundation/serialization/IWriteDataStream.h"

namespace Morvik {
namespace Serialization {

CTypeSerializer::CTypeSerializer(const ITypeSerializable* object) : m_object(object)
{
}

bool CTypeSerializer::Serialize(IWriteDataStream& stream) const
{
    if (!stream.WriteBool("isNull", m_object == nullptr))
        return false;
    if (m_object == nullptr)
        return true;
    const char* id = m_object->GetTypeId();
    if (id == nullptr)
        return true;
    if (!stream.WriteString("type", id))
        return false;
    return stream.WriteObject("content", *m_object);
}

} // namespace Serialization
} // namespace Morvik
