#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/serialization/ElementSerialization.h"
#include "framework/foundation/serialization/IndexedName.h"

namespace Morvik {
namespace Serialization {

// Writes a dynamic vector V as "(prefix)Count" and its elements "(prefix)0",
// "(prefix)1", ... Holds the vector only for one call, not owned.
template <class V>
class TVectorSerializer : public virtual ISerialize
{
public:
    // A serializer of vector under prefix (a null prefix counts as "").
    TVectorSerializer(const V* vector, const char* prefix) : m_vector(vector), m_prefix(prefix) { }

    // Writes the count and every element; the AND of the writes.
    bool Serialize(IWriteDataStream& stream) const override
    {
        if (m_vector == nullptr)
            return false;
        Core::CCharString name(m_prefix);
        name.Append("Count");
        const int count = m_vector->GetCount();
        bool ok = stream.WriteInt(name.GetString(), count);
        for (int i = 0; i < count; ++i) {
            MakeIndexedName(m_prefix.GetString(), i, name);
            ok = WriteElement(stream, name.GetString(), (*m_vector)[i]) && ok;
        }
        return ok;
    }

private:
    const V* m_vector;
    Core::CCharString m_prefix;
};

} // namespace Serialization
} // namespace Morvik
