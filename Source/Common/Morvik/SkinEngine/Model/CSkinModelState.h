#pragma once

#include <algorithm>
#include <list>
#include <string>
#include <string_view>
#include <unordered_map>

#include "framework/foundation/core/Limits.h"
#include "framework/foundation/serialization/IReadDataStream.h"
#include "framework/foundation/serialization/ISerializable.h"
#include "framework/foundation/serialization/IWriteDataStream.h"
#include "framework/foundation/serialization/TSerializableNamedTypedPointer.h"
#include "framework/foundation/serialization/TSerializableNamedValue.h"
#include "framework/math/IBinaryFunction.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace SkinEngine {

// The saved values of a skin model's persistent objects (the model's CState):
// parameters, curves, surfaces, strings and collection counts, each a list of
// named values. It owns the function copies of its curve and surface entries.
class CSkinModelState : public virtual Serialization::ISerializable
{
public:
    // A parameter value.
    typedef Serialization::TSerializableNamedValue<float> ParamEntry;
    // A copy of a curve's function; none (not written) for one read with a number
    // that is not finite, which leaves its curve as it is.
    typedef Serialization::TSerializableNamedTypedPointer<Math::IFunction> CurveEntry;
    // A copy of a surface's function; none as for a curve.
    typedef Serialization::TSerializableNamedTypedPointer<Math::IBinaryFunction> SurfaceEntry;
    // A text.
    typedef Serialization::TSerializableNamedValue<char*> StringEntry;
    // A collection's count, named by the collection's id and ".count".
    typedef Serialization::TSerializableNamedValue<int> CountEntry;

    // Five empty lists.
    CSkinModelState() = default;
    // Deletes the function copies.
    ~CSkinModelState() override;

    CSkinModelState(const CSkinModelState&) = delete;
    CSkinModelState& operator=(const CSkinModelState&) = delete;

    // Writes "version" 2 and the five lists.
    bool Serialize(Serialization::IWriteDataStream& stream) const override;
    // Clears, then reads the lists (the collection counts only from version 2 on). An entry that does not read (its
    // value missing or not a finite number, a count not an int as written, a function of a kind unknown here) is left
    // out and the rest taken, said on stderr; a list ends at the first entry it lacks, which answers false as a list
    // without its count does.
    bool DeSerialize(const Serialization::IReadDataStream& stream) override;

    // Empties every list, deleting the function copies.
    void Clear();
    // Exchanges the lists with other's.
    void Swap(CSkinModelState& other);
    // The entries of the five lists together: the values applying the state sets.
    long long CountValues() const;

    // What a value named name counts of what a model's persistent values may
    // write into a state (Limits::kSkinStateBytes): Limits::kStateValueBytes,
    // a byte for each letter, digit, ".", "_" or "-" of the name, and
    // kEscapedNameByteBytes for any other byte.
    static long long ValueBytes(const char* name);
    // The most a name's byte becomes in the state's text: six as an escape
    // ("&quot;"), or a CDATA section's twelve bytes to mark it and to split it.
    static constexpr int kEscapedNameByteBytes = 16;
    // The words that follow the bound in its messages.
    static std::string BoundWords();
    // The count a count entry sets: never negative nor above what a file may ask for (a collection of a file clamps
    // it further into its own range).
    static int CountOf(const CountEntry& entry)
    {
        return std::min(std::max(entry.GetValue(), 0), Limits::kCollectionItems);
    }
    // The entries of list (one of a state's) by name, pointing into it.
    template <class L>
    static std::unordered_map<std::string_view, const typename L::value_type*> ByName(const L& list)
    {
        std::unordered_map<std::string_view, const typename L::value_type*> byName;
        byName.reserve(list.size());
        for (const auto& entry : list)
            byName.emplace(entry.GetName(), &entry);
        return byName;
    }

    // Calls found(collection, index) for each item a value named name may belong to ("id[index]" and what
    // follows): for "A[1].inner[2].keep", ("A", 1) and ("A[1].inner", 2). Stops when found returns true, and
    // returns whether it did. A name is walked once, whatever the collections.
    template <class Found>
    static bool ForEachItemOf(std::string_view name, Found found)
    {
        for (size_t open = name.find('['); open != std::string_view::npos; open = name.find('[', open + 1)) {
            size_t digit = open + 1;
            long long index = 0;
            // Past any count, an index stops growing.
            for (; digit < name.size() && name[digit] >= '0' && name[digit] <= '9'; ++digit)
                index = std::min(index * 10 + (name[digit] - '0'), 1LL << 40);
            if (open > 0 && digit > open + 1 && digit < name.size() && name[digit] == ']'
                && found(name.substr(0, open), index))
                return true;
        }
        return false;
    }

    std::list<ParamEntry>& GetParams() { return m_params; }
    std::list<CurveEntry>& GetCurves() { return m_curves; }
    std::list<SurfaceEntry>& GetSurfaces() { return m_surfaces; }
    std::list<StringEntry>& GetStrings() { return m_strings; }
    std::list<CountEntry>& GetCounts() { return m_counts; }
    const std::list<ParamEntry>& GetParams() const { return m_params; }
    const std::list<CurveEntry>& GetCurves() const { return m_curves; }
    const std::list<SurfaceEntry>& GetSurfaces() const { return m_surfaces; }
    const std::list<StringEntry>& GetStrings() const { return m_strings; }
    const std::list<CountEntry>& GetCounts() const { return m_counts; }

private:
    std::list<ParamEntry> m_params;
    std::list<CurveEntry> m_curves;
    std::list<SurfaceEntry> m_surfaces;
    std::list<StringEntry> m_strings;
    std::list<CountEntry> m_counts;
};

} // namespace SkinEngine
} // namespace Morvik
