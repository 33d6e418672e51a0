#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/serialization/IndexedName.h"
#include "framework/foundation/serialization/ISerialize.h"
#include "framework/foundation/serialization/IWriteDataStream.h"

namespace Morvik {
namespace Serialization {

// Writes a standard list L of serializable elements as "(prefix)Count" and
// the objects "(prefix)0", "(prefix)1", ... in list order. Not owned.
template <class L>
class TStdContainerSerializer : public virtual ISerialize
{
public:
    // A serializer of list under prefix (a null prefix counts as "").
    TStdContainerSerializer(const L* list, const char* prefix) : m_list(list), m_prefix(prefix) { }

    // Writes the count and every element; the AND of the writes.
    bool Serialize(IWriteDataStream& stream) const override
    {
        if (m_list == nullptr)
            return false;
        Core::CCharString name(m_prefix);
        name.Append("Count");
        bool ok = stream.WriteInt(name.GetString(), static_cast<int>(m_list->size()));
        int i = 0;
        for (const auto& element : *m_list) {
            MakeIndexedName(m_prefix.GetString(), i++, name);
            ok = stream.WriteObject(name.GetString(), element) && ok;
        }
        return ok;
    }

private:
    const L* m_list;
    Core::CCharString m_prefix;
};

} // namespace Serialization
} // namespace Morvik
