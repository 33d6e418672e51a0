#pragma once

#include "framework/foundation/serialization/TVectorDeSerializer.h"

#include <type_traits>

namespace Morvik {
namespace Serialization {

// Reads "(prefix)Count", resizes the dynamic vector V to it and reads the
// elements in place. Not owned.
template <class V>
class TDynamicVectorDeSerializer : public virtual IDeSerialize
{
public:
    // A deserializer into vector under prefix (a null prefix counts as "").
    TDynamicVectorDeSerializer(V* vector, const char* prefix) : m_vector(vector), m_prefix(prefix) { }

    // False, with the vector untouched, when the count is absent or negative
    // or its last element is missing.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        if (m_vector == nullptr)
            return false;
        Core::CCharString name(m_prefix);
        name.Append("Count");
        int count = 0;
        // A negative count is bad input, not a request for an empty vector,
        // and a count whose last element is missing is not trusted with an
        // allocation of that size.
        if (!stream.ReadInt(name.GetString(), count) || count < 0)
            return false;
        typedef typename std::remove_reference<decltype((*m_vector)[0])>::type Element;
        MakeIndexedName(m_prefix.GetString(), count - 1, name);
        if (count > 0 && !HasElement<Element>(stream, name.GetString()))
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
