/*
 * Tests the menu calls with a definition procedure that logs the messages it handles, so both the
 * returned choice and the order of the conversation can be compared. The fixture makes menu 200
 * afresh for each test and clears the log and the recorded port, which are static and would
 * otherwise carry over. A separate test covers the system font settings, which need no menu.
 */
#include "platform/menus/Menus.h"
#include "platform/quickdraw/QuickDraw.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A menu of three 20-pixel rows, 100 pixels wide, that records the messages it gets.
struct SRecordingMenu
{
    // Static because the procedure is a plain function pointer and has no object to keep its log
    // in.
    static std::vector<std::string>& Log()
    {
        static std::vector<std::string> log;
        return log;
    }
    static CGrafPtr& DrawPort()
    {
        static CGrafPtr port = nullptr;
        return port;
    }
    static void Proc(int16_t message, MenuRef menu, Rect* menuRect, Point hitPt, int16_t* whichItem)
    {
        switch (message) {
        case kMenuSizeMsg:
            SetMenuWidth(menu, 100);
            SetMenuHeight(menu, 60);
            Log().push_back("size");
            break;
        case kMenuPopUpMsg:
            // The item to show at the point goes under it.
            *menuRect = Rect{int16_t(hitPt.v - 20 * (*whichItem - 1)), hitPt.h, 0, int16_t(hitPt.h + 100)};
            menuRect->bottom = int16_t(menuRect->top + 60);
            Log().push_back("popup " + std::to_string(*whichItem));
            break;
        case kMenuDrawMsg:
            // Kept only to be compared with null later; the port itself is disposed before
            // PopUpMenuSelect returns.
            DrawPort() = MenuCurrentPort();
            PaintRect(menuRect);
            Log().push_back("draw");
            break;
        // With the top at 80, v = 125 gives 1 + 45 / 20 = 3. This message is not logged, so the
        // expected logs list only changes of item.
        case kMenuFindItemMsg:
            *whichItem = PtInRect(hitPt, menuRect) ? int16_t(1 + (hitPt.v - menuRect->top) / 20) : int16_t(0);
            break;
        case kMenuHiliteItemMsg:
            Log().push_back("hilite " + std::to_string(whichItem[0]) + ">" + std::to_string(whichItem[1]));
            break;
        default: break;
        }
    }
};

class CustomMenu : public ::testing::Test
{
protected:
    void SetUp() override
    {
        SRecordingMenu::Log().clear();
        SRecordingMenu::DrawPort() = nullptr;
        ASSERT_EQ(0, CreateCustomMenu(&SRecordingMenu::Proc, 200, &m_menu));
    }
    void TearDown() override
    {
        // An unused script is global and would steer the next test's pop-up.
        MenuSetTrackScript({});
        DisposeMenu(m_menu);
    }
    MenuRef m_menu = nullptr;
};

TEST_F(CustomMenu, TheItemUnderTheLastPointOfThePathIsTheChoice)
{
    // Popped up at (100, 50) with item 2 under the point: rows at 80, 100, 120.
    MenuSetTrackScript({{85, 60}, {105, 60}, {125, 60}, {110, 70}});
    EXPECT_EQ((200 << 16) | 2, PopUpMenuSelect(m_menu, 100, 50, 2));
    EXPECT_EQ((std::vector<std::string>{"popup 2", "draw", "hilite 0>1", "hilite 1>2", "hilite 2>3", "hilite 3>2"}),
        SRecordingMenu::Log());
    // The menu drew into a port of its own that is gone afterwards.
    EXPECT_NE(nullptr, SRecordingMenu::DrawPort());
    EXPECT_EQ(nullptr, MenuCurrentPort());
}

TEST_F(CustomMenu, NoChoiceWithoutAPathOrWhenThePointerLeavesTheMenu)
{
    GrafPtr before = nullptr;
    GetPort(&before);
    EXPECT_EQ(0, PopUpMenuSelect(m_menu, 100, 50, 1));
    // The script is used once.
    MenuSetTrackScript({{110, 60}, {500, 500}});
    // Item 1 sits at v = 100 to 120, so the first point finds it; the second lies outside the
    // frame and turns the choice back to 0.
    EXPECT_EQ(0, PopUpMenuSelect(m_menu, 100, 50, 1));
    EXPECT_EQ(0, PopUpMenuSelect(m_menu, 100, 50, 1));
    GrafPtr after = nullptr;
    GetPort(&after);
    EXPECT_EQ(before, after);
    EXPECT_EQ(0, PopUpMenuSelect(nullptr, 0, 0, 1));
}

TEST_F(CustomMenu, SizeInsertionAndItemReferences)
{
    CalcMenuSize(m_menu);
    EXPECT_EQ(100, GetMenuWidth(m_menu));
    EXPECT_EQ(60, GetMenuHeight(m_menu));
    EXPECT_EQ(0, GetMenuWidth(nullptr));

    EXPECT_FALSE(IsMenuInserted(200));
    InsertMenu(m_menu, -1);
    // The second insertion of the same menu must not add a second entry.
    InsertMenu(m_menu, -1);
    EXPECT_TRUE(IsMenuInserted(200));
    DeleteMenu(200);
    EXPECT_FALSE(IsMenuInserted(200));
    // Listed again so that the disposal below has an entry to remove.
    InsertMenu(m_menu, -1);

    uintptr_t refCon = 7;
    EXPECT_EQ(0, GetMenuItemRefCon(m_menu, 3, &refCon));
    EXPECT_EQ(0u, refCon); // an item never set answers 0
    EXPECT_EQ(0, SetMenuItemRefCon(m_menu, 3, 42));
    EXPECT_EQ(0, GetMenuItemRefCon(m_menu, 3, &refCon));
    EXPECT_EQ(42u, refCon);
    EXPECT_EQ(-50, SetMenuItemRefCon(nullptr, 3, 42));
    EXPECT_EQ(-50, GetMenuItemRefCon(m_menu, 3, nullptr));
    EXPECT_EQ(-50, CreateCustomMenu(&SRecordingMenu::Proc, 201, nullptr));

    // Disposing an inserted menu takes it out of the menu list.
    DisposeMenu(m_menu);
    // TearDown disposes m_menu as well; null makes that call do nothing instead of deleting twice.
    m_menu = nullptr;
    EXPECT_FALSE(IsMenuInserted(200));
}

TEST(MenuFonts, TheSystemFontSettingsAreKept)
{
    // The settings are global to the process, so the old values are put back for other tests.
    const int16_t family = LMGetSysFontFam(), size = LMGetSysFontSize();
    LMSetSysFontFam(3);
    LMSetSysFontSize(9);
    EXPECT_EQ(3, LMGetSysFontFam());
    EXPECT_EQ(9, LMGetSysFontSize());
    LMSetSysFontFam(family);
    LMSetSysFontSize(size);
}

} // namespace
