#pragma once

#include <cstdint>

#include "framework/foundation/containers/ICount.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/core/TDynamicVector.h"
#include "framework/foundation/serialization/CTypeSerializer.h"
#include "framework/foundation/serialization/TRuntimeDeSerializer.h"
#include "framework/foundation/serialization/TVectorSerializer.h"
#include "framework/math/TBoundedVectorDeSerializer.h"

namespace Morvik {
namespace Math {

// An ordered list of functions (entries may be null) with one ownership flag
// for all of them; the base of the function operations and of the function
// composition, which add the evaluation.
template <class I>
class TNFunctionsAggregate : public virtual I, public virtual Containers::ICount
{
public:
    // Largest list a saved state may ask for.
    static const int kMaxStoredCount = Limits::kStoredFunctionListItems;

    // count null entries (a negative count gives none); owned tells whether
    // the list deletes its entries.
    TNFunctionsAggregate(int count, bool owned) : m_owned(owned ? 1 : 0) { Resize(count < 0 ? 0 : count); }

    // Deletes the entries when owned.
    ~TNFunctionsAggregate() override { DropFrom(0); }

    // Writes the list as the nested object "functions": "itemCount", then
    // "item0", "item1", ... each a nested typed object.
    bool Serialize(Serialization::IWriteDataStream& stream) const override
    {
        const int count = m_functions.GetCount();
        Core::TDynamicVector<Serialization::CTypeSerializer> writers;
        writers.Resize(count, true);
        for (int i = 0; i < count; ++i)
            writers[i].SetObject(m_functions[i]);
        return stream.WriteObject("functions", Serialization::TVectorSerializer<decltype(writers)>(&writers, "item"));
    }

    // Reads the list back; afterwards the list owns its entries. On failure
    // the list is empty and nothing read is kept.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override
    {
        DropFrom(0);
        Resize(0);
        m_owned = 1;
        Core::TDynamicVector<Serialization::TRuntimeDeSerializer<I>> readers;
        TBoundedVectorDeSerializer<decltype(readers)> reader(&readers, "item", kMaxStoredCount);
        const bool ok = stream.ReadObject("functions", reader);
        const int count = readers.GetCount();
        if (ok)
            Resize(count);
        for (int i = 0; i < count; ++i) {
            if (ok)
                m_functions[i] = readers[i].Detach();
            else
                delete readers[i].Detach();
        }
        return ok;
    }

    // Number of entries, null ones included.
    int GetCount() const override { return m_functions.GetCount(); }

    // Resizes the list: entries at and above count are deleted when owned;
    // new entries are null. A negative count is ignored.
    void SetCount(int count) override
    {
        if (count < 0 || count == m_functions.GetCount())
            return;
        DropFrom(count);
        Resize(count);
    }

    // A copy of the same class owning clones of the entries.
    virtual TNFunctionsAggregate* CreateCopy() const = 0;

    // One operation and those of every entry.
    double GetEvaluationCost() const override
    {
        double cost = 1.0;
        for (int i = 0; i < m_functions.GetCount(); ++i)
            cost += m_functions[i] ? m_functions[i]->GetEvaluationCost() : 0.0;
        return cost;
    }

    // Entry index (0 <= index < GetCount()), possibly null.
    I* GetAt(int index) const { return m_functions[index]; }
    // Stores function at index without deleting what was there; the caller
    // keeps the ownership flag true to what it stores.
    void SetAt(int index, I* function) { m_functions[index] = function; }
    // Whether the list deletes its entries.
    bool IsOwned() const { return m_owned == 1; }
    // Sets whether the list deletes its entries.
    void SetOwned(bool owned) { m_owned = owned ? 1 : 0; }

protected:
    // The same count; each entry a clone of the other's (null stays null), owned.
    TNFunctionsAggregate(const TNFunctionsAggregate& other) : m_owned(1)
    {
        const int count = other.m_functions.GetCount();
        Resize(count);
        for (int i = 0; i < count; ++i)
            m_functions[i] = other.m_functions[i] ? other.m_functions[i]->Clone() : nullptr;
    }

private:
    TNFunctionsAggregate& operator=(const TNFunctionsAggregate&) = delete;

    // Changes the count; new entries are null.
    void Resize(int count)
    {
        const int old = m_functions.GetCount();
        m_functions.Resize(count, true);
        for (int i = old; i < count; ++i)
            m_functions[i] = nullptr;
    }

    // Deletes the owned entries at and above first and clears them.
    void DropFrom(int first)
    {
        for (int i = first; i < m_functions.GetCount(); ++i) {
            if (m_owned == 1)
                delete m_functions[i];
            m_functions[i] = nullptr;
        }
    }

    Core::TDynamicVector<I*> m_functions;
    int32_t m_owned;
};

} // namespace Math
} // namespace Morvik
