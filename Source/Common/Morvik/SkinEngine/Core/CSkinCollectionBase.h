#pragma once

#include "Source/Common/Morvik/SkinEngine/Core/IConstCollection.h"
#include "Source/Common/Morvik/SkinEngine/Core/ISkinCollectionItemFactory.h"
#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/Limits.h"
#include "framework/foundation/core/TArgEventProvider.h"

#include <cstdint>
#include <memory>

namespace Morvik {
namespace SkinEngine {

// A run-time collection of a skin: an item factory builds one item per index,
// each named id[index] and handed that name as a template parameter.
class CSkinCollectionBase : public virtual DataModel::IConstCollection
{
public:
    // The passes of one update: a pass after the first runs only because an item built or removed in the one
    // before changed the count.
    static constexpr int kMaxUpdatePasses = 16;
    // Updates of collections running inside each other (an item built, or a count's change told, sets another
    // count) past which a count is not raised.
    static constexpr int kMaxNestedUpdates = Limits::kCollectionUpdateNesting;

    // A collection with count 0, no factory and the item attribute "item_id".
    explicit CSkinCollectionBase(const char* id);
    // Removes every item, then deletes the factory.
    ~CSkinCollectionBase() override;
    CSkinCollectionBase(const CSkinCollectionBase&) = delete;
    CSkinCollectionBase& operator=(const CSkinCollectionBase&) = delete;

    // The requested number of items.
    int GetCount() const override { return m_count; }
    // The event told the new count before items change.
    Core::TIArgEventProvider<int>* GetCountChangingEventProvider() override { return &m_countChangingEvent; }
    // The event told after the items match the count.
    Core::IEventProvider* GetCountChangedEventProvider() override { return &m_countChangedEvent; }
    // The same event (under the name the skin model uses).
    Core::IEventProvider* GetCountChangedEvent() { return &m_countChangedEvent; }
    // Disconnects every item; items stay in place, and none is built any more.
    void Disconnect() override;
    // Adds attributes of its own to an item's parameters (nothing here).
    virtual void PrepareItemAttributes(Containers::CNamedAttributes& attributes, int index);

    // Replaces the name of the item parameter.
    void SetItemId(const char* name);
    // The name of the item parameter.
    const char* GetItemId() const { return m_itemAttributeName.GetString(); }
    // The collection id.
    const char* GetId() const { return m_id.GetString(); }
    // Takes the factory (owned) and builds the items of the current count.
    void SetItemFactory(ISkinCollectionItemFactory* factory);
    // The factory, or null.
    ISkinCollectionItemFactory* GetItemFactory() const { return m_itemFactory.get(); }
    // The name of the item of index: id[index].
    void GetItemName(int index, Core::CCharString& out) const;
    // The name of the item of index in the collection id: id[index].
    static void MakeItemName(const char* id, int index, Core::CCharString& out);
    // Whether a collection's items are being built or taken away on this thread, inside the change of its count.
    static bool AnyItemsChanging();

protected:
    // Brings the factory's items to the count, the count its items set while built or removed included; after
    // kMaxUpdatePasses it builds no more and takes the count its items have.
    void UpdateItems();
    // Stores count and updates the items (or, without any, tells the count) when it changed; a raise inside
    // kMaxNestedUpdates updates is dropped.
    void ChangeCount(int count);
    // Disconnects the items from count on, ahead of what they show going, as one pass of an update: a count set
    // meanwhile (a control put back ending an edit whose links move counts) waits till they are all disconnected,
    // then the items follow it. Nothing while an update runs: its next pass removes them.
    void DisconnectItemsFrom(int count);

private:
    // Tells the count changed, again while its listeners changed it meanwhile (at most kMaxUpdatePasses times).
    void TellCount();
    // TellCount as an update of its own, for a collection without items: its count alone changed, and what follows
    // it (its count's parameter, a FOREACH) still has to hear of it.
    void TellCountAlone();
    // The count, none when negative.
    int Wanted() const { return m_count < 0 ? 0 : m_count; }
    // One pass from old items to count.
    void ResizeItems(int old, int count);

    int32_t m_count;
    // An update runs: a count set meanwhile waits for its next pass.
    bool m_updating = false;
    // Its items were disconnected: it goes soon, and builds no item until then.
    bool m_disconnected = false;
    Core::CCharString m_id;
    Core::CCharString m_itemAttributeName;
    std::unique_ptr<ISkinCollectionItemFactory> m_itemFactory;
    Core::TArgEventProvider<int> m_countChangingEvent;
    Core::CEventProvider m_countChangedEvent;
};

} // namespace SkinEngine
} // namespace Morvik
