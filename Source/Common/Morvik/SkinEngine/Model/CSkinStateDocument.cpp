#include "Source/Common/Morvik/SkinEngine/Model/CSkinStateDocument.h"

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModel.h"

#include <algorithm>
#include <set>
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

// Frees what an entry holds: a function entry's function, which its list does not own.
template <class E>
void FreeEntry(E&)
{
}
template <class T>
void FreeEntry(Serialization::TSerializableNamedTypedPointer<T>& entry)
{
    delete entry.GetObject();
    entry.SetObject(nullptr);
}

// The collection a count entry ("id.count") is of.
std::string CollectionOf(const char* countName)
{
    const std::string_view name(countName);
    const size_t suffix = sizeof(kCountSuffix) - 1;
    return name.size() > suffix ? std::string(name.substr(0, name.size() - suffix)) : std::string();
}

// Copies the entries of from whose names to lacks and that keep says to keep; to then in name order, as a model's
// state is.
template <class L, class Keep>
void CopyMissingKept(L& to, const L& from, Keep keep)
{
    std::unordered_set<std::string_view> names;
    names.reserve(to.size());
    for (const auto& entry : to)
        names.insert(entry.GetName());
    bool copied = false;
    for (const auto& entry : from) {
        if (names.find(entry.GetName()) != names.end() || !keep(entry.GetName()))
            continue;
        to.push_back(CopyEntry(entry));
        copied = true;
    }
    if (copied)
        to.sort([](const auto& a, const auto& b) { return std::strcmp(a.GetName(), b.GetName()) < 0; });
}

// Copies the entries of from whose names to lacks, but those of items an act took away from model.
template <class L>
void CopyMissing(L& to, const L& from, const CSkinModel& model)
{
    CopyMissingKept(to, from, [&](const char* name) { return !model.WasLetGoSinceApplied(name); });
}

// Copies the entries of from whose names to lacks that are of items of collections (by id), but those of items an
// act took away from model.
template <class L>
void CopyItemsMissing(
    L& to, const L& from, const std::set<std::string, std::less<>>& collections, const CSkinModel& model)
{
    CopyMissingKept(to, from, [&](const char* name) {
        return !model.WasLetGoSinceApplied(name)
            && CSkinModelState::ForEachItemOf(name, [&](std::string_view collection, long long) {
                   return collections.find(collection) != collections.end();
               });
    });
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

// Copies the entries of from into to, those named in taken with the value they have in holds (a model's state)
// where it has them.
template <class L>
void CopyTaking(L& to, const L& from, const L& holds, const std::set<std::string, std::less<>>& taken)
{
    const auto byName = CSkinModelState::ByName(holds);
    for (const auto& entry : from) {
        to.push_back(CopyEntry(entry));
        const auto found = taken.count(entry.GetName()) > 0 ? byName.find(entry.GetName()) : byName.end();
        if (found != byName.end())
            TakeValue(to.back(), *found->second);
    }
}

// The entries of to that nobody set since the state was applied are written as handed held them: with its values
// where it has them (but, where itemsLetGo, those of items an act let go), since what the skin's own links, glides
// and animators made of them is not anybody's act; and left out where it has none and
// they are of items of a collection whose count it held (handedCollections: by id), since the skin built them by
// itself past the count or a hand-made state left them out, and it builds them again as it opens: what a skin left
// alone writes is what it was handed.
template <class L>
void KeepUnset(L& to, const L& handed, bool itemsLetGo, const std::set<std::string, std::less<>>& handedCollections,
    const CSkinModel& model)
{
    const auto byName = CSkinModelState::ByName(handed);
    for (auto entry = to.begin(); entry != to.end();) {
        const char* name = entry->GetName();
        if (model.WasEditedSinceApplied(name)) {
            ++entry;
            continue;
        }
        const auto found = byName.find(name);
        if (found != byName.end()) {
            if (!itemsLetGo || !model.WasLetGoSinceApplied(name))
                TakeValue(*entry, *found->second);
            ++entry;
            continue;
        }
        const bool unheld = !handedCollections.empty()
            && CSkinModelState::ForEachItemOf(name, [&](std::string_view collection, long long) {
                   return handedCollections.find(collection) != handedCollections.end();
               });
        if (unheld) {
            FreeEntry(*entry);
            entry = to.erase(entry);
        } else {
            ++entry;
        }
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
}

void CSkinStateDocument::NoteApplied(CSkinModel& model)
{
    if (!model.GetHeldValuesTakenFromThePlugIn().empty())
        m_state = WithValuesTakenFromThePlugIn(model);
    m_handed = m_state;
    CSkinModelState counts;
    model.GetCounts(counts);
    NoteCounts(counts);
}

std::shared_ptr<CSkinModelState> CSkinStateDocument::WithValuesTakenFromThePlugIn(CSkinModel& model) const
{
    CSkinModelState holds;
    model.GetState(holds);
    const std::set<std::string, std::less<>>& taken = model.GetHeldValuesTakenFromThePlugIn();
    auto state = std::make_shared<CSkinModelState>();
    CopyTaking(state->GetParams(), m_state->GetParams(), holds.GetParams(), taken);
    CopyTaking(state->GetCurves(), m_state->GetCurves(), holds.GetCurves(), taken);
    CopyTaking(state->GetSurfaces(), m_state->GetSurfaces(), holds.GetSurfaces(), taken);
    CopyTaking(state->GetStrings(), m_state->GetStrings(), holds.GetStrings(), taken);
    CopyTaking(state->GetCounts(), m_state->GetCounts(), holds.GetCounts(), taken);
    return state;
}

void CSkinStateDocument::NoteCounts(const CSkinModelState& state)
{
    m_applied.clear();
    for (const CSkinModelState::CountEntry& entry : state.GetCounts())
        m_applied[entry.GetName()] = entry.GetValue();
}

std::shared_ptr<CSkinModelState> CSkinStateDocument::Captured(CSkinModel& model)
{
    // A plug-in parameter the host moved since the proxies' last tick reaches the values coupled to it first: the
    // state never holds the parameter's new value beside the coupled value's old one.
    model.PublishPending();
    auto captured = std::make_shared<CSkinModelState>();
    model.GetState(*captured);
    const CSkinModelState& before = *m_state;
    const CSkinModelState& handed = *m_handed;
    for (CSkinModelState::CountEntry& entry : captured->GetCounts()) {
        if (!model.WasEditedSinceApplied(entry.GetName()))
            continue;
        const auto applied = m_applied.find(entry.GetName());
        if (applied != m_applied.end() && entry.GetValue() == applied->second) {
            // Set, but back where it was last written: as written then.
            if (const CSkinModelState::CountEntry* kept = FindEntry(before.GetCounts(), entry.GetName()))
                entry.SetValue(kept->GetValue());
            continue;
        }
        m_applied[entry.GetName()] = entry.GetValue();
    }
    std::set<std::string, std::less<>> handedCollections;
    for (const CSkinModelState::CountEntry& entry : handed.GetCounts())
        handedCollections.insert(CollectionOf(entry.GetName()));
    KeepUnset(captured->GetParams(), handed.GetParams(), true, handedCollections, model);
    KeepUnset(captured->GetCurves(), handed.GetCurves(), true, handedCollections, model);
    KeepUnset(captured->GetSurfaces(), handed.GetSurfaces(), true, handedCollections, model);
    KeepUnset(captured->GetStrings(), handed.GetStrings(), true, handedCollections, model);
    // A count nobody set, where the apply left it (a lower max_count, short of items the load could build) or where
    // the skin's own links, glides and animators took it, stands as the state applied held it, in an item let go too.
    KeepUnset(captured->GetCounts(), handed.GetCounts(), false, handedCollections, model);
    return captured;
}

void CSkinStateDocument::Capture(CSkinModel& model)
{
    auto captured = Captured(model);
    const CSkinModelState& before = *m_state;
    CopyMissing(captured->GetParams(), before.GetParams(), model);
    CopyMissing(captured->GetCurves(), before.GetCurves(), model);
    CopyMissing(captured->GetSurfaces(), before.GetSurfaces(), model);
    CopyMissing(captured->GetStrings(), before.GetStrings(), model);
    CopyMissing(captured->GetCounts(), before.GetCounts(), model);
    m_state = std::move(captured);
}

void CSkinStateDocument::KeepOnly(CSkinModel& model)
{
    auto captured = Captured(model);
    // The items of the chosen skin's collections that it did not build (its own links lowered a count as it
    // loaded, a lower max_count) are its values too; the rest was another skin's.
    std::set<std::string, std::less<>> collections;
    for (const CSkinModelState::CountEntry& entry : captured->GetCounts())
        collections.insert(CollectionOf(entry.GetName()));
    const CSkinModelState& before = *m_state;
    CopyItemsMissing(captured->GetParams(), before.GetParams(), collections, model);
    CopyItemsMissing(captured->GetCurves(), before.GetCurves(), collections, model);
    CopyItemsMissing(captured->GetSurfaces(), before.GetSurfaces(), collections, model);
    CopyItemsMissing(captured->GetStrings(), before.GetStrings(), collections, model);
    CopyItemsMissing(captured->GetCounts(), before.GetCounts(), collections, model);
    NoteCounts(*captured);
    m_state = captured;
    m_handed = std::move(captured);
}

} // namespace SkinEngine
} // namespace Morvik
