#pragma once

#include "framework/foundation/serialization/TVectorDeSerializer.h"

namespace Morvik {
namespace Serialization {

// Reads "(prefix)Count", resizes the dynamic vector V to it and reads the
// elements in place. Not owned.
template <class V>
class TDynamicVectorDeSerializer : public virtual IDeSerialize
{
public:
    // A deserializer into vector under prefix (a null prefix counts as "").
    TDynamicVectorDeSerializer(V* vector, const char* prefix)
        : m_vector(vector)
        , m_prefix(prefix)
    {
    }

    // False, with the vector untouched, when the count is absent or negative.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        if (m_vector == nullptr)
            return false;
        Core::CCharString name(m_prefix);
        name.Append("Count");
        int count = 0;
        // A negative count is bad input, not a request for an empty vector.
        if (!stream.ReadInt(name.GetString(), count) || count < 0)
            return false;
        m_vector->Resize(count, true);
        return TVectorDeSerializer<V>::ReadElements(stream, *m_vector, m_prefix.GetString());
    }

private:
    V* m_vector;
    Core::CCharString m_prefix;
};

} // namespace Serialization
} // namespace Morvik
