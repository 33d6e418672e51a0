/*
 * Loads small skin bodies with a spy as the handler's collection factory maker, to check when the
 * handler asks for an item factory, what context it passes, and that each factory is released. The
 * spy records the arguments of each request and hands back a factory that counts its own
 * destruction in the spy. Tests then read those records beside the model's collections and the
 * logged errors. Factories and handler both refer back to the spy, so it has to outlive the skin,
 * which fixes the member order and the teardown.
 */
#include "Source/Common/Morvik/SkinEngine/Factory/ISkinUICollectionItemFactoryMaker.h"
#include "framework/foundation/core/CStopCheck.h"
#include "testsupport/skinfactory/SkinFactoryTestSupport.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;

namespace {

// An item factory that builds nothing and tells when it goes.
class CNullItemFactory : public virtual ISkinCollectionItemFactory
{
public:
    explicit CNullItemFactory(int& destroyed) : m_destroyed(destroyed) { }
    ~CNullItemFactory() override { ++m_destroyed; }
    int GetCount() const override { return m_count; }
    // Growth is counted here and shrinking in EndResize, so the count covers items about to be
    // destroyed until the resize ends. From 2, a delta of -2 leaves 2 here and gives 0 there.
    void BeginResize(int delta) override { m_count += delta > 0 ? delta : 0; }
    void CreateItem(int, const Containers::IConstNamedAttributes&) override { }
    void DestroyItem(int) override { }
    ISkinCollectionItem* GetItem(int) override { return nullptr; }
    void EndResize(int delta) override { m_count += delta < 0 ? delta : 0; }

private:
    int& m_destroyed;
    int m_count = 0;
};

// Records what the handler asks of it.
class CSpyMaker : public ISkinUICollectionItemFactoryMaker
{
public:
    ISkinCollectionItemFactory* MakeFactory(ISkinUISink& parent, IParsedTemplate* content,
        const CSkinUIElementsHandler::CHandlerState& state, CSkinParser&, ISkinWidgetOpenList* openList,
        std::shared_ptr<CCollectionBudget>) override
    {
        // The template arrives as a raw pointer and nothing here keeps it, so it is deleted on
        // return.
        std::unique_ptr<IParsedTemplate> owned(content);
        parents.push_back(&parent);
        lists.push_back(openList);
        colors.push_back(state.textColor);
        // The factory keeps a reference to the counter, so it must not outlive this spy.
        return new CNullItemFactory(destroyed);
    }
    void ForgetOpenList(ISkinWidgetOpenList* openList) override { forgotten.push_back(openList); }

    std::vector<ISkinUISink*> parents;
    std::vector<ISkinWidgetOpenList*> lists;
    std::vector<uint32_t> colors;
    std::vector<ISkinWidgetOpenList*> forgotten;
    int destroyed = 0;
};

struct CollectionElementTest : ::testing::Test
{
    CollectionElementTest() { skin.factory->GetHandler().SetCollectionFactoryMaker(&maker); }
    ~CollectionElementTest() override
    {
        // The handler calls the maker's ForgetOpenList as it is reset, so this runs while the
        // maker is still alive.
        skin.factory.reset();
        skin.ui.Clear();
    }

    // Declared before the skin, so destroyed after it: item factories still held by the skin's
    // model count their end in this object.
    CSpyMaker maker;
    SSkin skin;
};

} // namespace

TEST_F(CollectionElementTest, ACollectionOfTheSkinGetsItsItemFactoryFromTheMakerInItsContext)
{
    EXPECT_TRUE(skin.LoadBody("<ROW text_color=\"#102030\"><COLLECTION id=\"rows\" count=\"2\"><TEXT/></COLLECTION>"
                              "<FOREACH id=\"each\" collection_id=\"rows\"><TEXT/></FOREACH></ROW>"));
    CSkinUIElementsHandler* handler = &skin.factory->GetHandler();
    // One request comes from the COLLECTION and one from the FOREACH, in document order.
    ASSERT_EQ(2u, maker.parents.size());
    EXPECT_EQ(&skin.ui, maker.parents[0]);
    EXPECT_EQ(handler, maker.lists[0]);
    // The red byte is the lowest: #102030 has red 0x10, green 0x20 and blue 0x30, which reads
    // 0x302010.
    EXPECT_EQ(0x302010u, maker.colors[0]);
    // The model kept both, and the handler let go of its open list at the skin's end and as it was reset.
    EXPECT_EQ(0, maker.destroyed);
    EXPECT_EQ((std::vector<ISkinWidgetOpenList*>{handler, handler}), maker.forgotten);
    DataModel::ICollection* rows = FindCollection(skin.model.GetObjects(), "rows", false);
    ASSERT_NE(nullptr, rows);
    EXPECT_EQ(2, rows->GetCount());
}

// A load stopped before the skin's end leaves its model to whoever clears it, maybe after this handler: the item
// factories let go of the handler's open list as it is reset.
TEST_F(CollectionElementTest, AStoppedLoadsItemFactoriesLetGoOfTheOpenListAsTheHandlerIsReset)
{
    // The check answers true once the maker has been asked for a factory, so the load stops just
    // after the first collection's request and before the skin's end.
    skin.parser.GetBudget().SetStopCheck(
        Core::CStopCheck([](void* context) { return !static_cast<CSpyMaker*>(context)->lists.empty(); }, &maker));
    EXPECT_FALSE(skin.LoadBody("<COLLECTION id=\"rows\" count=\"2\"><TEXT/></COLLECTION><TEXT/><TEXT/>"));
    ASSERT_TRUE(skin.parser.WasStopped());
    ASSERT_EQ(1u, maker.lists.size());
    EXPECT_EQ((std::vector<ISkinWidgetOpenList*>{&skin.factory->GetHandler()}), maker.forgotten);
}

TEST_F(CollectionElementTest, CollectionsInsideAModelSectionStayModelCollections)
{
    EXPECT_TRUE(skin.LoadBody("<MODEL><COLLECTION id=\"rows\" count=\"2\"><PARAM id=\"$item_id$.gain\"/>"
                              "</COLLECTION></MODEL><COLLECTION id=\"cols\" count=\"1\"><TEXT/></COLLECTION>"));
    // The one request is for cols, which stands outside the MODEL section.
    EXPECT_EQ(1u, maker.parents.size());
    DataModel::ICollection* rows = FindCollection(skin.model.GetObjects(), "rows", false);
    ASSERT_NE(nullptr, rows);
    EXPECT_EQ(2, rows->GetCount());
}

TEST_F(CollectionElementTest, ASkinCollectionCountAboveTheLimitIsAnErrorAndLimited)
{
    // The count is the largest int. The load reports failure, yet the collection is still made
    // with 1024 items.
    EXPECT_FALSE(skin.LoadBody("<COLLECTION id=\"rows\" count=\"2147483647\"><TEXT/></COLLECTION>"));
    EXPECT_TRUE(
        skin.HasMessage(Core::IMessageLog::kError, "rows: a collection has at most 1024 items, not 2147483647."));
    DataModel::ICollection* rows = FindCollection(skin.model.GetObjects(), "rows", false);
    ASSERT_NE(nullptr, rows);
    EXPECT_EQ(1024, rows->GetCount());
}

TEST_F(CollectionElementTest, AnEmptyCollectionMakesNoItemFactory)
{
    EXPECT_TRUE(skin.LoadBody("<COLLECTION id=\"rows\" count=\"2\"/>"));
    EXPECT_TRUE(maker.parents.empty());
}

TEST_F(CollectionElementTest, TheItemFactoryOfAFailedCollectionIsDeletedByTheModelAlone)
{
    EXPECT_FALSE(skin.LoadBody("<COLLECTION count=\"2\"><TEXT/></COLLECTION>"));
    EXPECT_TRUE(skin.HasMessage(Core::IMessageLog::kError, "Cannot create collection, id field is empty."));
    // The factory was made before the empty id was found. A count of exactly 1 rules out both a
    // leak and a second delete.
    EXPECT_EQ(1u, maker.parents.size());
    EXPECT_EQ(1, maker.destroyed);
}

TEST_F(CollectionElementTest, AFailedCollectionOrForEachLeavesTheEmptyOneBeforeItAlone)
{
    // The failed element's content must not reach the collection before it.
    const char* const bodies[] = {
        "<COLLECTION id=\"rows\" count=\"2\"/><COLLECTION count=\"2\"><TEXT/></COLLECTION>",
        "<COLLECTION id=\"rows\" count=\"2\"/><FOREACH id=\"each\"><TEXT/></FOREACH>",
        "<COLLECTION id=\"rows\" count=\"2\"/><FOREACH id=\"each\" collection_id=\"rows\"/>"
        "<FOREACH id=\"other\"><TEXT/></FOREACH>",
    };
    for (const char* body : bodies) {
        SCOPED_TRACE(body);
        // Each body needs its own records, as the fixture's would add up over the loop. The spy
        // again comes before the skin so that it is destroyed later.
        CSpyMaker spy;
        SSkin fresh;
        fresh.factory->GetHandler().SetCollectionFactoryMaker(&spy);
        EXPECT_FALSE(fresh.LoadBody(body));
        // Each body has a single element with content, the failing one, so one factory is made and
        // it is gone once the load ends.
        EXPECT_EQ(1u, spy.parents.size());
        EXPECT_EQ(1, spy.destroyed);
        fresh.factory.reset();
        fresh.ui.Clear();
    }
}

TEST_F(CollectionElementTest, WithoutAMakerCollectionsOfTheSkinStayModelCollections)
{
    skin.factory->GetHandler().SetCollectionFactoryMaker(nullptr);
    EXPECT_TRUE(skin.LoadBody(
        "<COLLECTION id=\"rows\" count=\"2\"><PARAM id=\"$item_id$.gain\" persistent=\"true\"/></COLLECTION>"));
    EXPECT_TRUE(maker.parents.empty());
    // $item_id$ became the item's own name, counted from 0, so rows[1] is the second of the two
    // items.
    EXPECT_NE(nullptr, skin.Param("rows[1].gain"));
}
