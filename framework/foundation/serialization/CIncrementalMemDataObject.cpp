/*
 * Stores named values in counted cells, so that snapshots holding the same value can point at one
 * cell. A write finds or makes the entry of its name, looks up the same name in the reference, and
 * either shares that cell or fills a new one. Nested objects go through a nested snapshot first
 * and are shared only if all they wrote was shared. Snapshots also keep track of who refers to
 * them, so that they can be destroyed in any order; shared cells live on until their last holder
 * drops them.
 */
#include "framework/foundation/serialization/CIncrementalMemDataObject.h"

#include "framework/foundation/serialization/CIncrementalDataBuffer.h"

#include <algorithm>
#include <cstdint>
#include <tuple>
#include <utility>

namespace Morvik {
namespace Serialization {

// Destroyed with its value when the last snapshot holding it drops it.
struct SSharedDataCell
{
    SSharedDataCell() : buffer(0) { }

    CIncrementalDataBuffer buffer;
    // Number of table entries holding the cell. It starts at 0 because Fill adds the first holder.
    int32_t count = 0;
};

CIncrementalMemDataObject::CIncrementalMemDataObject(CIncrementalMemDataObject* reference)
    : m_reference(nullptr), m_unchanged(reference != nullptr)
{
    // m_reference is already null here, so Refer has no old reference to leave.
    Refer(reference);
}

CIncrementalMemDataObject::~CIncrementalMemDataObject()
{
    Refer(nullptr);
    // The pointers are reset directly, because Refer would erase from the very list this loop
    // walks. Turning the flag off keeps the rule that a snapshot without a reference is not
    // unchanged.
    for (CIncrementalMemDataObject* referrer : m_referrers) {
        referrer->m_reference = nullptr;
        referrer->m_unchanged = false;
    }
    Clear();
}

void CIncrementalMemDataObject::SetReference(CIncrementalMemDataObject* reference)
{
    Refer(reference);
    m_unchanged = false;
}

void CIncrementalMemDataObject::Refer(CIncrementalMemDataObject* reference)
{
    if (m_reference) {
        std::vector<CIncrementalMemDataObject*>& referrers = m_reference->m_referrers;
        // Takes this snapshot off the old reference's list, which would otherwise reach it after
        // its destruction.
        referrers.erase(std::remove(referrers.begin(), referrers.end(), this), referrers.end());
    }
    m_reference = reference;
    if (reference)
        reference->m_referrers.push_back(this);
}

const CIncrementalDataBuffer* CIncrementalMemDataObject::FindCell(const char* name) const
{
    // A std::string key cannot be made from a null pointer.
    if (name == nullptr)
        return nullptr;
    CValues::const_iterator found = m_values.find(name);
    return found != m_values.end() ? &found->second->buffer : nullptr;
}

SSharedDataCell* CIncrementalMemDataObject::FindReferenceCell(const std::string& name) const
{
    if (m_reference == nullptr)
        return nullptr;
    CValues::const_iterator found = m_reference->m_values.find(name);
    return found != m_reference->m_values.end() ? found->second : nullptr;
}

// An existing entry is returned as it is, with its old cell; a null cell marks one just made.
CIncrementalMemDataObject::CValues::iterator CIncrementalMemDataObject::Slot(const char* name)
{
    // The key is built once, in its entry: the lookups of a write use it.
    return m_values.emplace(std::piecewise_construct, std::forward_as_tuple(name), std::forward_as_tuple(nullptr))
        .first;
}

void CIncrementalMemDataObject::Fill(CValues::iterator slot, SSharedDataCell* cell)
{
    // The value it replaces goes last: it may be the very cell shared again.
    SSharedDataCell* replaced = slot->second;
    // Counted up before the old cell is dropped: if the slot already holds this cell with a count
    // of 2, it goes to 3 and back to 2.
    ++cell->count;
    slot->second = cell;
    if (replaced != nullptr)
        Drop(replaced);
}

void CIncrementalMemDataObject::Drop(SSharedDataCell* cell)
{
    if (--cell->count > 0)
        return;
    delete cell;
}

// Only a new cell clears the unchanged flag; sharing leaves it alone. The null check comes before
// Slot, so a refused name makes no entry.
template <class TEqual, class TSet>
bool CIncrementalMemDataObject::WriteValue(const char* name, TEqual isEqual, TSet set)
{
    if (name == nullptr)
        return false;
    const CValues::iterator slot = Slot(name);
    SSharedDataCell* referenceCell = FindReferenceCell(slot->first);
    if (referenceCell != nullptr && isEqual(referenceCell->buffer)) {
        Fill(slot, referenceCell);
        return true;
    }
    m_unchanged = false;
    SSharedDataCell* cell = new SSharedDataCell();
    // The old value is still in the slot while set runs, so text or a block pointing into it can
    // still be read. The new cell is stored even when set returns false.
    const bool result = set(cell->buffer);
    Fill(slot, cell);
    return result;
}

bool CIncrementalMemDataObject::WriteBool(const char* name, const bool& value)
{
    return WriteValue(
        name, [&](const CIncrementalDataBuffer& b) { return b.IsEqual(value); },
        [&](CIncrementalDataBuffer& b) { return b.SetBool(value); });
}

bool CIncrementalMemDataObject::WriteInt(const char* name, const int& value)
{
    return WriteValue(
        name, [&](const CIncrementalDataBuffer& b) { return b.IsEqual(value); },
        [&](CIncrementalDataBuffer& b) { return b.SetInt(value); });
}

bool CIncrementalMemDataObject::WriteFloat(const char* name, const float& value)
{
    return WriteValue(
        name, [&](const CIncrementalDataBuffer& b) { return b.IsEqual(value); },
        [&](CIncrementalDataBuffer& b) { return b.SetFloat(value); });
}

bool CIncrementalMemDataObject::WriteDouble(const char* name, const double& value)
{
    return WriteValue(
        name, [&](const CIncrementalDataBuffer& b) { return b.IsEqual(value); },
        [&](CIncrementalDataBuffer& b) { return b.SetDouble(value); });
}

bool CIncrementalMemDataObject::WriteString(const char* name, const char* text)
{
    return WriteValue(
        name, [&](const CIncrementalDataBuffer& b) { return b.IsEqual(text); },
        [&](CIncrementalDataBuffer& b) { return b.SetString(text); });
}

bool CIncrementalMemDataObject::WriteData(const char* name, const void* block, int size)
{
    return WriteValue(
        name, [&](const CIncrementalDataBuffer& b) { return b.IsEqual(block, size); },
        [&](CIncrementalDataBuffer& b) { return b.SetData(block, size); });
}

bool CIncrementalMemDataObject::WriteObject(const char* name, const ISerialize& object)
{
    if (name == nullptr)
        return false;
    const CValues::iterator slot = Slot(name);
    SSharedDataCell* referenceCell = FindReferenceCell(slot->first);
    SSharedDataCell* cell = new SSharedDataCell();
    // This method holds the cell itself for now, so that a single Drop destroys it on the two
    // paths that do not keep it.
    cell->count = 1;
    bool unchanged = false;
    const bool result
        = cell->buffer.SetObject(object, referenceCell != nullptr ? &referenceCell->buffer : nullptr, unchanged);
    // Once off, the flag is not turned on again by a later write. If an object writes two values
    // and one differs, the nested snapshot is changed and so is this one, though the equal value's
    // cell is still shared inside it.
    m_unchanged = m_unchanged && unchanged;
    if (!result) {
        // A failed object leaves no value under its name.
        Drop(cell);
        // An earlier value of that name goes too; a null cell means Slot has just made the entry.
        if (slot->second != nullptr)
            Drop(slot->second);
        m_values.erase(slot);
        return false;
    }
    if (unchanged && referenceCell != nullptr) {
        // Every nested value came from the reference: share its cell instead.
        Drop(cell);
        Fill(slot, referenceCell);
        return true;
    }
    // Gives up the temporary hold, so that Fill brings the count to 1 for the slot alone.
    cell->count = 0;
    Fill(slot, cell);
    return true;
}

void CIncrementalMemDataObject::Clear()
{
    // Cells held by other snapshots only lose one count here and keep their value.
    for (CValues::value_type& entry : m_values)
        Drop(entry.second);
    m_values.clear();
    m_unchanged = false;
}

bool CIncrementalMemDataObject::Remove(const char* name)
{
    if (name == nullptr)
        return true;
    CValues::iterator found = m_values.find(name);
    if (found != m_values.end()) {
        // Read out first, since erase destroys the entry that holds the pointer.
        SSharedDataCell* cell = found->second;
        m_values.erase(found);
        Drop(cell);
    }
    return true;
}

} // namespace Serialization
} // namespace Morvik
