#include "Source/Common/Morvik/SkinEngine/Core/CForEachSkinCollection.h"

#include "framework/foundation/core/TArgCommand.h"
#include "framework/foundation/core/TCommand.h"

#include <algorithm>
#include <cassert>

namespace Morvik {
namespace SkinEngine {

// One collection a FOREACH names, and the count it last settled at. An update of that collection may tell the
// others' changes (its items' links set their counts) before it is done: the items it is still building do not
// exist yet, so its count rises only once it is told changed, while those it is about to remove count as gone.
class CForEachSkinCollection::CFollowed
{
public:
    CFollowed(CForEachSkinCollection& owner, const char* id)
        : m_owner(owner), m_id(id), m_changing(this, &CFollowed::OnChanging), m_changed(this, &CFollowed::OnChanged)
    {
    }
    ~CFollowed() { Leave(); }

    CFollowed(const CFollowed&) = delete;
    CFollowed& operator=(const CFollowed&) = delete;

    void Follow(DataModel::IConstCollection* collection)
    {
        Leave();
        m_collection = collection;
        m_settled = std::max(0, collection->GetCount());
        collection->GetCountChangedEventProvider()->AddListener(&m_changed);
        collection->GetCountChangingEventProvider()->AddListener(&m_changing);
    }
    void Leave()
    {
        if (!m_collection)
            return;
        m_collection->GetCountChangedEventProvider()->RemoveListener(&m_changed);
        m_collection->GetCountChangingEventProvider()->RemoveListener(&m_changing);
        m_collection = nullptr;
    }
    bool IsFollowed() const { return m_collection != nullptr; }
    const Core::CCharString& GetId() const { return m_id; }
    int GetSettled() const { return m_settled; }

private:
    void OnChanging(int newCount)
    {
        m_settled = std::max(0, std::min(m_settled, newCount));
        m_owner.OnFollowedCountChanging(newCount);
    }
    void OnChanged()
    {
        m_settled = std::max(0, m_collection->GetCount());
        m_owner.Recompute();
    }

    CForEachSkinCollection& m_owner;
    Core::CCharString m_id;
    DataModel::IConstCollection* m_collection = nullptr;
    // None until followed.
    int m_settled = 0;
    Core::TArgCommand<CFollowed, int> m_changing;
    Core::TCommand<CFollowed> m_changed;
};

CForEachSkinCollection::CForEachSkinCollection(const char* id) : CSkinCollectionBase(id)
{
}

CForEachSkinCollection::~CForEachSkinCollection()
{
    Disconnect();
}

void CForEachSkinCollection::Disconnect()
{
    CSkinCollectionBase::Disconnect();
    m_followed.clear();
}

void CForEachSkinCollection::PrepareItemAttributes(Containers::CNamedAttributes& attributes, int index)
{
    for (const auto& followed : m_followed) {
        Core::CCharString name(followed->GetId());
        name.Append("_");
        name.Append(GetItemId());
        Core::CCharString value;
        MakeItemName(followed->GetId().GetString(), index, value);
        attributes.SetAttribute(name.GetString(), value.GetString());
    }
}

void CForEachSkinCollection::AwaitCollection(const char* id)
{
    m_followed.push_back(std::make_unique<CFollowed>(*this, id));
    Recompute();
}

void CForEachSkinCollection::AddFollowedCollection(const char* id, DataModel::IConstCollection* collection)
{
    assert(collection);
    if (!collection)
        return;
    const Core::CCharString name(id);
    auto awaited = std::find_if(m_followed.begin(), m_followed.end(),
        [&](const auto& followed) { return !followed->IsFollowed() && followed->GetId() == name; });
    if (awaited == m_followed.end()) {
        m_followed.push_back(std::make_unique<CFollowed>(*this, id));
        awaited = m_followed.end() - 1;
    }
    (*awaited)->Follow(collection);
    Recompute();
}

void CForEachSkinCollection::OnFollowedCountChanging(int newCount)
{
    DisconnectItemsFrom(newCount);
}

void CForEachSkinCollection::Recompute()
{
    // One named and not followed yet counts no items.
    int smallest = m_followed.empty() ? 0 : m_followed.front()->GetSettled();
    for (const auto& followed : m_followed)
        smallest = std::min(smallest, followed->GetSettled());
    ChangeCount(smallest);
}

} // namespace SkinEngine
} // namespace Morvik
