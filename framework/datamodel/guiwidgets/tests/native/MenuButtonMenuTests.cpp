#include "../WidgetsTestSupport.h"

#include "framework/datamodel/CEnumToText.h"
#include "framework/datamodel/guiwidgets/CDropDownListButtonAction.h"
#include "framework/gui/osx/COSXAutoreleasePool.h"
#include "platform/kit/Kit.h"
#include "testsupport/desktop/CScriptedPump.h"

#include <gtest/gtest.h>

using Morvik::Core::C2DPoint;
using Morvik::DataModel::GUIWidgets::CDropDownListButtonAction;
using Morvik::DataModel::Objects::CEnumToText;
using Platform::Kit::PushMenuAnswer;
using WidgetsTest::CTestParam;

namespace {

// An enumerated "Sine;Triangle" parameter with its menu action, in an autorelease pool.
struct MenuOfShapes : ::testing::Test
{
    MenuOfShapes() { shape.GetParamInfo().SetValueToText(&names, false); }

    Morvik::GUI::COSXAutoreleasePool pool;
    CEnumToText names{"Sine;Triangle", 0};
    CTestParam shape{1, 0.0f, 1.0f, 0.0f, 0.0f};
    CDropDownListButtonAction action{shape};
};

} // namespace

TEST_F(MenuOfShapes, ChoosingAnItemSetsItsPositionInOneEdit)
{
    PushMenuAnswer({1});
    action.RunMenu(nullptr, C2DPoint(10, 10));
    EXPECT_FLOAT_EQ(1.0f, shape.GetValue());
    EXPECT_EQ(1, shape.begins.count);
    EXPECT_TRUE(shape.Balanced());
    EXPECT_EQ(1, action.GetCheckedItem());
}

TEST_F(MenuOfShapes, ClosingWithoutAChoiceKeepsTheValueStillInOneEdit)
{
    PushMenuAnswer({});
    action.RunMenu(nullptr, C2DPoint(10, 10));
    EXPECT_FLOAT_EQ(0.0f, shape.GetValue());
    EXPECT_EQ(1, shape.begins.count);
    EXPECT_TRUE(shape.Balanced());
}

// The positions may change while the menu is open (the skin reconnects the control): the item chosen, the middle
// one of a menu of three, sets the middle value while the parameter still has it (continuous, or the middle of
// eleven or three positions), and nothing once it has not.
TEST(MenuButtonMenu, AChoiceAfterThePositionsChangedIsTheItemShown)
{
    Morvik::GUI::COSXAutoreleasePool pool;
    const struct
    {
        int positions; // set while the menu is open
        float before, after;
    } cases[] = {{3, 10.0f, 5.0f}, {11, 10.0f, 5.0f}, {-1, 10.0f, 5.0f}, {2, 0.0f, 0.0f}, {1, 10.0f, 10.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.positions);
        CTestParam level(2, 0.0f, 10.0f, 0.0f, c.before);
        CDropDownListButtonAction action(level);
        action.GetControl().SetPositionsCount(3);
        CScriptedPump pump;
        Platform::Desktop::Desktop::Get().SetModalPump(&pump);
        pump.Then([&action, &c] { action.GetControl().SetPositionsCount(c.positions); });
        pump.Key("Down").Key("Down").Key("Return");
        action.RunMenu(nullptr, C2DPoint(10, 10));
        Platform::Desktop::Desktop::Get().SetModalPump(nullptr);
        EXPECT_TRUE(pump.Finished());
        EXPECT_FLOAT_EQ(c.after, level.GetValue());
        EXPECT_EQ(1, level.begins.count);
        EXPECT_TRUE(level.Balanced());
    }
}

TEST_F(MenuOfShapes, AContinuousParameterOpensNoMenu)
{
    CTestParam level(2, 0.0f, 1.0f, 0.0f, 0.5f);
    CDropDownListButtonAction continuous(level);
    const int shown = Platform::Kit::MenusShown();
    continuous.RunMenu(nullptr, C2DPoint(10, 10));
    EXPECT_EQ(shown, Platform::Kit::MenusShown());
    EXPECT_EQ(0, level.begins.count);
}
