/*
 * Exercises popup menus through their native counterparts. A test builds a CPopupMenu from logged
 * actions, queues the user's choice with PushMenuAnswer, and calls Popup, which runs the chosen
 * action and returns an index or -1. The shared log then shows which actions ran or were deleted,
 * while item state and enabling are read back from the native menu. The choice has to be queued
 * before Popup is called.
 */
#include "framework/datamodel/CAction.h"
#include "framework/gui/osx/CMenu.h"
#include "framework/gui/osx/COSXAutoreleasePool.h"
#include "framework/gui/osx/CMenuItemTarget.h"
#include "framework/gui/osx/CPopupMenu.h"
#include "framework/gui/osx/OSXGUIUtilities.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Morvik;
using namespace Morvik::GUI;
using Morvik::DataModel::Objects::CAction;
using namespace Platform::ObjC;
using Platform::Kit::PushMenuAnswer;
using Platform::Kit::Selector;

namespace {

// A named action that logs its runs and its deletion.
class CLoggedAction : public CAction
{
public:
    CLoggedAction(const char* name, std::vector<std::string>& log) : CAction(nullptr, false), m_name(name), m_log(log)
    {
        GetInfo().SetName(name);
    }
    ~CLoggedAction() override { m_log.push_back("deleted " + m_name); }
    void Execute() override { m_log.push_back("ran " + m_name); }

private:
    std::string m_name;
    // Refers to the fixture's log, which outlives the menus local to a test body, so a deletion
    // during menu teardown can still be recorded.
    std::vector<std::string>& m_log;
};

// Asks the native item, not the framework menu, so it shows what reached the screen side: 1 for
// checked, 0 for unchecked.
int ItemState(IMenu& menu, int index)
{
    return objc_msgSend<int>(
        objc_msgSend<id>(menu.GetNativeMenu(), Selector("itemAtIndex:"), index), Selector("state"));
}

BOOL ItemEnabled(IMenu& menu, int index)
{
    return objc_msgSend<BOOL>(
        objc_msgSend<id>(menu.GetNativeMenu(), Selector("itemAtIndex:"), index), Selector("isEnabled"));
}

class MenuTest : public ::testing::Test
{
protected:
    // Declared first and therefore destroyed last, after the log and after everything local to the
    // test body.
    COSXAutoreleasePool m_pool;
    std::vector<std::string> m_log;
};

TEST_F(MenuTest, ChoosingAnActionItemRunsItAndReturnsItsIndex)
{
    CPopupMenu menu;
    menu.AddItem(new CLoggedAction("Load", m_log), true);
    menu.AddItem(new CLoggedAction("Save", m_log), true);
    menu.AddSeparator();
    EXPECT_EQ(objc_msgSend<int>(menu.GetNativeMenu(), Selector("numberOfItems")), 3);
    // Answers are zero-based item indexes, so 1 picks "Save".
    PushMenuAnswer({1});
    EXPECT_EQ(menu.Popup(nullptr, Core::C2DPoint(10, 10)), 1);
    EXPECT_EQ(m_log, std::vector<std::string>{"ran Save"});
    // Index 2 is the separator, which cannot be chosen and gives -1. An empty answer, and a popup
    // with no answer queued, give -1 as well.
    PushMenuAnswer({2});
    EXPECT_EQ(menu.Popup(nullptr, Core::C2DPoint(10, 10)), -1);
    PushMenuAnswer({});
    EXPECT_EQ(menu.Popup(nullptr, Core::C2DPoint(10, 10)), -1);
    EXPECT_EQ(menu.Popup(nullptr, Core::C2DPoint(10, 10)), -1);
}

// An item past the menu's own items, added to its native menu with the menu's target (as a caller holding the
// native menu may), runs none of the menu's actions when chosen and is answered by its index.
TEST_F(MenuTest, AChoicePastTheItemsRunsNoAction)
{
    CPopupMenu menu;
    menu.AddItem(new CLoggedAction("Load", m_log), true);
    menu.AddItem(new CLoggedAction("Save", m_log), true);
    const id native = menu.GetNativeMenu();
    // Borrowing the target of an existing item makes the extra item send its action to the same
    // object as the menu's own items.
    const id target = objc_msgSend<id>(objc_msgSend<id>(native, Selector("itemAtIndex:"), 0), Selector("target"));
    const id title = CreateNSStringFromUTF8("Extra");
    const id empty = CreateNSStringFromUTF8("");
    const id extra = objc_msgSend<id>(
        native, Selector("addItemWithTitle:action:keyEquivalent:"), title, GetMenuItemSelector(), empty);
    objc_msgSend(title, Selector("release"));
    objc_msgSend(empty, Selector("release"));
    objc_msgSend(extra, Selector("setTarget:"), target);
    // Index 2 is the extra item. The menu has actions for 0 and 1 only, so Popup reports 2 and the
    // log stays empty. Index 3 is past the native items too, hence -1.
    PushMenuAnswer({2});
    EXPECT_EQ(menu.Popup(nullptr, Core::C2DPoint(10, 10)), 2);
    EXPECT_TRUE(m_log.empty());
    PushMenuAnswer({3});
    EXPECT_EQ(menu.Popup(nullptr, Core::C2DPoint(10, 10)), -1);
    PushMenuAnswer({1});
    EXPECT_EQ(menu.Popup(nullptr, Core::C2DPoint(10, 10)), 1);
    EXPECT_EQ(m_log, std::vector<std::string>{"ran Save"});
}

TEST_F(MenuTest, TextItemsReturnTheirIndexAndRunNothing)
{
    CPopupMenu menu;
    for (const char* text : {"0 %", "50 %", "100 %"})
        menu.AddTextItem(text);
    menu.SetItemChecked(1, true);
    PushMenuAnswer({2});
    EXPECT_EQ(menu.Popup(nullptr, Core::C2DPoint()), 2);
    EXPECT_EQ(ItemState(menu, 1), 1);
    EXPECT_EQ(ItemState(menu, 2), 0);
    EXPECT_TRUE(m_log.empty());
}

TEST_F(MenuTest, SubMenuItemsRunTheirActionAndLeaveThePopupUnanswered)
{
    CPopupMenu menu;
    menu.AddItem(new CLoggedAction("Top", m_log), true);
    CMenu* presets = new CMenu("Factory Presets");
    presets->AddItem(new CLoggedAction("Warm", m_log), true);
    presets->AddItem(new CLoggedAction("Wide", m_log), true);
    menu.AddSubMenu(presets, true);
    EXPECT_STREQ(presets->GetTitle(), "Factory Presets");
    // The answer is a path through the menus: item 1 of the popup is the submenu, and item 1
    // inside it is "Wide". Popup returns -1 because the chosen item is not one of its own,
    // although the action has run.
    PushMenuAnswer({1, 1});
    EXPECT_EQ(menu.Popup(nullptr, Core::C2DPoint()), -1);
    EXPECT_EQ(m_log, std::vector<std::string>{"ran Wide"});
}

TEST_F(MenuTest, ItemsFollowTheirActionsEnabledState)
{
    CLoggedAction action("Undo", m_log);
    action.Enable(false);
    std::unique_ptr<CPopupMenu> menu(new CPopupMenu);
    // With false the menu only borrows the action, which lives on the stack. The empty log after
    // the menu is gone shows that it was not deleted.
    menu->AddItem(&action, false);
    EXPECT_EQ(ItemEnabled(*menu, 0), NO);
    action.Enable(true);
    EXPECT_EQ(ItemEnabled(*menu, 0), YES);
    menu.reset();
    EXPECT_TRUE(m_log.empty());
    // Changing the action after the menu's destruction checks that the action no longer tries to
    // update an item of that menu.
    action.Enable(false);
}

TEST_F(MenuTest, OwnedActionsGoWithTheMenu)
{
    {
        CPopupMenu menu;
        menu.AddItem(new CLoggedAction("Owned", m_log), true);
    }
    EXPECT_EQ(m_log, std::vector<std::string>{"deleted Owned"});
}

} // namespace
