#include "Source/Common/Morvik/SkinEngine/Core/CForEachSkinCollection.h"

#include <cassert>

namespace Morvik {
namespace SkinEngine {

CForEachSkinCollection::CForEachSkinCollection(const char* id)
    : CSkinCollectionBase(id)
    , m_changingListener(this, &CForEachSkinCollection::OnFollowedCountChanging)
    , m_changedListener(this, &CForEachSkinCollection::OnFollowedCountChanged)
{
}

CForEachSkinCollection::~CForEachSkinCollection()
{
    Disconnect();
}

void CForEachSkinCollection::Disconnect()
{
    CSkinCollectionBase::Disconnect();
    for (auto& followed : m_followed) {
        if (!followed.second)
            continue;
        followed.second->GetCountChangedEventProvider()->RemoveListener(&m_changedListener);
        followed.second->GetCountChangingEventProvider()->RemoveListener(&m_changingListener);
    }
    m_followed.clear();
}

void CForEachSkinCollection::PrepareItemAttributes(Containers::CNamedAttributes& attributes, int index)
{
    for (const auto& followed : m_followed) {
        Core::CCharString name(followed.first);
        name.Append("_");
        name.Append(GetItemId());
        Core::CCharString value;
        MakeItemName(followed.first.GetString(), index, value);
        attributes.SetAttribute(name.GetString(), value.GetString());
    }
}

void CForEachSkinCollection::AddFollowedCollection(const char* id, DataModel::IConstCollection* collection)
{
    assert(collection);
    if (!collection)
        return;
    m_followed.emplace_back(Core::CCharString(id), collection);
    collection->GetCountChangedEventProvider()->AddListener(&m_changedListener);
    collection->GetCountChangingEventProvider()->AddListener(&m_changingListener);
    Recompute();
}

void CForEachSkinCollection::OnFollowedCountChanging(int newCount)
{
    ISkinCollectionItemFactory* factory = GetItemFactory();
    if (!factory || newCount >= GetCount())
        return;
    const int slots = factory->GetCount();
    // The items go as one change, as when they are destroyed: a UI factory
    // lays its container out once, not once per item.
    factory->BeginResize(0);
    for (int i = newCount < 0 ? 0 : newCount; i < GetCount() && i < slots; ++i) {
        if (ISkinCollectionItem* item = factory->GetItem(i))
            item->Disconnect();
    }
    factory->EndResize(0);
}

void CForEachSkinCollection::OnFollowedCountChanged()
{
    Recompute();
}

void CForEachSkinCollection::Recompute()
{
    bool any = false;
    int smallest = 0;
    for (const auto& followed : m_followed) {
        if (!followed.second)
            continue;
        const int count = followed.second->GetCount();
        if (!any || count < smallest)
            smallest = count;
        any = true;
    }
    ChangeCount(smallest < 0 ? 0 : smallest);
}

} // namespace SkinEngine
} // namespace Morvik
