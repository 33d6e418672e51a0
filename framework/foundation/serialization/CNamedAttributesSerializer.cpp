/*
 * Writes a named-attribute set as a count and one numbered object per pair, walking an iterator
 * over the names and one over the values in step. Both iterators are new for each call and belong
 * to it, so they are deleted on the paths that end after fetching them.
 */
#include "framework/foundation/serialization/CNamedAttributesSerializer.h"

#include "framework/foundation/serialization/IndexedName.h"
#include "framework/foundation/serialization/IWriteDataStream.h"
#include "framework/foundation/serialization/TSerializableNamedValue.h"

namespace Morvik {
namespace Serialization {

CNamedAttributesSerializer::CNamedAttributesSerializer(const Containers::IConstNamedAttributes* attributes)
    : m_attributes(attributes)
{
}

bool CNamedAttributesSerializer::Serialize(IWriteDataStream& stream) const
{
    if (m_attributes == nullptr)
        return true;
    Containers::TIConstValueIterator<const char*>* names = m_attributes->GetNames();
    Containers::TIConstValueIterator<const char*>* values = m_attributes->GetValues();
    // One of the two may still be there when the other is null; deleting null does nothing, so
    // neither needs a test.
    if (names == nullptr || values == nullptr) {
        delete names;
        delete values;
        return true;
    }
    // The count is written ahead of the pairs, so the names are walked twice and rewound with
    // First in between.
    int count = 0;
    for (names->First(); !names->IsAtEnd(); names->Next())
        ++count;
    stream.WriteInt("count", count);

    Core::CCharString name;
    int i = 0;
    names->First();
    values->First();
    while (!names->IsAtEnd() && !values->IsAtEnd()) {
        TSerializableNamedValue<char*> pair(names->Get(), values->Get());
        MakeIndexedName("", i++, name);
        stream.WriteObject(name.GetString(), pair);
        names->Next();
        values->Next();
    }
    delete names;
    delete values;
    return true;
}

} // namespace Serialization
} // namespace Morvik
