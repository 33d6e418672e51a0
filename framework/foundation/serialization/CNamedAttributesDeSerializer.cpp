#include "framework/foundation/serialization/CNamedAttributesDeSerializer.h"

#include "framework/foundation/serialization/ElementSerialization.h"
#include "framework/foundation/serialization/IndexedName.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/TSerializableNamedValue.h"

namespace Morvik {
namespace Serialization {

CNamedAttributesDeSerializer::CNamedAttributesDeSerializer(Containers::INamedAttributes* attributes)
    : m_attributes(attributes)
{
}

bool CNamedAttributesDeSerializer::DeSerialize(const IReadDataStream& stream)
{
    if (m_attributes == nullptr)
        return false;
    m_attributes->Clear();
    int count = 0;
    if (!stream.ReadInt("count", count))
        return true;
    bool result = true;
    Core::CCharString name;
    for (int i = 0; i < count; ++i) {
        MakeIndexedName("", i, name);
        TSerializableNamedValue<char*> pair;
        // A pair that did not read completely is left out rather than stored
        // as an empty (or half-filled) attribute.
        if (stream.ReadObject(name.GetString(), pair)) {
            m_attributes->SetAttribute(pair.GetName(), pair.GetValue());
            continue;
        }
        result = false;
        // Pairs are numbered without gaps: a missing one means the count is
        // wrong, and a huge count must not keep us here.
        CPresenceProbe probe;
        if (!stream.ReadObject(name.GetString(), probe))
            break;
    }
    return result && count >= 0;
}

} // namespace Serialization
} // namespace Morvik
