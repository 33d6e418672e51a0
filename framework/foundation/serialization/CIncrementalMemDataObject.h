#pragma once

#include "framework/foundation/serialization/IReadWriteDataStream.h"
#include "framework/foundation/serialization/TCellReadStream.h"

#include <string>
#include <unordered_map>
#include <vector>

namespace Morvik {
namespace Serialization {

class CIncrementalDataBuffer;
// A value cell shared by the snapshots whose tables hold it.
struct SSharedDataCell;

// A named-value snapshot written against a reference snapshot: each value
// equal (same name, kind and contents) to the reference's is shared with it
// instead of stored again, and the snapshot knows whether every value it was
// given was shared. Reads look only at the snapshot's own values.
class CIncrementalMemDataObject : public virtual IReadWriteDataStream, public TCellReadStream<CIncrementalDataBuffer>
{
public:
    // An empty snapshot against reference (not owned; may be null).
    explicit CIncrementalMemDataObject(CIncrementalMemDataObject* reference);
    // Drops every value; the snapshots written against this one refer to
    // nothing from now on (their values stay).
    ~CIncrementalMemDataObject() override;

    CIncrementalMemDataObject(const CIncrementalMemDataObject&) = delete;
    CIncrementalMemDataObject& operator=(const CIncrementalMemDataObject&) = delete;

    // Each write replaces the value of that name, sharing the reference's
    // cell when it holds the same value.
    bool WriteBool(const char* name, const bool& value) override;
    bool WriteInt(const char* name, const int& value) override;
    bool WriteFloat(const char* name, const float& value) override;
    bool WriteDouble(const char* name, const double& value) override;
    bool WriteString(const char* name, const char* text) override;
    bool WriteData(const char* name, const void* block, int size) override;
    // Nothing is stored when object's Serialize fails.
    bool WriteObject(const char* name, const ISerialize& object) override;

    // Drops every value; the snapshot no longer counts as unchanged.
    virtual void Clear();
    // Drops the value of that name, if any; true.
    virtual bool Remove(const char* name);

    // True while every value written since construction (or ResetUnchanged)
    // was shared with the reference; never true without a reference.
    bool IsUnchanged() const { return m_unchanged; }
    // Prepares a cleared snapshot to be written again against its reference.
    void ResetUnchanged() { m_unchanged = m_reference != nullptr; }
    // Replaces the reference (may be null); the snapshot no longer counts as
    // unchanged.
    void SetReference(CIncrementalMemDataObject* reference);

private:
    // Most names are short enough to be held without an allocation of their own.
    typedef std::unordered_map<std::string, SSharedDataCell*> CValues;

    // Only this snapshot's own values.
    const CIncrementalDataBuffer* FindCell(const char* name) const override;
    // The reference's cell of that name, or null.
    SSharedDataCell* FindReferenceCell(const std::string& name) const;
    // The entry of name, made with no cell when new.
    CValues::iterator Slot(const char* name);
    // Takes one more count of cell and stores it in slot, dropping the cell it held.
    void Fill(CValues::iterator slot, SSharedDataCell* cell);
    // Drops one count of cell, destroying it at 0.
    static void Drop(SSharedDataCell* cell);
    // The common path of the scalar, text and block writes: share the
    // reference's equal cell, or store a new one that set fills.
    template <class TEqual, class TSet>
    bool WriteValue(const char* name, TEqual isEqual, TSet set);

    // Follows reference, leaving the old one's referrers.
    void Refer(CIncrementalMemDataObject* reference);

    CIncrementalMemDataObject* m_reference;
    // The snapshots whose reference this one is: a snapshot that goes must
    // leave none of them pointing at it.
    std::vector<CIncrementalMemDataObject*> m_referrers;
    // Grown as written: a snapshot holds a nested one per saved value, most of them with two values.
    CValues m_values;
    bool m_unchanged;
};

} // namespace Serialization
} // namespace Morvik
