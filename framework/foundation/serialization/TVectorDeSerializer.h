#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/serialization/ElementSerialization.h"
#include "framework/foundation/serialization/IndexedName.h"

namespace Morvik {
namespace Serialization {

// Reads "(prefix)0" .. "(prefix)(count - 1)" into the elements that the
// vector V already holds, in place. Not owned.
template <class V>
class TVectorDeSerializer : public virtual IDeSerialize
{
public:
    // A deserializer into vector under prefix (a null prefix counts as "").
    TVectorDeSerializer(V* vector, const char* prefix) : m_vector(vector), m_prefix(prefix) { }

    // Reads every present element; the AND of the reads.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        if (m_vector == nullptr)
            return false;
        return ReadElements(stream, *m_vector, m_prefix.GetString());
    }

    // Reads the elements of vector under prefix, each in place.
    static bool ReadElements(const IReadDataStream& stream, V& vector, const char* prefix)
    {
        bool ok = true;
        Core::CCharString name;
        for (int i = 0; i < vector.GetCount(); ++i) {
            MakeIndexedName(prefix, i, name);
            ok = ReadElement(stream, name.GetString(), vector[i]) && ok;
        }
        return ok;
    }

private:
    V* m_vector;
    Core::CCharString m_prefix;
};

} // namespace Serialization
} // namespace Morvik
