/*
 * Drives skin collections through SetCount and SetItemFactory and checks which named objects then
 * exist in one parent skin. A factory builds an item per index from a recorded template whose
 * placeholders become the item's name, so a lookup such as "rows[1].gain" shows whether item 1 is
 * there. The tests set the count before handing over the factory, so the handover itself has to
 * build the items. Later count changes must add or drop items at the end, with their objects,
 * captures and pending commands.
 */
#include <gtest/gtest.h>

#include "Source/Common/Morvik/SkinEngine/Core/CForEachSkinCollection.h"
#include "Source/Common/Morvik/SkinEngine/Core/CSkinCollection.h"
#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinData.h"
#include "Source/Common/Morvik/SkinEngine/Window/CSkinUICollectionItemFactory.h"
#include "Source/Common/Morvik/SkinEngine/Window/tests/SkinWindowTestSupport.h"
#include "framework/foundation/core/TArgReturnCommand.h"
#include "framework/foundation/core/TReturnCommand.h"
#include "framework/graphics/CResourcesManager.h"
#include "framework/gui/layout/CGroupLayoutCell.h"
#include "testsupport/native/NativeTestSupport.h"
#include "platform/desktop/Desktop.h"

#include <memory>
#include <string>

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;

namespace {

// A parent skin UI and the means to give collections UI item factories.
struct CollectionItemTest : ::testing::Test
{
    // The skin's first pass would ask for the items' names; here every name is asked for.
    CollectionItemTest() : parent(&timer, nullptr, nullptr) { parent.GetModel().GetExposure().RequestExposure("*"); }
    // The follower goes before the collection it was given by raw pointer, and the parent is
    // cleared last, while the recorder that parsed the templates is still alive.
    ~CollectionItemTest() override
    {
        each.reset();
        rows.reset();
        parent.Clear();
    }

    // The caller passes the result to SetItemFactory and never deletes it. Factories made in one
    // test share the parent, the recorder's parser and the budget.
    CSkinUICollectionItemFactory* NewFactory(
        const std::string& body, const CSkinUIElementsHandler::CHandlerState& state = {})
    {
        IParsedTemplate* content = recorder.Record(body);
        // This is EXPECT because gtest's fatal assertions need a function returning void; a null
        // content fails the test without leaving the function.
        EXPECT_NE(nullptr, content);
        return new CSkinUICollectionItemFactory(
            parent, content, GUI::CResourcesManager::GetInstance(), state, recorder.GetParser(), budget);
    }
    bool Has(const std::string& id) { return parent.GetModel().GetObjects().Find(id.c_str()) != nullptr; }

    std::shared_ptr<CCollectionBudget> budget = std::make_shared<CCollectionBudget>();

    // Declaration order matters from here: the desktop is built first and destroyed last, and the
    // timer must precede the parent, which takes its address.
    NativeTest::CDesktopFixture fixture;
    CIdleTimer timer;
    CGUISkinData parent;
    CContentRecorder recorder;
    std::unique_ptr<CSkinCollection> rows = std::make_unique<CSkinCollection>("rows");
    // Stays null except in the for-each test, so the destructor's reset usually does nothing.
    std::unique_ptr<CForEachSkinCollection> each;
};

} // namespace

TEST_F(CollectionItemTest, ItemsAreNamedAfterTheCollectionAndTheirIndex)
{
    rows->SetCount(3);
    rows->SetItemFactory(NewFactory("<PARAM id=\"$item_id$.gain\" persistent=\"true\"/>"));
    EXPECT_EQ(3, rows->GetItemFactory()->GetCount());
    EXPECT_TRUE(Has("rows[0].gain"));
    EXPECT_TRUE(Has("rows[1].gain"));
    EXPECT_TRUE(Has("rows[2].gain"));
    // Indices start at 0, so with a count of 3 this is the first name past the end.
    EXPECT_FALSE(Has("rows[3].gain"));
}

TEST_F(CollectionItemTest, TheItemNameAttributeNamesTheParameter)
{
    rows->SetItemId("voice");
    // Eleven items reach index 10, the first with two digits; the checks below want it written
    // plainly, without a leading zero.
    rows->SetCount(11);
    rows->SetItemFactory(NewFactory("<PARAM id=\"$voice$.gain\" persistent=\"true\"/>"));
    EXPECT_TRUE(Has("rows[10].gain"));
    EXPECT_FALSE(Has("rows[010].gain"));
}

TEST_F(CollectionItemTest, ShrinkingRemovesTheLastItemsAndKeepsTheFirst)
{
    rows->SetCount(3);
    rows->SetItemFactory(NewFactory("<PARAM id=\"$item_id$.gain\" persistent=\"true\"/>"));
    // Kept to compare after the shrink from 3 to 1: item 0 must be the same object, not one built
    // anew.
    ISkinCollectionItem* first = rows->GetItemFactory()->GetItem(0);
    rows->SetCount(1);
    EXPECT_EQ(1, rows->GetItemFactory()->GetCount());
    EXPECT_EQ(first, rows->GetItemFactory()->GetItem(0));
    EXPECT_TRUE(Has("rows[0].gain"));
    EXPECT_FALSE(Has("rows[1].gain"));
    EXPECT_FALSE(Has("rows[2].gain"));
    rows->SetCount(0);
    EXPECT_EQ(0, rows->GetItemFactory()->GetCount());
    EXPECT_FALSE(Has("rows[0].gain"));
}

TEST_F(CollectionItemTest, EditsInsideItemsCountAsEditsOfTheParent)
{
    rows->SetCount(2);
    rows->SetItemFactory(NewFactory("<PARAM id=\"$item_id$.gain\" persistent=\"true\"/>"));
    auto* item = dynamic_cast<CSkinUICollectionItem*>(rows->GetItemFactory()->GetItem(1));
    ASSERT_NE(nullptr, item);
    CFakeCapture capture;
    // The capture is added to the item's own skin data, so the parent can learn of it only if the
    // item passes it on.
    item->GetSkinData().AddCapture(&capture);
    CEventCount begun(parent.GetBeginCaptureEvent());
    capture.begun.Notify();
    EXPECT_EQ(1, begun.count);
    EXPECT_TRUE(parent.IsCapturing());
    capture.ended.Notify();
    EXPECT_FALSE(parent.IsCapturing());
    // Drops the item while its capture, a local of this test, lives on; a later notification must
    // no longer reach the parent.
    rows->SetCount(0);
    capture.begun.Notify();
    EXPECT_FALSE(parent.IsCapturing());
}

TEST_F(CollectionItemTest, AForEachFollowsTheSmallestCountAndNamesItsItemsAfterTheFollowed)
{
    rows->SetCount(4);
    rows->SetItemFactory(NewFactory("<PARAM id=\"$item_id$.gain\" persistent=\"true\"/>"));
    // A collection without a factory tells nobody of its count.
    CSkinCollection pairs("pairs");
    pairs.SetCount(2);
    pairs.SetItemFactory(NewFactory("<PARAM id=\"$item_id$.p\" persistent=\"true\"/>"));
    each = std::make_unique<CForEachSkinCollection>("each");
    each->AddFollowedCollection("rows", rows.get());
    each->AddFollowedCollection("pairs", &pairs);
    // The second parameter takes its name from the followed item, so the for-each's item 1 creates
    // "rows[1].twin" beside the "rows[1].gain" that rows made.
    each->SetItemFactory(NewFactory(
        "<PARAM id=\"$item_id$.x\" persistent=\"true\"/><PARAM id=\"$rows_item_id$.twin\" persistent=\"true\"/>"));
    EXPECT_EQ(2, each->GetCount());
    EXPECT_TRUE(Has("each[1].x"));
    EXPECT_TRUE(Has("rows[1].twin"));
    // The smallest count moves from min(4, 2) = 2 to min(4, 5) = 4, so rows is now the limit.
    pairs.SetCount(5);
    EXPECT_EQ(4, each->GetCount());
    EXPECT_TRUE(Has("each[3].x"));
    EXPECT_TRUE(Has("rows[3].twin"));
    rows->SetCount(0);
    EXPECT_EQ(0, each->GetCount());
    EXPECT_FALSE(Has("each[0].x"));
    // The twin belongs to the for-each's item despite its "rows" name, and goes with that item.
    EXPECT_FALSE(Has("rows[0].twin"));
    EXPECT_FALSE(Has("rows[0].gain"));
    // The local pairs dies at the end of this body, but the for-each lives until the fixture's
    // destructor, so it must let go of pairs first.
    each->Disconnect();
}

// Items built outside a skin's report (here, no skin loads) tell their content's errors on stderr, once
// for the items that fail alike and in no box of their own (a box per item stalls a growing collection).
TEST_F(CollectionItemTest, AnItemWithAnErrorIsReportedAndKept)
{
    // The desktop is shared by the process, so alerts are compared with a starting count, not with
    // zero.
    const size_t before = Platform::Desktop::Desktop::Get().GetAlerts().size();
    rows->SetCount(2);
    testing::internal::CaptureStderr();
    // Both items fail on the PARAM without an id, yet one line is expected; the valid PARAM before
    // it must survive.
    rows->SetItemFactory(NewFactory("<PARAM id=\"$item_id$.gain\" persistent=\"true\"/><PARAM/>"));
    EXPECT_EQ("Cannot create parameter, id field is empty.\n", testing::internal::GetCapturedStderr());
    EXPECT_EQ(before, Platform::Desktop::Desktop::Get().GetAlerts().size());
    EXPECT_EQ(2, rows->GetItemFactory()->GetCount());
    EXPECT_TRUE(Has("rows[1].gain"));
}

TEST_F(CollectionItemTest, ItemsFollowEachOtherInTheContainerThatIsHiddenWhileTheyChange)
{
    auto group = std::make_unique<Layout::CGroupLayoutCell>(0, 0, 0, 0, 0, Layout::eVertical);
    CSkinUIElementsHandler::CHandlerState state;
    state.baseGroup = group.get();
    rows->SetCount(3);
    rows->SetItemFactory(NewFactory("<ROW id=\"$item_id$\"/>", state));
    EXPECT_TRUE(group->IsVisible());
    rows->SetCount(1);
    EXPECT_TRUE(group->IsVisible());
    rows->SetCount(2);
    // The group is a local, so the collection is destroyed here, with two items still in it,
    // before the group goes.
    rows.reset();
    EXPECT_TRUE(group->IsVisible());
}

TEST_F(CollectionItemTest, ADestroyedItemLeavesNoPendingCommandInTheSharedList)
{
    // Records the keys removed from it.
    class CSpyOpenList : public ISkinWidgetOpenList
    {
    public:
        // Takes ownership of the command and deletes it at once, so nothing added here ever runs.
        void Add(const void*, Core::ICommand* command) override { delete command; }
        void Remove(const void* key) override { removed.push_back(key); }
        std::vector<const void*> removed;
    };
    CSpyOpenList list;
    rows->SetCount(2);
    auto* factory = NewFactory("<TEXT text=\"$item_id$\"/>");
    // Set before the collection gets the factory, so that items built by the handover already use
    // the list.
    factory->SetElementsHandler(&list);
    rows->SetItemFactory(factory);
    rows->SetCount(1);
    // Going from 2 items to 1 removes one key, that of the dropped item.
    EXPECT_EQ(1u, list.removed.size());
    // Detaches the list, a local that dies before the collection does; the last item's removal
    // then leaves the record at one key.
    factory->SetElementsHandler(nullptr);
    rows->SetCount(0);
    EXPECT_EQ(1u, list.removed.size());
}
