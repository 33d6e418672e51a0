#include "Source/Common/Morvik/SkinEngine/Core/CForEachSkinCollection.h"
#include "Source/Common/Morvik/SkinEngine/Core/CSkinCollection.h"

#include "framework/foundation/core/TArgCommand.h"
#include "framework/foundation/core/TCommand.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace Morvik;
using namespace Morvik::SkinEngine;
using Strings = std::vector<std::string>;

namespace {

// A factory that logs what the collection asks of it.
class CLoggingFactory : public ISkinCollectionItemFactory
{
public:
    class CItem : public ISkinCollectionItem
    {
    public:
        CItem(Strings& events, std::string name) : m_events(events), m_name(std::move(name)) { }
        void Disconnect() override { m_events.push_back("disconnect " + m_name); }

    private:
        Strings& m_events;
        std::string m_name;
    };

    explicit CLoggingFactory(Strings& events) : m_events(events) { }
    // What building item index does before the item is stored (an item's value linked to the count).
    std::function<void(int index)> whileBuilding;
    // What destroying item index does after.
    std::function<void(int index)> whileDestroying;
    int GetCount() const override { return static_cast<int>(m_items.size()); }
    void BeginResize(int delta) override
    {
        m_events.push_back("begin " + std::to_string(delta));
        if (delta > 0)
            m_items.resize(m_items.size() + static_cast<size_t>(delta));
    }
    void CreateItem(int index, const Containers::IConstNamedAttributes& attributes) override
    {
        std::string event = "create " + std::to_string(index);
        for (const char* name : {"item_id", "row", "a_item_id", "b_item_id"}) {
            if (const char* value = attributes.GetAttribute(name))
                event += std::string(" ") + name + "=" + value;
        }
        m_events.push_back(event);
        if (whileBuilding)
            whileBuilding(index);
        m_items[static_cast<size_t>(index)] = std::make_unique<CItem>(m_events, std::to_string(index));
    }
    void DestroyItem(int index) override
    {
        m_events.push_back("destroy " + std::to_string(index));
        m_items[static_cast<size_t>(index)].reset();
        if (whileDestroying)
            whileDestroying(index);
    }
    ISkinCollectionItem* GetItem(int index) override { return m_items[static_cast<size_t>(index)].get(); }
    void EndResize(int delta) override
    {
        m_events.push_back("end " + std::to_string(delta));
        if (delta < 0)
            m_items.resize(m_items.size() - static_cast<size_t>(-delta));
    }

private:
    Strings& m_events;
    std::vector<std::unique_ptr<CItem>> m_items;
};

// Records the events of a collection.
class CEventsProbe
{
public:
    CEventsProbe(DataModel::IConstCollection& collection, Strings& events)
        : m_collection(collection)
        , m_events(events)
        , m_changing(this, &CEventsProbe::OnChanging)
        , m_changed(this, &CEventsProbe::OnChanged)
    {
        collection.GetCountChangingEventProvider()->AddListener(&m_changing);
        collection.GetCountChangedEventProvider()->AddListener(&m_changed);
    }
    ~CEventsProbe()
    {
        m_collection.GetCountChangingEventProvider()->RemoveListener(&m_changing);
        m_collection.GetCountChangedEventProvider()->RemoveListener(&m_changed);
    }

private:
    void OnChanging(int count) { m_events.push_back("changing " + std::to_string(count)); }
    void OnChanged() { m_events.push_back("changed"); }
    DataModel::IConstCollection& m_collection;
    Strings& m_events;
    Core::TArgCommand<CEventsProbe, int> m_changing;
    Core::TCommand<CEventsProbe> m_changed;
};

// A collection over a logging factory, or (items false) one that builds no items.
struct SLoggedRows
{
    explicit SLoggedRows(bool items = true) : factory(items ? new CLoggingFactory(events) : nullptr)
    {
        if (factory)
            rows.SetItemFactory(factory);
    }
    Strings events;
    CSkinCollection rows{"rows"};
    // Owned by rows; null without items.
    CLoggingFactory* factory;
};

TEST(SkinCollection, FactoryBuildsItemsForTheCurrentCount)
{
    Strings events;
    CSkinCollection rows("rows");
    rows.SetCount(3);
    rows.SetItemFactory(new CLoggingFactory(events));
    EXPECT_EQ(events,
        (Strings{
            "begin 3", "create 0 item_id=rows[0]", "create 1 item_id=rows[1]", "create 2 item_id=rows[2]", "end 3"}));
}

TEST(SkinCollection, ItemNameAttributeCanBeChanged)
{
    Strings events;
    CSkinCollection rows("rows");
    rows.SetItemId("row");
    rows.SetItemFactory(new CLoggingFactory(events));
    rows.SetCount(11);
    EXPECT_EQ(events[11], "create 10 row=rows[10]");
}

TEST(SkinCollection, ShrinkingDisconnectsAllThenDestroys)
{
    Strings events;
    CSkinCollection rows("rows");
    rows.SetItemFactory(new CLoggingFactory(events));
    rows.SetCount(3);
    CEventsProbe probe(rows, events);
    events.clear();
    rows.SetCount(1);
    EXPECT_EQ(events,
        (Strings{
            "changing 1", "begin -2", "disconnect 1", "disconnect 2", "destroy 1", "destroy 2", "end -2", "changed"}));
    events.clear();
    rows.SetCount(1);
    EXPECT_TRUE(events.empty());
}

// A collection that builds no items (a count of its own) tells each count it takes as one with items does, so that
// what follows it (its count's parameter, a FOREACH over it) shows the count as it stands; the same count again tells
// nothing, and neither does its destruction.
TEST(SkinCollection, ACollectionWithoutItemsTellsEachCountItTakes)
{
    Strings events;
    {
        CSkinCollection taps("taps");
        CEventsProbe probe(taps, events);
        taps.SetCount(4);
        taps.SetCount(4);
        taps.SetCount(2);
        EXPECT_EQ(events, (Strings{"changed", "changed"}));

        Strings built;
        CForEachSkinCollection each("each");
        each.AddFollowedCollection("taps", &taps);
        auto* items = new CLoggingFactory(built);
        each.SetItemFactory(items);
        taps.SetCount(3);
        EXPECT_EQ(3, each.GetCount());
        EXPECT_EQ(3, items->GetCount());
        events.clear();
    }
    EXPECT_EQ(Strings{}, events);
}

TEST(SkinCollection, DestructionRemovesEveryItem)
{
    Strings events;
    {
        CSkinCollection rows("rows");
        rows.SetItemFactory(new CLoggingFactory(events));
        rows.SetCount(2);
        events.clear();
    }
    EXPECT_EQ(events, (Strings{"begin -2", "disconnect 0", "disconnect 1", "destroy 0", "destroy 1", "end -2"}));
}

// An item being built sets the count (a value of its own linked to it): the items being built go on only up to the
// new count, then a pass of their own brings them to it, the last count set winning; the collection ends with an
// item in each slot of its count and no other slot.
TEST(SkinCollection, ACountSetWhileAnItemIsBuiltIsTakenUpAfterIt)
{
    const struct
    {
        const char* name;
        int from;
        int to;
        // Building the item of index sets the counts given, in turn.
        int index;
        std::vector<int> counts;
        int final;
        Strings events;
    } kCases[] = {
        {"lowered to the item built", 2, 4, 2, {2}, 2,
            {"changing 4", "begin 2", "create 2", "end 2", "changing 2", "begin -2", "disconnect 2", "destroy 2",
                "destroy 3", "end -2", "changed"}},
        {"lowered below the items before", 2, 4, 3, {1}, 1,
            {"changing 4", "begin 2", "create 2", "create 3", "end 2", "changing 1", "begin -3", "disconnect 1",
                "disconnect 2", "disconnect 3", "destroy 1", "destroy 2", "destroy 3", "end -3", "changed"}},
        {"raised", 0, 3, 1, {5}, 5,
            {"changing 3", "begin 3", "create 0", "create 1", "create 2", "end 3", "changing 5", "begin 2", "create 3",
                "create 4", "end 2", "changed"}},
        {"lowered then raised", 0, 4, 1, {1, 3}, 3,
            {"changing 4", "begin 4", "create 0", "create 1", "create 2", "end 4", "changing 3", "begin -1",
                "destroy 3", "end -1", "changed"}},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SLoggedRows logged;
        logged.rows.SetCount(c.from);
        logged.factory->whileBuilding = [&](int index) {
            if (index == c.index) {
                for (int count : c.counts)
                    logged.rows.SetCount(count);
            }
        };
        CEventsProbe probe(logged.rows, logged.events);
        logged.events.clear();
        logged.rows.SetCount(c.to);
        for (std::string& event : logged.events)
            event = event.substr(0, event.find(" item_id"));
        EXPECT_EQ(logged.events, c.events);
        EXPECT_EQ(c.final, logged.rows.GetCount());
        ASSERT_EQ(c.final, logged.factory->GetCount());
        for (int i = 0; i < c.final; ++i)
            EXPECT_NE(nullptr, logged.factory->GetItem(i)) << i;
    }
}

// Items that set the count each time one is built or removed: one update runs at most its passes, building no more
// after them, and ends with the count its items have. A count that takes exactly its passes is still reached.
TEST(SkinCollection, AnUpdateWhoseItemsNeverSettleTheCountEndsAfterItsPasses)
{
    const int kPasses = CSkinCollectionBase::kMaxUpdatePasses;
    const struct
    {
        const char* name;
        // Each item built raises the count by one up to this.
        int highest;
        // Building item 2 sets 2 and destroying it sets 4 again.
        bool swinging;
        int final;
        int builds;
    } kCases[] = {
        {"one item more each pass, up to the bound", kPasses, false, kPasses, kPasses},
        {"one item more each pass, past the bound", kPasses + 1, false, kPasses, kPasses},
        {"down and up for ever", 0, true, 2, kPasses / 2},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.name);
        SLoggedRows logged;
        const int start = c.swinging ? 4 : 1;
        if (c.swinging) {
            logged.rows.SetCount(2);
            logged.factory->whileBuilding = [&](int index) {
                if (index == 2)
                    logged.rows.SetCount(2);
            };
            logged.factory->whileDestroying = [&](int index) {
                if (index == 2)
                    logged.rows.SetCount(4);
            };
        } else {
            logged.factory->whileBuilding = [&](int index) {
                if (index + 2 <= c.highest)
                    logged.rows.SetCount(index + 2);
            };
        }
        logged.events.clear();
        logged.rows.SetCount(start);
        int builds = 0;
        for (const std::string& event : logged.events)
            builds += event.compare(0, 7, "create ") == 0 ? 1 : 0;
        EXPECT_EQ(c.final, logged.rows.GetCount());
        EXPECT_EQ(c.final, logged.factory->GetCount());
        EXPECT_EQ(c.builds, builds);
    }
}

// Raises another collection's count each time its own changed.
class CRaiser : public Core::ICommand
{
public:
    CRaiser(CSkinCollection& own, CSkinCollection& other) : m_own(own), m_other(other)
    {
        own.GetCountChangedEvent()->AddListener(this);
    }
    ~CRaiser() override { m_own.GetCountChangedEvent()->RemoveListener(this); }
    void Execute() override { m_other.SetCount(m_other.GetCount() + 1); }

private:
    CSkinCollection& m_own;
    CSkinCollection& m_other;
};

// A chain of collections each raising the next as its count changes nests each change inside the one before: past
// the bound a raise is dropped, said once, and every collection keeps as many items as its count. Collections
// without items stop at the same bound.
TEST(SkinCollection, CountsRaisingEachOtherInsideTheirChangesStopAtTheNestingBound)
{
    const int kBound = CSkinCollectionBase::kMaxNestedUpdates;
    for (const bool items : {true, false}) {
        std::vector<std::unique_ptr<SLoggedRows>> chain;
        for (int i = 0; i < kBound + 20; ++i)
            chain.push_back(std::make_unique<SLoggedRows>(items));
        std::vector<std::unique_ptr<CRaiser>> raisers;
        for (size_t i = 0; i + 1 < chain.size(); ++i)
            raisers.push_back(std::make_unique<CRaiser>(chain[i]->rows, chain[i + 1]->rows));
        ::testing::internal::CaptureStderr();
        chain.front()->rows.SetCount(1);
        const std::string told = ::testing::internal::GetCapturedStderr();
        // Said once in the process: by the first chain.
        if (items) {
            EXPECT_NE(std::string::npos, told.find("more than " + std::to_string(kBound) + " updates deep")) << told;
        }
        for (size_t i = 0; i < chain.size(); ++i) {
            EXPECT_EQ(i < size_t(kBound) ? 1 : 0, chain[i]->rows.GetCount()) << items << " " << i;
            if (items) {
                EXPECT_EQ(chain[i]->rows.GetCount(), chain[i]->factory->GetCount()) << i;
            }
        }
    }
}

// A collection disconnected while one of its items is built (the item holding it went) builds no more: the item
// built under the disconnect is disconnected as it returns, and a later count builds nothing.
TEST(SkinCollection, ADisconnectedCollectionBuildsNoMoreItems)
{
    SLoggedRows logged;
    logged.factory->whileBuilding = [&](int index) {
        if (index == 1)
            logged.rows.Disconnect();
    };
    logged.rows.SetCount(4);
    for (std::string& event : logged.events)
        event = event.substr(0, event.find(" item_id"));
    EXPECT_EQ(logged.events,
        (Strings{"begin 4", "create 0", "create 1", "disconnect 0", "disconnect 1", "end 4", "begin -2", "destroy 2",
            "destroy 3", "end -2"}));
    EXPECT_EQ(2, logged.rows.GetCount());
    logged.events.clear();
    logged.rows.SetCount(5);
    EXPECT_EQ(Strings{}, logged.events);
    EXPECT_EQ(2, logged.rows.GetCount());
}

TEST(ForEachSkinCollection, FollowsTheSmallestCount)
{
    Strings followedEvents;
    CSkinCollection a("a");
    CSkinCollection b("b");
    a.SetItemFactory(new CLoggingFactory(followedEvents));
    b.SetItemFactory(new CLoggingFactory(followedEvents));
    a.SetCount(4);
    b.SetCount(2);
    Strings events;
    CForEachSkinCollection each("each");
    EXPECT_EQ(each.GetCount(), 0);
    each.AddFollowedCollection("a", &a);
    each.AddFollowedCollection("b", &b);
    EXPECT_EQ(each.GetCount(), 2);
    each.SetItemFactory(new CLoggingFactory(events));
    EXPECT_EQ(events[2], "create 1 item_id=each[1] a_item_id=a[1] b_item_id=b[1]");
    b.SetCount(5);
    EXPECT_EQ(each.GetCount(), 4);
    events.clear();
    b.SetCount(0);
    EXPECT_EQ(each.GetCount(), 0);
    // The items go before the followed ones, as one change of no count.
    EXPECT_EQ(events,
        (Strings{"begin 0", "disconnect 0", "disconnect 1", "disconnect 2", "disconnect 3", "end 0", "begin -4",
            "disconnect 0", "disconnect 1", "disconnect 2", "disconnect 3", "destroy 0", "destroy 1", "destroy 2",
            "destroy 3", "end -4"}));
}

// No item before every collection named is followed, nor one at an index a followed collection has still to build:
// here a's third item, while built, gives b five items, and a's fourth waits.
TEST(ForEachSkinCollection, BuildsOnlyItemsEveryNamedCollectionHas)
{
    Strings aEvents;
    Strings bEvents;
    CSkinCollection a("a");
    CSkinCollection b("b");
    auto* aItems = new CLoggingFactory(aEvents);
    a.SetItemFactory(aItems);
    b.SetItemFactory(new CLoggingFactory(bEvents));
    a.SetCount(2);
    Strings events;
    CForEachSkinCollection each("each");
    each.AwaitCollection("a");
    each.AwaitCollection("b");
    auto* items = new CLoggingFactory(events);
    items->whileBuilding = [&](int index) {
        const auto begun = std::count_if(aEvents.begin(), aEvents.end(),
            [](const std::string& event) { return event.compare(0, 7, "create ") == 0; });
        EXPECT_LT(index, begun) << "each[" << index << "] built before a's item";
    };
    each.SetItemFactory(items);
    each.AddFollowedCollection("a", &a);
    EXPECT_EQ(0, each.GetCount()) << "built on a alone";
    EXPECT_TRUE(events.empty());
    each.AddFollowedCollection("b", &b);
    EXPECT_EQ(0, each.GetCount());
    aItems->whileBuilding = [&](int index) {
        if (index == 2)
            b.SetCount(5);
    };
    a.SetCount(4);
    EXPECT_EQ(4, each.GetCount());
    // The two items a had when b changed, then the two a built.
    EXPECT_EQ(events,
        (Strings{"begin 2", "create 0 item_id=each[0] a_item_id=a[0] b_item_id=b[0]",
            "create 1 item_id=each[1] a_item_id=a[1] b_item_id=b[1]", "end 2", "begin 2",
            "create 2 item_id=each[2] a_item_id=a[2] b_item_id=b[2]",
            "create 3 item_id=each[3] a_item_id=a[3] b_item_id=b[3]", "end 2"}));
}

TEST(ForEachSkinCollection, DisconnectStopsFollowing)
{
    Strings followedEvents;
    CSkinCollection a("a");
    a.SetItemFactory(new CLoggingFactory(followedEvents));
    CForEachSkinCollection each(nullptr);
    each.AddFollowedCollection("a", &a);
    each.Disconnect();
    a.SetCount(3);
    EXPECT_EQ(each.GetCount(), 0);
}

} // namespace
