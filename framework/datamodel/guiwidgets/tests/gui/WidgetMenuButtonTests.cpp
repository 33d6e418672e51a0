/*
 * Checks the drop-down buttons that offer a parameter's positions as menu items, in a drawn and an
 * invisible form. The menu action builds its texts from the parameter's value formatting, marks
 * the current position as checked, and turns a chosen item back into a value. The tests call that
 * action directly instead of opening a menu, and use gestures only for the resets and for press,
 * release and Return.
 */
#include "../WidgetsTestSupport.h"
#include "WidgetGestures.h"

#include "framework/datamodel/CEnumToText.h"
#include "framework/datamodel/guiwidgets/CGUIImageParamDropDownList.h"
#include "framework/datamodel/guiwidgets/CGUIInvisibleParamDropDownList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Morvik::DataModel::Objects::CEnumToText;
using namespace Morvik::DataModel::GUIWidgets;
using namespace WidgetsTest;

TEST(ParamMenuButton, ItemsAreTheValueTextsOfThePositions)
{
    CTestParam shape(1, 0.0f, 1.0f, 0.0f, 1.0f);
    CEnumToText names("Sine;Triangle", 0);
    shape.GetParamInfo().SetValueToText(&names, false);
    CGUIImageParamDropDownList menu(shape);
    // The texts keep the space that follows the value, here with no unit after it.
    EXPECT_EQ((std::vector<std::string>{"Sine ", "Triangle "}), menu.GetMenuAction().GetItemTexts());
    EXPECT_EQ(1, menu.GetMenuAction().GetCheckedItem());
    // The second argument is the number of items the menu was built with; item 0 of 2 is the
    // minimum.
    menu.GetMenuAction().SelectItem(0, 2);
    EXPECT_FLOAT_EQ(0.0f, shape.GetValue());

    // Whole steps from 0 to 10 give 11 positions, so the value 4 is item 4.
    CTestParam steps(1, 0.0f, 10.0f, 0.0f, 4.0f);
    CGUIImageParamDropDownList numbers(steps);
    const std::vector<std::string> items = numbers.GetMenuAction().GetItemTexts();
    ASSERT_EQ(11u, items.size());
    EXPECT_EQ("0.00 ", items.front());
    EXPECT_EQ("10.00 ", items.back());
    EXPECT_EQ(4, numbers.GetMenuAction().GetCheckedItem());
}

TEST(ParamMenuButton, ContinuousParametersHaveNoMenuAndOneItemSetsTheMinimum)
{
    CTestParam level(2, 0.0f, 1.0f, 0.0f, 0.5f);
    CGUIImageParamDropDownList menu(level);
    EXPECT_TRUE(menu.GetMenuAction().GetItemTexts().empty());
    // A single position has no step to scale by, so its item must give the minimum and not a
    // division by zero.
    menu.GetControl().SetPositionsCount(1);
    EXPECT_EQ(1u, menu.GetMenuAction().GetItemTexts().size());
    menu.GetMenuAction().SelectItem(0, 1);
    EXPECT_FLOAT_EQ(0.0f, level.GetValue());
}

// A menu holds at most its cap of items: a parameter of one position more opens none.
TEST(ParamMenuButton, AParameterOfMorePositionsThanTheCapHasNoItems)
{
    const int cap = CDropDownListButtonAction::kMaxItems;
    for (const int positions : {cap - 1, cap, cap + 1}) {
        SCOPED_TRACE(positions);
        CTestParam steps(1, 0.0f, float(positions - 1), 0.0f, 0.0f);
        CGUIImageParamDropDownList menu(steps);
        // Confirms the count first, so that an empty list below can only come from the cap.
        ASSERT_EQ(positions, menu.GetMenuAction().GetControl().GetPositionsCount());
        EXPECT_EQ(positions <= cap ? size_t(positions) : 0u, menu.GetMenuAction().GetItemTexts().size());
    }
}

// A choice off the menu it was built as (five items) sets nothing.
TEST(ParamMenuButton, AChoiceOffTheListSetsNothing)
{
    // The value starts at 2, which neither valid end item gives, so a rejected choice is told from
    // an applied one. The extremes of int are included, the lowest written as a subtraction
    // because its positive literal does not fit an int.
    const struct
    {
        int item;
        float value;
    } cases[] = {{-1, 2.0f}, {5, 2.0f}, {2147483647, 2.0f}, {-2147483647 - 1, 2.0f}, {0, 0.0f}, {4, 4.0f}};
    for (const auto& c : cases) {
        CTestParam param(1, 0.0f, 4.0f, 0.0f, 2.0f);
        CGUIImageParamDropDownList menu(param);
        menu.GetMenuAction().SelectItem(c.item, 5);
        EXPECT_FLOAT_EQ(c.value, param.GetValue()) << c.item;
    }
}

TEST(ParamMenuButton, RightClickAndDResetToTheDefault)
{
    CTestParam param(1, 0.0f, 4.0f, 2.0f, 4.0f);
    CGUIImageParamDropDownList menu(param);
    CGestures input(menu);
    menu.GetMouseTarget().OnRightClick(GuiTest::CTestMouseEvent());
    EXPECT_FLOAT_EQ(2.0f, param.GetValue());
    EXPECT_EQ(1, param.begins.count);
    param.SetValue(4.0f);
    EXPECT_TRUE(input.Char('D'));
    EXPECT_FLOAT_EQ(2.0f, param.GetValue());
    // Still 1: the key resets the value without beginning an edit, unlike the right click.
    EXPECT_EQ(1, param.begins.count);
    input.Enter(1, 1);
    input.Press(1, 1);
    input.Release(1, 1);
    EXPECT_TRUE(param.Balanced());
    EXPECT_TRUE(input.Key(Keys::kReturn));
    EXPECT_TRUE(param.Balanced());
}

TEST(InvisibleParamMenuButton, ResetsAndDrawsNothing)
{
    CTestParam param(1, 0.0f, 4.0f, 2.0f, 4.0f);
    CGUIInvisibleParamDropDownList menu(param);
    menu.SetSize(Morvik::Core::C2DSize(30, 10));
    EXPECT_TRUE(menu.GetGraphics().IsTransparent());
    CGestures input(menu);
    EXPECT_TRUE(input.Char('d'));
    EXPECT_FLOAT_EQ(2.0f, param.GetValue());
    // Being transparent takes nothing from the menu: 0 to 4 still gives five items.
    EXPECT_EQ(5u, menu.GetMenuAction().GetItemTexts().size());
}
