#include "Source/Common/Morvik/SkinEngine/Core/CSkinCollectionBase.h"

#include "framework/foundation/core/CLimitNotice.h"
#include "framework/foundation/core/CRunningHandlers.h"
#include "framework/foundation/core/IntegerToText.h"
#include "framework/foundation/core/TThreadSpans.h"

#include <algorithm>

namespace Morvik {
namespace SkinEngine {

namespace {

// Updates running on this thread, each inside the one before.
thread_local int t_nestedUpdates = 0;
Core::CLimitNotice g_tooDeep(Core::CLimitNotice::ERearm::kEachLoad);

// The spans in which a collection's items are built or taken away on this thread.
class CItemsChanging : public Core::TThreadSpans<CItemsChanging>
{
};

} // namespace

CSkinCollectionBase::CSkinCollectionBase(const char* id) : m_count(0), m_id(id), m_itemAttributeName("item_id")
{
}

CSkinCollectionBase::~CSkinCollectionBase()
{
    if (m_count != 0) {
        m_count = 0;
        UpdateItems();
    }
    m_itemFactory.reset();
}

void CSkinCollectionBase::Disconnect()
{
    m_disconnected = true;
    if (!m_itemFactory)
        return;
    const int count = m_itemFactory->GetCount();
    for (int i = 0; i < count; ++i) {
        if (ISkinCollectionItem* item = m_itemFactory->GetItem(i))
            item->Disconnect();
    }
}

void CSkinCollectionBase::PrepareItemAttributes(Containers::CNamedAttributes&, int)
{
}

void CSkinCollectionBase::SetItemId(const char* name)
{
    m_itemAttributeName = name;
}

void CSkinCollectionBase::SetItemFactory(ISkinCollectionItemFactory* factory)
{
    m_itemFactory.reset(factory);
    UpdateItems();
}

void CSkinCollectionBase::GetItemName(int index, Core::CCharString& out) const
{
    MakeItemName(m_id.GetString(), index, out);
}

void CSkinCollectionBase::MakeItemName(const char* id, int index, Core::CCharString& out)
{
    Core::CCharString number;
    Core::IntegerToText(index, number, true);
    out = id;
    out.Append("[");
    out.Append(number);
    out.Append("]");
}

void CSkinCollectionBase::ChangeCount(int count)
{
    if (count == m_count)
        return;
    // Disconnected, it only waits to go: an item built now would join the model after its names left.
    if (m_disconnected && count > m_count)
        return;
    // Counts that raise each other inside each other's change: past the bound the raise is dropped, and the
    // collection keeps its items. A lowering always runs, as those following the count may hold what goes.
    if (count > m_count && t_nestedUpdates >= kMaxNestedUpdates) {
        if (g_tooDeep.Claim())
            Core::CLimitNotice::Tell(
                Core::CLimitNotice::Compose("skin: collections raise each other's counts more than ", kMaxNestedUpdates,
                    " updates deep; the counts past that are left as they were"),
                nullptr);
        return;
    }
    m_count = count;
    if (m_itemFactory)
        UpdateItems();
    else
        TellCountAlone();
}

void CSkinCollectionBase::UpdateItems()
{
    if (!m_itemFactory)
        return;
    // An item being built or removed may set the count (a value of its own linked to it): the list of items must
    // not change under the factory, so the running update takes the last count set up in its next pass.
    if (m_updating)
        return;
    // What an item's link removes while the items are built (the item holding this collection among them) goes
    // once the update is over, not under it.
    const Core::CRunningHandlers::CScope running;
    const CItemsChanging::CScope changing;
    m_updating = true;
    ++t_nestedUpdates;
    bool changed = false;
    for (int pass = 1;; ++pass) {
        const int old = m_itemFactory->GetCount();
        const int count = Wanted();
        if (old == count)
            break;
        changed = true;
        if (pass > kMaxUpdatePasses) {
            // Items that never let the count settle: none is built any more and what goes sets no count.
            const int settled = std::min(old, count);
            if (settled < old)
                ResizeItems(old, settled);
            m_count = settled;
            break;
        }
        ResizeItems(old, count);
    }
    m_updating = false;
    if (changed)
        TellCount();
    --t_nestedUpdates;
}

void CSkinCollectionBase::DisconnectItemsFrom(int count)
{
    if (!m_itemFactory || m_updating || count >= m_count)
        return;
    {
        const Core::CRunningHandlers::CScope running;
        const CItemsChanging::CScope changing;
        m_updating = true;
        const int slots = m_itemFactory->GetCount();
        // The items go as one change, as when they are destroyed: a UI factory lays its container out once, not
        // once per item.
        m_itemFactory->BeginResize(0);
        for (int i = std::max(0, count); i < slots; ++i) {
            if (ISkinCollectionItem* item = m_itemFactory->GetItem(i))
                item->Disconnect();
        }
        m_itemFactory->EndResize(0);
        m_updating = false;
    }
    UpdateItems();
}

bool CSkinCollectionBase::AnyItemsChanging()
{
    return CItemsChanging::Any();
}

void CSkinCollectionBase::TellCountAlone()
{
    const Core::CRunningHandlers::CScope running;
    ++t_nestedUpdates;
    TellCount();
    --t_nestedUpdates;
}

void CSkinCollectionBase::TellCount()
{
    // A listener busy telling the count (the count's parameter relaying it) is passed over by a change that its own
    // listeners make: the count is told again till it stands as told.
    for (int told = 0; told < kMaxUpdatePasses; ++told) {
        const int count = m_count;
        m_countChangedEvent.Notify();
        if (m_count == count)
            return;
    }
}

void CSkinCollectionBase::ResizeItems(int old, int count)
{
    m_countChangingEvent.Notify(count);
    m_itemFactory->BeginResize(count - old);
    // A count lowered by an item being built ends the building there; the slots past it go in the next pass.
    // So does a disconnect meanwhile (the item holding the collection went): the item built under it missed it.
    for (int i = old; i < count && i < Wanted() && !m_disconnected; ++i) {
        Containers::CNamedAttributes attributes;
        Core::CCharString name;
        GetItemName(i, name);
        attributes.SetAttribute(m_itemAttributeName.GetString(), name.GetString());
        PrepareItemAttributes(attributes, i);
        m_itemFactory->CreateItem(i, attributes);
        if (m_disconnected) {
            if (ISkinCollectionItem* item = m_itemFactory->GetItem(i))
                item->Disconnect();
            m_count = std::min(m_count, i + 1);
        }
    }
    if (old > count) {
        for (int i = count; i < old; ++i) {
            if (ISkinCollectionItem* item = m_itemFactory->GetItem(i))
                item->Disconnect();
        }
        for (int i = count; i < old; ++i)
            m_itemFactory->DestroyItem(i);
    }
    m_itemFactory->EndResize(count - old);
}

} // namespace SkinEngine
} // namespace Morvik
