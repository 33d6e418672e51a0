#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/serialization/TDynamicVectorDeSerializer.h"

namespace Morvik {
namespace Math {

// Reads a dynamic vector like TDynamicVectorDeSerializer, but refuses a
// stored count above limit before anything is allocated, so that a damaged
// or hostile state cannot ask for unbounded memory.
template <class V>
class TBoundedVectorDeSerializer : public virtual Serialization::IDeSerialize
{
public:
    // A reader into vector under prefix, for at most limit elements.
    TBoundedVectorDeSerializer(V* vector, const char* prefix, int limit)
        : m_reader(vector, prefix), m_prefix(prefix), m_limit(limit)
    {
    }

    // False, with the vector untouched, for a missing, negative or too large count.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        Core::CCharString name(m_prefix);
        name.Append("Count");
        int count = 0;
        if (!stream.ReadInt(name.GetString(), count) || count < 0 || count > m_limit)
            return false;
        return m_reader.DeSerialize(stream);
    }

private:
    Serialization::TDynamicVectorDeSerializer<V> m_reader;
    Core::CCharString m_prefix;
    int m_limit;
};

} // namespace Math
} // namespace Morvik
