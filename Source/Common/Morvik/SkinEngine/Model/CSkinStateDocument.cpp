#include "Source/Common/Morvik/SkinEngine/Model/CSkinStateDocument.h"

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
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

// entry takes the value of handed, an entry of the same name.
template <class T>
void TakeValue(
    Serialization::TSerializableNamedValue<T>& entry, const Serialization::TSerializableNamedValue<T>& handed)
{
    entry.SetValue(handed.GetValue());
}
template <class T>
void TakeValue(Serialization::TSerializableNamedTypedPointer<T>& entry,
    const Serialization::TSerializableNamedTypedPointer<T>& handed)
{
    if (!handed.GetObject())
        return;
    delete entry.GetObject();
    entry.SetObject(handed.GetObject()->Clone());
}

// The entries of to that model holds unedited since the state was applied take their values from handed, where it
// has them, but those of items the musician let go (letGo: by collection id, the count it lowered to): what the
// skin's own links, glides and animators made of them is not the musician's.
template <class L>
void KeepUnedited(L& to, const L& handed, const std::map<std::string, int>& letGo, const CSkinModel& model)
{
    if (handed.empty())
        return;
    std::unordered_map<std::string_view, const typename L::value_type*> byName;
    byName.reserve(handed.size());
    for (const auto& entry : handed)
        byName.emplace(entry.GetName(), &entry);
    for (auto& entry : to) {
        const auto found = byName.find(entry.GetName());
        if (found != byName.end() && !model.WasEditedSinceApplied(entry.GetName())
            && (letGo.empty() || !IsOfLoweredItem(letGo, entry.GetName())))
            TakeValue(entry, *found->second);
    }
}

} // namespace

CSkinStateDocument::CSkinStateDocument() : m_state(std::make_shared<CSkinModelState>()), m_handed(m_state)
{
}

void CSkinStateDocument::Hand(CSkinModelState& state)
{
    auto handed = std::make_shared<CSkinModelState>();
    handed->Swap(state);
    m_state = handed;
    m_handed = std::move(handed);
    m_applied.clear();
    m_letGo.clear();
}

void CSkinStateDocument::NoteApplied(CSkinModel& model)
{
    m_handed = m_state;
    m_letGo.clear();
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
    // By collection id: the counts the musician lowered, whose items past them it took away.
    std::map<std::string, int> lowered;
    const CSkinModelState& handed = *m_handed;
    for (CSkinModelState::CountEntry& entry : captured->GetCounts()) {
        if (!model.WasEditedSinceApplied(entry.GetName())) {
            // Where the apply left it (a lower max_count, short of items the load could build) or where the skin's
            // own links, glides and animators took it: the count as the state applied held it stands.
            if (const CSkinModelState::CountEntry* applied = FindEntry(handed.GetCounts(), entry.GetName()))
                entry.SetValue(applied->GetValue());
            continue;
        }
        const CSkinModelState::CountEntry* kept = FindEntry(before.GetCounts(), entry.GetName());
        const auto applied = m_applied.find(entry.GetName());
        if (applied != m_applied.end() && entry.GetValue() == applied->second) {
            // Edited, but where the musician last left it: as written then.
            if (kept)
                entry.SetValue(kept->GetValue());
            continue;
        }
        if (kept && entry.GetValue() < kept->GetValue()) {
            const std::string collection = CollectionOf(entry.GetName());
            lowered[collection] = entry.GetValue();
            const auto earlier = m_letGo.find(collection);
            if (earlier == m_letGo.end() || earlier->second > entry.GetValue())
                m_letGo[collection] = entry.GetValue();
        }
        m_applied[entry.GetName()] = entry.GetValue();
    }
    KeepUnedited(captured->GetParams(), handed.GetParams(), m_letGo, model);
    KeepUnedited(captured->GetCurves(), handed.GetCurves(), m_letGo, model);
    KeepUnedited(captured->GetSurfaces(), handed.GetSurfaces(), m_letGo, model);
    KeepUnedited(captured->GetStrings(), handed.GetStrings(), m_letGo, model);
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
    m_state = captured;
    m_handed = std::move(captured);
    m_letGo.clear();
}

} // namespace SkinEngine
} // namespace Morvik
