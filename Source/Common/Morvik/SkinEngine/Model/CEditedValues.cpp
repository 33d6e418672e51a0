/*
 * Records which followed entries were acted on, leaving out changes made while
 * Core::CSelfMoves::Any() answers true. Follow and FollowCount give an entry a CSource, which
 * listens to the events and reports back through NoteAct. Sources of collections also keep the
 * least lowered count in m_lowered, from which WasLetGo tells whether a name belongs to an item
 * dropped since. Sources refer back to this object, so it must outlive them.
 */
#include "Source/Common/Morvik/SkinEngine/Model/CEditedValues.h"

#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelState.h"
#include "framework/foundation/core/CSelfMoves.h"

#include <algorithm>

namespace Morvik {
namespace SkinEngine {

CEditedValues::CSource::CSource(CEditedValues& owner, const std::string& id, Core::IConstCapture* edits,
    Core::IEventProvider* changed, DataModel::ICollection* collection)
    : m_owner(owner)
    , m_id(id)
    , m_edits(edits)
    , m_act(edits ? std::make_unique<Core::CActEdit>(*edits) : nullptr)
    , m_changed(collection ? collection->GetCountChangedEventProvider() : changed)
    , m_collection(collection)
    , m_count(collection ? collection->GetCount() : 0)
{
    // CSource is a listener through two bases, and the cast picks the one meant. The destructor
    // has to remove the same base pointer that was added here.
    if (m_edits)
        m_edits->GetBeginCaptureEvent().AddListener(static_cast<Core::ICommand*>(this));
    if (m_changed)
        m_changed->AddListener(static_cast<Core::ICommand*>(this));
    if (m_collection)
        m_collection->GetCountChangingEventProvider()->AddListener(static_cast<Core::TIArgCommand<int>*>(this));
}

CEditedValues::CSource::~CSource()
{
    if (m_edits)
        m_edits->GetBeginCaptureEvent().RemoveListener(static_cast<Core::ICommand*>(this));
    if (m_changed)
        m_changed->RemoveListener(static_cast<Core::ICommand*>(this));
    if (m_collection)
        m_collection->GetCountChangingEventProvider()->RemoveListener(static_cast<Core::TIArgCommand<int>*>(this));
}

void CEditedValues::CSource::Execute()
{
    // The count is read again so that the next lowering is compared with the present count.
    if (m_collection)
        m_count = m_collection->GetCount();
    m_owner.NoteAct(m_id);
}

void CEditedValues::CSource::Execute(int count)
{
    // The collection may hold the new count already as it tells it.
    const int before = m_count;
    // Stored before the self-move test, so that a count moved by the program itself still becomes
    // the base for the next comparison.
    m_count = count;
    if (Core::CSelfMoves::Any())
        return;
    m_owner.NoteAct(m_id);
    if (count >= before)
        return;
    // The first lowering makes the entry and later ones can just reduce it. Going from 8 to 5
    // stores 5; rising to 7 and falling to 6 leaves it at 5.
    int& least = m_owner.m_lowered.try_emplace(m_id, count).first->second;
    least = std::min(least, count);
}

CEditedValues::~CEditedValues()
{
    // The sources stop listening while the sets they write to still exist.
    UnfollowAll();
}

void CEditedValues::Follow(const char* id, Core::IConstCapture* edits, Core::IEventProvider* changed)
{
    if (edits || changed)
        Add(id, edits, changed, nullptr);
}

void CEditedValues::FollowCount(const char* id, DataModel::ICollection& collection)
{
    Add(id, nullptr, nullptr, &collection);
}

void CEditedValues::Add(
    const char* id, Core::IConstCapture* edits, Core::IEventProvider* changed, DataModel::ICollection* collection)
{
    auto followed = m_followed.find(id);
    if (followed == m_followed.end())
        followed = m_followed.emplace(id, std::vector<std::unique_ptr<CSource>>()).first;
    // The key's text lives as long as the entry, and so its sources.
    followed->second.push_back(std::make_unique<CSource>(*this, followed->first, edits, changed, collection));
    // Being followed counts as an act in itself, so the id is marked at once unless a self-move is
    // under way.
    NoteAct(followed->first);
}

void CEditedValues::NoteAct(const std::string& id)
{
    if (!Core::CSelfMoves::Any())
        m_edited.insert(id);
}

void CEditedValues::Unfollow(const char* id)
{
    // The sources go first, so their listeners are removed before the marks are cleared and cannot
    // set them again.
    const auto followed = m_followed.find(id);
    if (followed != m_followed.end())
        m_followed.erase(followed);
    const auto edited = m_edited.find(id);
    if (edited != m_edited.end())
        m_edited.erase(edited);
    const auto lowered = m_lowered.find(id);
    if (lowered != m_lowered.end())
        m_lowered.erase(lowered);
}

bool CEditedValues::AnyEditOpen() const
{
    return std::any_of(m_followed.begin(), m_followed.end(), [](const auto& followed) {
        return std::any_of(followed.second.begin(), followed.second.end(),
            [](const std::unique_ptr<CSource>& source) { return source->IsEditing(); });
    });
}

bool CEditedValues::WasLetGo(std::string_view name) const
{
    if (m_lowered.empty())
        return false;
    // The count entry of each collection the name is an item of, in one buffer.
    std::string count;
    return CSkinModelState::ForEachItemOf(name, [&](std::string_view collection, long long index) {
        count.assign(collection).append(".count");
        const auto lowered = m_lowered.find(count);
        // If the least count was 3, indexes 3 and above were let go, while index 2 was kept
        // throughout.
        return lowered != m_lowered.end() && index >= lowered->second;
    });
}

void CEditedValues::UnfollowAll()
{
    m_followed.clear();
    m_edited.clear();
    m_lowered.clear();
}

} // namespace SkinEngine
} // namespace Morvik
