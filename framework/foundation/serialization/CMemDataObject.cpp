/*
 * Maps names to CDataBuffer cells that the object owns: writes build a new cell and hand it to
 * Store, which replaces any earlier one, and removal or Clear deletes it. Serialize turns the
 * table into a count followed by numbered pairs of name and cell, and DeSerialize rebuilds it from
 * them. A cell may itself hold another CMemDataObject, so saving and loading recurse through
 * nested objects.
 */
#include "framework/foundation/serialization/CMemDataObject.h"

#include "framework/foundation/serialization/CDataBuffer.h"
#include "framework/foundation/serialization/IndexedName.h"

namespace Morvik {
namespace Serialization {

CMemDataObject::CMemDataObject() : m_values(CoreUtilities::CCharStringHash::kInitialBuckets)
{
}

CMemDataObject::~CMemDataObject()
{
    Clear();
}

const CDataBuffer* CMemDataObject::FindCell(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    CValues::const_iterator found = m_values.find(Core::CCharString(name));
    return found != m_values.end() ? found->second : nullptr;
}

// Takes ownership of cell. The old entry has to go first, because emplace leaves an existing name
// untouched and the new cell would then belong to nobody.
void CMemDataObject::Store(const char* name, CDataBuffer* cell)
{
    Remove(name);
    m_values.emplace(Core::CCharString(name), cell);
}

bool CMemDataObject::WriteBool(const char* name, const bool& value)
{
    // Checked before the cell is made, so a refused name leaves nothing to free.
    if (name == nullptr)
        return false;
    CDataBuffer* cell = new CDataBuffer(0);
    cell->SetBool(value);
    Store(name, cell);
    return true;
}

bool CMemDataObject::WriteInt(const char* name, const int& value)
{
    if (name == nullptr)
        return false;
    CDataBuffer* cell = new CDataBuffer(0);
    cell->SetInt(value);
    Store(name, cell);
    return true;
}

bool CMemDataObject::WriteFloat(const char* name, const float& value)
{
    if (name == nullptr)
        return false;
    CDataBuffer* cell = new CDataBuffer(0);
    cell->SetFloat(value);
    Store(name, cell);
    return true;
}

bool CMemDataObject::WriteDouble(const char* name, const double& value)
{
    if (name == nullptr)
        return false;
    CDataBuffer* cell = new CDataBuffer(0);
    cell->SetDouble(value);
    Store(name, cell);
    return true;
}

bool CMemDataObject::WriteString(const char* name, const char* text)
{
    if (name == nullptr)
        return false;
    CDataBuffer* cell = new CDataBuffer(0);
    cell->SetString(text);
    Store(name, cell);
    return true;
}

bool CMemDataObject::WriteData(const char* name, const void* block, int size)
{
    if (name == nullptr)
        return false;
    CDataBuffer* cell = new CDataBuffer(0);
    // Like the other setters here, its result is not passed on: the write returns true once the
    // cell is stored.
    cell->SetData(block, size);
    Store(name, cell);
    return true;
}

bool CMemDataObject::WriteObject(const char* name, const ISerialize& object)
{
    if (name == nullptr)
        return false;
    // The earlier value goes first, so that an object rewriting itself under
    // its own name never reads a cell that is being replaced.
    Remove(name);
    CDataBuffer* cell = new CDataBuffer(0);
    // While object writes itself, this object has no value under the name. Store removes again,
    // which covers one that was written there in the meantime.
    cell->SetObject(object);
    Store(name, cell);
    return true;
}

bool CMemDataObject::Remove(const char* name)
{
    if (name == nullptr)
        return true;
    CValues::iterator found = m_values.find(Core::CCharString(name));
    if (found != m_values.end()) {
        // The cell is freed while the iterator still leads to it; erase then removes the stale
        // pointer.
        delete found->second;
        m_values.erase(found);
    }
    return true;
}

void CMemDataObject::Clear()
{
    for (CValues::value_type& entry : m_values)
        delete entry.second;
    m_values.clear();
}

bool CMemDataObject::Serialize(IWriteDataStream& stream) const
{
    // Written first, because DeSerialize needs the number of pairs to look for.
    bool ok = stream.WriteInt("ItemsCount", static_cast<int>(m_values.size()));
    Core::CCharString name;
    int n = 0;
    for (const CValues::value_type& entry : m_values) {
        // One string serves for both numbered names, so each name has to be used before the next
        // is made. The numbers follow the table's own order and carry no meaning beyond pairing a
        // name with its item.
        MakeIndexedName("ItemName", n, name);
        ok = stream.WriteString(name.GetString(), entry.first.GetString()) && ok;
        MakeIndexedName("Item", n, name);
        // The call stands before "&& ok", so the remaining items are still written after one has
        // failed.
        ok = stream.WriteObject(name.GetString(), *entry.second) && ok;
        ++n;
    }
    return ok;
}

bool CMemDataObject::DeSerialize(const IReadDataStream& stream)
{
    // The old values are gone even if reading fails; what could be read by then is kept.
    Clear();
    int count = 0;
    bool result = stream.ReadInt("ItemsCount", count);
    // A negative count is refused. If the count could not be read and is still 0, the loop does
    // not run and the result is false.
    if (count < 0)
        return false;
    Core::CCharString name;
    // With a count of 1000 but only two items present, the round for i = 2 finds neither part and
    // ends the loop with a false result.
    for (int i = 0; i < count; ++i) {
        // ReadObject fills an existing cell, so it is made before it is known whether the item is
        // usable.
        CDataBuffer* cell = new CDataBuffer(0);
        MakeIndexedName("Item", i, name);
        const bool itemOk = stream.ReadObject(name.GetString(), *cell);
        char* itemName = nullptr;
        MakeIndexedName("ItemName", i, name);
        const bool nameOk = stream.ReadString(name.GetString(), itemName);
        if (itemOk && nameOk && itemName != nullptr) {
            // The first of two items with one name stays.
            if (!m_values.emplace(Core::CCharString(itemName), cell).second)
                delete cell;
        } else {
            // A pair with just one usable part is skipped, and reading goes on: if item 1 of 3 has
            // no name, items 0 and 2 are still loaded and the result is false.
            delete cell;
            result = false;
        }
        // The text belongs to this loop, as the table has a key of its own; null is fine for
        // delete[].
        delete[] itemName;
        // Items are numbered without gaps: one that is missing altogether
        // means the count is wrong, and a huge count must not keep us here.
        if (!itemOk && !nameOk)
            break;
    }
    return result;
}

} // namespace Serialization
} // namespace Morvik
