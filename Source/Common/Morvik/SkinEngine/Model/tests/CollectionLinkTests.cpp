/*
 * Checks what happens to links, curve values, animators and formulas of a main model when the
 * collection item they refer to is removed, and in one test created again. A model is built from
 * XML with a three-item collection and a parameter outside it, then resized, which destroys or
 * recreates items while the referring element stays. A table pairs each kind of element with a
 * function that writes one end and reads the other, and two tests run through that table. The
 * remaining tests pin down the value left behind once the item has gone.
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

// Three items, each with a parameter "gain", next to a parameter "copy" of the
// main model that the element under test ties to an item.
std::unique_ptr<SLoadedModel> LoadVoices(const std::string& element)
{
    // The items' ids come out as v[0].gain to v[2].gain, the names the elements below refer to.
    // The maximum of 10 leaves room for the values the tests write.
    return std::make_unique<SLoadedModel>("<COLLECTION id=\"v\" count=\"3\">"
                                          "<PARAM id=\"$item_id$.gain\" max=\"10\"/></COLLECTION>"
                                          "<PARAM id=\"copy\" max=\"10\" exposed=\"true\"/>"
        + element);
}

// Items leave from the end: a count of 1 keeps v[0] and removes v[1] and v[2]. The lookup is not
// checked, so the model must have loaded first.
void Resize(SLoadedModel& loaded, int count)
{
    FindCollection(loaded.model.GetObjects(), "v", true)->SetCount(count);
}

// Looks the object up anew on each call, so no pointer to a destroyed item is kept between
// resizes. The id must exist, because the result is dereferenced unchecked.
float Value(SLoadedModel& loaded, const char* id)
{
    return LookupModelObject<ConstParamObject>(loaded.model.GetObjects(), id, false)->GetValue();
}

// Elements of the main model that hold an item's object, and whether they tie
// v[2].gain (the item that goes and comes back) and "copy" together.
const struct
{
    const char* name;
    const char* element;
    // Writes to the model and reads it back, so the item must be present when this is called.
    bool (*tied)(SLoadedModel& loaded);
} kHolders[] = {
    {"link from item", "<PARAM_LINK from=\"v[2].gain\" to=\"copy\"/>",
        [](SLoadedModel& loaded) {
            Param(loaded, "v[2].gain")->SetValue(7.0f);
            return Value(loaded, "copy") == 7.0f;
        }},
    {"link to item", "<PARAM_LINK from=\"copy\" to=\"v[2].gain\"/>",
        [](SLoadedModel& loaded) {
            Param(loaded, "copy")->SetValue(6.0f);
            return Value(loaded, "v[2].gain") == 6.0f;
        }},
    {"animated link", "<PARAM_ANIMATED_LINK from=\"v[2].gain\" to=\"copy\" duration_ms=\"0\"/>",
        [](SLoadedModel& loaded) {
            Param(loaded, "v[2].gain")->SetValue(7.0f);
            // The animated link moves its target on the timer, so one tick is needed before the
            // read; with a duration of 0 that tick reaches the end value.
            loaded.timer.Tick();
            return Value(loaded, "copy") == 7.0f;
        }},
    {"connection", "<PARAM_CONNECTION id1=\"v[2].gain\" id2=\"copy\"/>",
        [](SLoadedModel& loaded) {
            Param(loaded, "v[2].gain")->SetValue(7.0f);
            return Value(loaded, "copy") == 7.0f;
        }},
    {"multi-link", "<PARAM_MULTI_LINK from=\"v[0].gain;v[2].gain\" to=\"copy\" mux_function=\"+\"/>",
        [](SLoadedModel& loaded) {
            Param(loaded, "v[0].gain")->SetValue(1.0f);
            Param(loaded, "v[2].gain")->SetValue(2.0f);
            // Only v[2].gain changes between the two reads, so a different result must come from
            // that source and not from v[0].gain.
            const float both = Value(loaded, "copy");
            Param(loaded, "v[2].gain")->SetValue(6.0f);
            return Value(loaded, "copy") != both;
        }},
    {"multi-link target", "<PARAM_MULTI_LINK from=\"copy\" to=\"v[2].gain;v[1].gain\"/>",
        [](SLoadedModel& loaded) {
            Param(loaded, "copy")->SetValue(6.0f);
            // A resize to 1 removes v[1] as well, so both targets have to be tied again.
            return Value(loaded, "v[2].gain") == 6.0f && Value(loaded, "v[1].gain") == 6.0f;
        }},
    {"curve value",
        "<FORMULA_CURVE id=\"c\" formula=\"x\" x_max=\"10\" y_max=\"10\"/>"
        "<CURVE_VALUE_PARAM id=\"cv\" curve_id=\"c\" x_param_id=\"v[2].gain\" exposed=\"true\"/>",
        [](SLoadedModel& loaded) {
            // The curve is y = x over 0 to 10, so an x of 7 must read back as 7.
            Param(loaded, "v[2].gain")->SetValue(7.0f);
            return Value(loaded, "cv") == 7.0f;
        }},
    {"animator", "<PARAM_ANIMATOR id=\"anim\" param_id=\"v[2].gain\" exposed=\"true\"/>",
        [](SLoadedModel& loaded) {
            Param(loaded, "v[2].gain")->SetValue(7.0f);
            return Value(loaded, "anim") == 7.0f;
        }},
    {"recorder", "<CURVE_FROM_PARAM_OVER_TIME id=\"rec\" param_id=\"v[2].gain\" exposed=\"true\"/>",
        [](SLoadedModel& loaded) {
            auto* recorder = LookupModelObject<ConstCurveObject>(loaded.model.GetObjects(), "rec", false);
            // Nothing is written here: the recorder's Y range comes from its parameter, so a
            // maximum of 10 shows that it found gain.
            return recorder->GetInfo().GetYInfo().GetMax() == 10.0f;
        }},
};

TEST(CollectionLinkTest, ShrinkingBelowALinkedItemThenTearingDownIsClean)
{
    for (const auto& holder : kHolders) {
        auto loaded = LoadVoices(holder.element);
        ASSERT_TRUE(loaded->loaded) << holder.name;
        Resize(*loaded, 1);
        EXPECT_EQ(nullptr, loaded->model.GetObjects().Find("v[2].gain")) << holder.name;
        // The main model's own object still works after the item went.
        Param(*loaded, "copy")->SetValue(4.0f);
        EXPECT_EQ(4.0f, Param(*loaded, "copy")->GetValue()) << holder.name;
        // Destroys the model while the element still lacks its item, the moment at which a
        // leftover pointer to the freed parameter would be used.
        loaded.reset();
    }
}

TEST(CollectionLinkTest, ShrinkingThenGrowingTiesTheNewItemAgain)
{
    for (const auto& holder : kHolders) {
        auto loaded = LoadVoices(holder.element);
        ASSERT_TRUE(loaded->loaded) << holder.name;
        Resize(*loaded, 1);
        Resize(*loaded, 3);
        // Stops the test here, since the tied function dereferences this same lookup.
        ASSERT_NE(nullptr, Param(*loaded, "v[2].gain")) << holder.name;
        EXPECT_TRUE(holder.tied(*loaded)) << holder.name;
        // Gone again, nothing holds the freed item.
        Resize(*loaded, 1);
        // For the holders that read from copy, this write sets off an update towards an item that
        // no longer exists.
        Param(*loaded, "copy")->SetValue(2.0f);
        loaded.reset();
    }
}

TEST(CollectionLinkTest, ALinkFromAnItemFollowsItUntilTheItemGoes)
{
    auto loaded = LoadVoices("<PARAM_LINK from=\"v[2].gain\" to=\"copy\"/>");
    ASSERT_TRUE(loaded->loaded);
    Param(*loaded, "v[2].gain")->SetValue(5.0f);
    EXPECT_EQ(5.0f, Param(*loaded, "copy")->GetValue());
    Resize(*loaded, 2);
    // Losing the source leaves the target at its last value, 5, and does not reset it.
    EXPECT_EQ(5.0f, Param(*loaded, "copy")->GetValue());
}

TEST(CollectionLinkTest, AMultiLinkKeepsTheSourcesThatStay)
{
    auto loaded = LoadVoices("<PARAM_MULTI_LINK from=\"v[0].gain;v[2].gain\" to=\"copy\" mux_function=\"+\"/>");
    ASSERT_TRUE(loaded->loaded);
    Param(*loaded, "v[0].gain")->SetValue(1.0f);
    Param(*loaded, "v[2].gain")->SetValue(2.0f);
    const float both = Param(*loaded, "copy")->GetValue();
    Param(*loaded, "v[2].gain")->SetValue(6.0f);
    EXPECT_NE(both, Param(*loaded, "copy")->GetValue());
    Resize(*loaded, 1);
    Param(*loaded, "v[0].gain")->SetValue(4.0f);
    // Only v[0].gain is left in the sum, so the result is exactly 4; the 6 last held by v[2].gain
    // no longer counts.
    EXPECT_EQ(4.0f, Param(*loaded, "copy")->GetValue());
}

TEST(CollectionLinkTest, ACurveValueFallsBackToThePlaceholderWhenItsItemGoes)
{
    auto loaded = LoadVoices("<CURVE id=\"c\"/><PARAM id=\"zero\"/>"
                             "<CURVE_VALUE_PARAM id=\"cv\" curve_id=\"c\" x_param_id=\"v[2].gain\" exposed=\"true\"/>"
                             "<CURVE_VALUE_PARAM id=\"cz\" curve_id=\"c\" x_param_id=\"zero\" exposed=\"true\"/>");
    ASSERT_TRUE(loaded->loaded);
    Param(*loaded, "v[2].gain")->SetValue(0.5f);
    Resize(*loaded, 1);
    auto* value = LookupModelObject<ConstParamObject>(loaded->model.GetObjects(), "cv", false);
    auto* zero = LookupModelObject<ConstParamObject>(loaded->model.GetObjects(), "cz", false);
    ASSERT_NE(nullptr, value);
    ASSERT_NE(nullptr, zero);
    // The second curve value reads the same curve at an untouched parameter, which gives the
    // expected result without fixing a number here.
    EXPECT_EQ(zero->GetValue(), value->GetValue());
}

TEST(CollectionLinkTest, AFormulaFallsBackToThePlaceholderWhenItsItemGoes)
{
    // The item's id has no index in it, so the formula can use it as a plain variable name; the
    // count stays at 1 to keep that id unique.
    SLoadedModel loaded("<COLLECTION id=\"w\" count=\"1\"><PARAM id=\"solo\" max=\"10\"/></COLLECTION>"
                        "<FORMULA_PARAM id=\"f\" formula=\"solo*2+1\" exposed=\"true\"/>");
    ASSERT_TRUE(loaded.loaded);
    Param(loaded, "solo")->SetValue(3.0f);
    auto* formula = LookupModelObject<ConstParamObject>(loaded.model.GetObjects(), "f", false);
    ASSERT_NE(nullptr, formula);
    EXPECT_EQ(7.0f, formula->GetValue());
    FindCollection(loaded.model.GetObjects(), "w", true)->SetCount(0);
    // The variable now reads as 0, so 0*2+1 gives 1, where 3*2+1 gave 7 before. The formula
    // belongs to the main model, so the pointer taken earlier outlives the item.
    EXPECT_EQ(1.0f, formula->GetValue());
}

} // namespace
