/*
 * Checks how a FOREACH keeps step with a collection that lives inside an item of another
 * collection when that item is removed and made again. Each model is built as XML text and loaded
 * into an SLoadedModel, then driven by changing the count of "b", which takes away or brings back
 * "b[1].inner". The follower's count and items are read back through the model's objects, and some
 * tests destroy the model at a chosen moment to exercise teardown.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "testsupport/skinmodel/ModelFactoryTestSupport.h"

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;

namespace {

// Two banks, each with a collection "b[<i>].inner" of two slots.
const std::string kBanks = "<COLLECTION id=\"b\" count=\"2\"><COLLECTION id=\"$item_id$.inner\" count=\"2\" "
                           "item_name=\"slot\"><PARAM id=\"$slot$.p\" exposed=\"true\"/></COLLECTION></COLLECTION>";

// A FOREACH inside an item of "a" following the given collections.
std::string EachInA(const char* followed)
{
    // The followed text goes straight into collection_id, so it can be one id or several parted by
    // semicolons, as in the second row of kFollowers.
    return kBanks + "<COLLECTION id=\"a\" count=\"1\"><FOREACH id=\"$item_id$.each\" item_name=\"e\" collection_id=\""
        + followed + "\"><PARAM id=\"$e$.q\" exposed=\"true\"/></FOREACH></COLLECTION>";
}

void ResizeBanks(SLoadedModel& loaded, int count)
{
    FindCollection(loaded.model.GetObjects(), "b", true)->SetCount(count);
}

int CountOf(SLoadedModel& loaded, const char* id)
{
    // -1 marks a missing collection, which keeps it apart from an empty one that counts 0.
    DataModel::IConstCollection* collection = FindConstCollection(loaded.model.GetObjects(), id, false);
    return collection ? collection->GetCount() : -1;
}

// FOREACHes that follow a collection living in the second bank.
const struct
{
    const char* name;
    // Held as a string because EachInA returns a temporary; a bare pointer into it would dangle.
    std::string model;
    const char* follower;
} kFollowers[] = {
    {"in another collection's item", EachInA("b[1].inner"), "a[0].each"},
    {"of two collections", EachInA("b[0].inner;b[1].inner"), "a[0].each"},
    {"in the bank itself",
        "<COLLECTION id=\"b\" count=\"2\"><COLLECTION id=\"$item_id$.inner\" count=\"2\" item_name=\"slot\"/>"
        "<FOREACH id=\"$item_id$.each\" item_name=\"e\" collection_id=\"$item_id$.inner\">"
        "<PARAM id=\"$e$.q\" exposed=\"true\"/></FOREACH></COLLECTION>",
        "b[1].each"},
};

TEST(NestedCollectionTest, FollowerOfAnItemsCollectionLetsGoWhenTheItemGoes)
{
    for (const auto& follower : kFollowers) {
        auto loaded = std::make_unique<SLoadedModel>(follower.model);
        ASSERT_TRUE(loaded->loaded) << follower.name;
        ResizeBanks(*loaded, 1);
        EXPECT_EQ(nullptr, loaded->model.GetObjects().Find("b[1].inner")) << follower.name;
        // Destroying the model with b[1].inner already gone exercises the follower's letting go;
        // this step has no expectation beyond running through.
        loaded.reset();
    }
}

TEST(NestedCollectionTest, FollowerFollowsAgainWhenTheItemComesBack)
{
    for (const auto& follower : kFollowers) {
        auto loaded = std::make_unique<SLoadedModel>(follower.model);
        ASSERT_TRUE(loaded->loaded) << follower.name;
        ResizeBanks(*loaded, 1);
        ResizeBanks(*loaded, 2);
        EXPECT_EQ(2, CountOf(*loaded, "b[1].inner")) << follower.name;
        FindCollection(loaded->model.GetObjects(), "b[1].inner", true)->SetCount(1);
        // In the two-collection row b[0].inner still has 2 slots here, so a count of 1 shows that
        // the follower does not add the two up.
        EXPECT_EQ(1, CountOf(*loaded, follower.follower)) << follower.name;
        ResizeBanks(*loaded, 0);
        loaded.reset();
    }
}

TEST(NestedCollectionTest, FollowerInAnotherItemEmptiesWhenTheFollowedItemGoesAndFollowsItsReturn)
{
    SLoadedModel loaded(EachInA("b[1].inner"));
    ASSERT_TRUE(loaded.loaded);
    ASSERT_EQ(2, CountOf(loaded, "a[0].each"));
    ASSERT_NE(nullptr, loaded.model.GetObjects().Find("a[0].each[1].q"));
    ResizeBanks(loaded, 1);
    EXPECT_EQ(0, CountOf(loaded, "a[0].each"));
    EXPECT_EQ(nullptr, loaded.model.GetObjects().Find("a[0].each[1].q"));
    // The bank that comes back brings a new collection of that name, which it follows.
    ResizeBanks(loaded, 2);
    EXPECT_EQ(2, CountOf(loaded, "a[0].each"));
    // Three is above the declared count of 2, so the follower has to make an item, a[0].each[2],
    // that it did not have before.
    FindCollection(loaded.model.GetObjects(), "b[1].inner", true)->SetCount(3);
    EXPECT_EQ(3, CountOf(loaded, "a[0].each"));
    EXPECT_NE(nullptr, loaded.model.GetObjects().Find("a[0].each[2].q"));
}

TEST(NestedCollectionTest, FollowerStillFollowsWhileTheFollowedItemStays)
{
    SLoadedModel loaded(EachInA("b[0].inner"));
    ASSERT_TRUE(loaded.loaded);
    // Takes away b[1], which this follower does not name, so its two items have to stay.
    ResizeBanks(loaded, 1);
    EXPECT_EQ(2, CountOf(loaded, "a[0].each"));
    FindCollection(loaded.model.GetObjects(), "b[0].inner", true)->SetCount(1);
    EXPECT_EQ(1, CountOf(loaded, "a[0].each"));
    EXPECT_EQ(nullptr, loaded.model.GetObjects().Find("a[0].each[1].q"));
}

// The main model's FOREACHes attach before any collection has items, so an
// item's collection is not there to follow.
TEST(NestedCollectionTest, MainModelCannotFollowAnItemsCollection)
{
    auto loaded = std::make_unique<SLoadedModel>(kBanks + "<FOREACH id=\"main\" collection_id=\"b[1].inner\"/>");
    EXPECT_FALSE(loaded->loaded);
    bool reported = false;
    for (int i = 0; i < loaded->log.GetMessageCount(); ++i)
        reported = reported
            || std::string(loaded->log.GetMessage(i).text.GetString()).find("b[1].inner") != std::string::npos;
    EXPECT_TRUE(reported);
    // 0 and not -1: the FOREACH exists although the load failed, but it has no items.
    EXPECT_EQ(0, CountOf(*loaded, "main"));
    ResizeBanks(*loaded, 1);
    loaded.reset();
}

} // namespace
