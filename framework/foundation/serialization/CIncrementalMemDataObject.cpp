#include "framework/foundation/serialization/CIncrementalMemDataObject.h"

#include "framework/foundation/serialization/CIncrementalDataBuffer.h"

#include <algorithm>

namespace Morvik {
namespace Serialization {

CIncrementalMemDataObject::CIncrementalMemDataObject(CIncrementalMemDataObject* reference)
    : m_reference(nullptr), m_values(CoreUtilities::CCharStringHash::kInitialBuckets), m_unchanged(reference != nullptr)
{
    Refer(reference);
}

CIncrementalMemDataObject::~CIncrementalMemDataObject()
{
    Refer(nullptr);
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
        referrers.erase(std::remove(referrers.begin(), referrers.end(), this), referrers.end());
    }
    m_reference = reference;
    if (reference)
        reference->m_referrers.push_back(this);
}

const CIncrementalDataBuffer* CIncrementalMemDataObject::FindCell(const char* name) const
{
    if (name == nullptr)
        return nullptr;
    CValues::const_iterator found = m_values.find(Core::CCharString(name));
    return found != m_values.end() ? found->second->buffer : nullptr;
}

SSharedDataCell* CIncrementalMemDataObject::FindReferenceCell(const char* name) const
{
    if (m_reference == nullptr || name == nullptr)
        return nullptr;
    CValues::const_iterator found = m_reference->m_values.find(Core::CCharString(name));
    return found != m_reference->m_values.end() ? found->second : nullptr;
}

void CIncrementalMemDataObject::Share(const char* name, SSharedDataCell* cell)
{
    ++cell->count;
    m_values.emplace(Core::CCharString(name), cell);
}

void CIncrementalMemDataObject::Drop(SSharedDataCell* cell)
{
    if (--cell->count > 0)
        return;
    delete cell->buffer;
    delete cell;
}

template <class TEqual, class TSet>
bool CIncrementalMemDataObject::WriteValue(const char* name, TEqual isEqual, TSet set)
{
    if (name == nullptr)
        return false;
    Remove(name);
    SSharedDataCell* referenceCell = FindReferenceCell(name);
    if (referenceCell != nullptr && isEqual(*referenceCell->buffer)) {
        Share(name, referenceCell);
        return true;
    }
    m_unchanged = false;
    SSharedDataCell* cell = new SSharedDataCell{new CIncrementalDataBuffer(0), 0};
    const bool result = set(*cell->buffer);
    Share(name, cell);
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
    Remove(name);
    SSharedDataCell* referenceCell = FindReferenceCell(name);
    SSharedDataCell* cell = new SSharedDataCell{new CIncrementalDataBuffer(0), 1};
    bool unchanged = false;
    const bool result
        = cell->buffer->SetObject(object, referenceCell != nullptr ? referenceCell->buffer : nullptr, unchanged);
    m_unchanged = m_unchanged && unchanged;
    if (!result) {
        Drop(cell);
        return false;
    }
    if (unchanged && referenceCell != nullptr) {
        // Every nested value came from the reference: share its cell instead.
        Drop(cell);
        Share(name, referenceCell);
        return true;
    }
    cell->count = 0;
    Share(name, cell);
    return true;
}

void CIncrementalMemDataObject::Clear()
{
    for (CValues::value_type& entry : m_values)
        Drop(entry.second);
    m_values.clear();
    m_unchanged = false;
}

bool CIncrementalMemDataObject::Remove(const char* name)
{
    if (name == nullptr)
        return true;
    CValues::iterator found = m_values.find(Core::CCharString(name));
    if (found != m_values.end()) {
        SSharedDataCell* cell = found->second;
        m_values.erase(found);
        Drop(cell);
    }
    return true;
}

} // namespace Serialization
} // namespace Morvik
