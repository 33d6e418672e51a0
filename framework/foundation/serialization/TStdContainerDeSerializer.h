#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/serialization/IDeSerialize.h"
#include "framework/foundation/serialization/IndexedName.h"
#include "framework/foundation/serialization/IReadDataStream.h"

namespace Morvik {
namespace Serialization {

// Reads "(prefix)Count" objects into fresh elements E and appends copies of
// them to the standard list L, stopping at the first element that fails. Not owned.
template <class E, class L>
class TStdContainerDeSerializer : public virtual IDeSerialize
{
public:
    // A deserializer into list under prefix (a null prefix counts as "").
    TStdContainerDeSerializer(L* list, const char* prefix) : m_list(list), m_prefix(prefix) { }

    // True when the count was found and every element was read and appended.
    bool DeSerialize(const IReadDataStream& stream) override
    {
        if (m_list == nullptr)
            return false;
        Core::CCharString name(m_prefix);
        name.Append("Count");
        int count = 0;
        if (!stream.ReadInt(name.GetString(), count))
            return false;
        for (int i = 0; i < count; ++i) {
            MakeIndexedName(m_prefix.GetString(), i, name);
            E element;
            if (!stream.ReadObject(name.GetString(), element))
                return false;
            m_list->push_back(element);
        }
        return count >= 0;
    }

private:
    L* m_list;
    Core::CCharString m_prefix;
};

} // namespace Serialization
} // namespace Morvik
