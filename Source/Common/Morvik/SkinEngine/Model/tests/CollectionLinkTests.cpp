#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "Source/Common/Morvik/SkinEngine/Model/ModelObjectFinders.h"
#include "Source/Common/Morvik/SkinEngine/Model/tests/FactoryTestSupport.h"

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;

namespace {

// Three items, each with a parameter "gain", next to a parameter "copy" of the
// main model that the element under test ties to an item.
std::unique_ptr<SLoadedModel> LoadVoices(const std::string& element)
{
    return std::make_unique<SLoadedModel>("<COLLECTION id=\"v\" count=\"3\">"
                                          "<PARAM id=\"$item_id$.gain\" max=\"10\"/></COLLECTION>"
                                          "<PARAM id=\"copy\" max=\"10\" exposed=\"true\"/>"
        + element);
}

ParamObject* Param(SLoadedModel& loaded, const char* id)
{
    return FindParam(loaded.model.GetObjects(), id, false);
}

void Resize(SLoadedModel& loaded, int count)
{
    FindCollection(loaded.model.GetObjects(), "v", true)->SetCount(count);
}

// Elements of the main model that hold an item's object, and whether a change of
// v[<i>].gain reaches "copy" while that item lives.
const struct
{
    const char* name;
    const char* element;
} kHolders[] = {
    {"link from item", "<PARAM_LINK from=\"v[2].gain\" to=\"copy\"/>"},
    {"link to item", "<PARAM_LINK from=\"copy\" to=\"v[2].gain\"/>"},
    {"animated link", "<PARAM_ANIMATED_LINK from=\"v[2].gain\" to=\"copy\"/>"},
    {"connection", "<PARAM_CONNECTION id1=\"v[2].gain\" id2=\"copy\"/>"},
    {"multi-link", "<PARAM_MULTI_LINK from=\"v[0].gain;v[2].gain\" to=\"copy\" mux_function=\"+\"/>"},
    {"multi-link target", "<PARAM_MULTI_LINK from=\"copy\" to=\"v[2].gain;v[1].gain\"/>"},
    {"curve value",
        "<CURVE id=\"c\"/><CURVE_VALUE_PARAM id=\"cv\" curve_id=\"c\" x_param_id=\"v[2].gain\" "
        "exposed=\"true\"/>"},
    {"animator", "<PARAM_ANIMATOR id=\"anim\" param_id=\"v[2].gain\" exposed=\"true\"/>"},
    {"recorder", "<CURVE_FROM_PARAM_OVER_TIME id=\"rec\" param_id=\"v[2].gain\" exposed=\"true\"/>"},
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
        loaded.reset();
    }
}

TEST(CollectionLinkTest, ShrinkingThenGrowingLeavesTheNewItemUnlinked)
{
    for (const auto& holder : kHolders) {
        auto loaded = LoadVoices(holder.element);
        ASSERT_TRUE(loaded->loaded) << holder.name;
        Resize(*loaded, 1);
        Resize(*loaded, 3);
        ParamObject* gain = Param(*loaded, "v[2].gain");
        ASSERT_NE(nullptr, gain) << holder.name;
        const float copy = Param(*loaded, "copy")->GetValue();
        gain->SetValue(7.0f);
        Param(*loaded, "copy")->SetValue(copy);
        EXPECT_EQ(copy, Param(*loaded, "copy")->GetValue()) << holder.name;
        EXPECT_EQ(7.0f, gain->GetValue()) << holder.name;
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
    EXPECT_EQ(zero->GetValue(), value->GetValue());
}

TEST(CollectionLinkTest, AFormulaFallsBackToThePlaceholderWhenItsItemGoes)
{
    SLoadedModel loaded("<COLLECTION id=\"w\" count=\"1\"><PARAM id=\"solo\" max=\"10\"/></COLLECTION>"
                        "<FORMULA_PARAM id=\"f\" formula=\"solo*2+1\" exposed=\"true\"/>");
    ASSERT_TRUE(loaded.loaded);
    Param(loaded, "solo")->SetValue(3.0f);
    auto* formula = LookupModelObject<ConstParamObject>(loaded.model.GetObjects(), "f", false);
    ASSERT_NE(nullptr, formula);
    EXPECT_EQ(7.0f, formula->GetValue());
    FindCollection(loaded.model.GetObjects(), "w", true)->SetCount(0);
    EXPECT_EQ(1.0f, formula->GetValue());
}

} // namespace
