#include "Source/Common/Morvik/SkinEngine/Model/CSkinStateDocument.h"

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_set>

namespace Morvik {
namespace SkinEngine {

namespace {

const char kCountSuffix[] = ".count";

// An entry as it stands in another state: a function entry with a function of its own.
template <class E>
E CopyEntry(const E& entry)
{
    return entry;
}
template <class T>
Serialization::TSerializableNamedTypedPointer<T> CopyEntry(
    const Serialization::TSerializableNamedTypedPointer<T>& entry)
{
    return Serialization::TSerializableNamedTypedPointer<T>(
        entry.GetName(), entry.GetObject() ? entry.GetObject()->Clone() : nullptr);
}

// The collection a count entry ("id.count") is of.
std::string CollectionOf(const char* countName)
{
    const std::string_view name(countName);
    const size_t suffix = sizeof(kCountSuffix) - 1;
    return name.size() > suffix ? std::string(name.substr(0, name.size() - suffix)) : std::string();
}

// The index of the item of collection id that a value named name belongs to ("id[index]" and what follows), -1 when
// it is none of its items'.
long long ItemIndexOf(const std::string& id, const char* name)
{
    if (id.empty() || std::strncmp(name, id.c_str(), id.size()) != 0 || name[id.size()] != '[')
        return -1;
    const char* digit = name + id.size() + 1;
    const char* start = digit;
    long long index = 0;
    // Past any count, an index stops growing.
    for (; *digit >= '0' && *digit <= '9'; ++digit)
        index = std::min(index * 10 + (*digit - '0'), 1LL << 40);
    return digit != start && *digit == ']' ? index : -1;
}

// Whether name is the value of an item a lowered count took away (lowered: by collection id, the count).
bool IsOfLoweredItem(const std::map<std::string, int>& lowered, const char* name)
{
    for (const auto& collection : lowered) {
        const long long index = ItemIndexOf(collection.first, name);
        if (index >= collection.second)
            return true;
    }
    return false;
}

// Copies the entries of from whose names to lacks, but those of items a lowered count took away; to then in name
// order, as a model's state is.
template <class L>
void CopyMissing(L& to, const L& from, const std::map<std::string, int>& lowered)
{
    std::unordered_set<std::string_view> names;
    names.reserve(to.size());
    for (const auto& entry : to)
        names.insert(entry.GetName());
    bool copied = false;
    for (const auto& entry : from) {
        if (names.find(entry.GetName()) != names.end()
            || (!lowered.empty() && IsOfLoweredItem(lowered, entry.GetName())))
            continue;
        to.push_back(CopyEntry(entry));
        copied = true;
    }
    if (copied)
        to.sort([](const auto& a, const auto& b) { return std::strcmp(a.GetName(), b.GetName()) < 0; });
}

template <class L>
const typename L::value_type* FindEntry(const L& list, const char* name)
{
    for (const auto& entry : list) {
        if (std::strcmp(entry.GetName(), name) == 0)
            return &entry;
    }
    return nullptr;
}

} // namespace

CSkinStateDocument::CSkinStateDocument() : m_state(std::make_shared<CSkinModelState>())
{
}

void CSkinStateDocument::Hand(CSkinModelState& state)
{
    auto handed = std::make_shared<CSkinModelState>();
    handed->Swap(state);
    m_state = std::move(handed);
    m_applied.clear();
}

void CSkinStateDocument::NoteApplied(CSkinModel& model)
{
    CSkinModelState counts;
    model.GetCounts(counts);
    NoteCounts(counts);
}

void CSkinStateDocument::NoteCounts(const CSkinModelState& state)
{
    m_applied.clear();
    for (const CSkinModelState::CountEntry& entry : state.GetCounts())
        m_applied[entry.GetName()] = entry.GetValue();
}

void CSkinStateDocument::Capture(CSkinModel& model)
{
    auto captured = std::make_shared<CSkinModelState>();
    model.GetState(*captured);
    const CSkinModelState& before = *m_state;
    // By collection id: the counts lowered since the apply, whose items past them the musician took away.
    std::map<std::string, int> lowered;
    for (CSkinModelState::CountEntry& entry : captured->GetCounts()) {
        const auto applied = m_applied.find(entry.GetName());
        if (applied != m_applied.end() && entry.GetValue() == applied->second) {
            // Held where the apply left it (by a lower max_count, or short of items the load could build).
            if (const CSkinModelState::CountEntry* handed = FindEntry(before.GetCounts(), entry.GetName()))
                entry.SetValue(handed->GetValue());
            continue;
        }
        if (applied != m_applied.end() && entry.GetValue() < applied->second)
            lowered[CollectionOf(entry.GetName())] = entry.GetValue();
        m_applied[entry.GetName()] = entry.GetValue();
    }
    CopyMissing(captured->GetParams(), before.GetParams(), lowered);
    CopyMissing(captured->GetCurves(), before.GetCurves(), lowered);
    CopyMissing(captured->GetSurfaces(), before.GetSurfaces(), lowered);
    CopyMissing(captured->GetStrings(), before.GetStrings(), lowered);
    CopyMissing(captured->GetCounts(), before.GetCounts(), lowered);
    m_state = std::move(captured);
}

void CSkinStateDocument::KeepOnly(CSkinModel& model)
{
    auto captured = std::make_shared<CSkinModelState>();
    model.GetState(*captured);
    NoteCounts(*captured);
    m_state = std::move(captured);
}

} // namespace SkinEngine
} // namespace Morvik
