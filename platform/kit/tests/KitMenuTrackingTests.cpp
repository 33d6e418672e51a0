#include "KitTestSupport.h"

#include "platform/desktop/Event.h"

#include <vector>

namespace {

using namespace KitTest;

std::vector<std::string> g_chosen;

void LogChoice(id, SEL, id item)
{
    g_chosen.push_back(TextOf(objc_msgSend<id>(item, Selector("title"))));
}

id Target()
{
    static const id target = [] {
        const Class c = objc_allocateClassPair(RootClass(), "KitTestMenuTarget", 0);
        class_addMethod(c, Selector("chosen:"), reinterpret_cast<IMP>(LogChoice), "v@:@");
        objc_registerClassPair(c);
        return objc_msgSend<id>(objc_msgSendClass<id>(c, Selector("alloc")), Selector("init"));
    }();
    return target;
}

id NewMenu()
{
    return objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSMenu"), Selector("alloc")), Selector("init"));
}

id AddItem(id menu, const char* title)
{
    const id item = objc_msgSend<id>(menu, Selector("addItemWithTitle:action:keyEquivalent:"), ConstantString(title),
        Selector("chosen:"), ConstantString(""));
    objc_msgSend(item, Selector("setTarget:"), Target());
    return item;
}

// Items, 20 pixels high after 4 of padding: "Factory Presets" (a sub-menu of "Warm" and "Wide"), a separator
// (9 high), "Set Preset Skin...", "Use Global Skin" (checked, disabled), "About".
class KitMenuTracking : public KitWindowTest
{
protected:
    void SetUp() override
    {
        KitWindowTest::SetUp();
        g_chosen.clear();
        D::Desktop::Get().SetModalPump(&m_pump);
        m_menu = NewMenu();
        const id presets = NewMenu();
        SendText(presets, "setTitle:", "Factory Presets");
        AddItem(presets, "Warm");
        AddItem(presets, "Wide");
        const id sub = objc_msgSend<id>(m_menu, Selector("addItemWithTitle:action:keyEquivalent:"),
            ConstantString("Factory Presets"), static_cast<SEL>(nullptr), ConstantString(""));
        objc_msgSend(m_menu, Selector("setSubmenu:forItem:"), presets, sub);
        objc_msgSend(presets, Selector("release"));
        objc_msgSend(
            m_menu, Selector("addItem:"), objc_msgSendClass<id>(KitClass("NSMenuItem"), Selector("separatorItem")));
        AddItem(m_menu, "Set Preset Skin...");
        const id global = AddItem(m_menu, "Use Global Skin");
        objc_msgSend(global, Selector("setState:"), 1);
        objc_msgSend(global, Selector("setEnabled:"), static_cast<BOOL>(NO));
        AddItem(m_menu, "About");
    }

    void TearDown() override
    {
        objc_msgSend(m_menu, Selector("release"));
        KitWindowTest::TearDown();
    }

    // Pops the menu up as a context menu with its first item at content point (50, 50), screen (150, 150).
    int PopUp()
    {
        const id cell = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSPopUpButtonCell"), Selector("alloc")),
            Selector("initTextCell:pullsDown:"), ConstantString(""), static_cast<BOOL>(NO));
        objc_msgSend(cell, Selector("setMenu:"), m_menu);
        objc_msgSend(cell, Selector("selectItemAtIndex:"), 0);
        objc_msgSend(cell, Selector("performClickWithFrame:inView:"), NSMakeRect(50, 240, 10, 10), m_content);
        objc_msgSend(cell, Selector("release"));
        return m_pump.m_runs;
    }

    // The screen point in the middle of the root menu's item that starts at pixel row top of the menu.
    static D::Point Item(int32_t top) { return D::Point{180, 141 + top + 10}; }

    CScriptedPump m_pump;
    id m_menu = nil;
};

TEST_F(KitMenuTracking, AClickOnAnItemChoosesItAndClosesTheMenu)
{
    std::vector<int32_t> open;
    m_pump.Move(Item(29))
        .Then([&] {
            for (D::Window* w : ShownWindows(D::kWindowKindMenu))
                open.push_back(w->GetContentRect().x);
        })
        .Click(Item(69));
    EXPECT_EQ(PopUp(), 1);
    EXPECT_EQ(open, std::vector<int32_t>{150});
    EXPECT_EQ(g_chosen, std::vector<std::string>{"About"});
    EXPECT_TRUE(ShownWindows(D::kWindowKindMenu).empty());
}

TEST_F(KitMenuTracking, DisabledItemsAndSeparatorsAreNotChosen)
{
    m_pump.Click(Item(49)).Click(Item(22)).Key("Escape");
    PopUp();
    EXPECT_TRUE(g_chosen.empty());
    EXPECT_TRUE(ShownWindows(D::kWindowKindMenu).empty());
}

TEST_F(KitMenuTracking, ThePointerOpensASubMenuWhoseItemIsChosen)
{
    size_t open = 0;
    // The sub-menu, a child window of the menu, opens at its right, its first item level with "Factory Presets".
    m_pump.Move(Item(0)).Then([&] {
        open = ShownWindows(D::kWindowKindMenu).size();
        for (D::Window* w : ShownWindows(D::kWindowKindMenu))
            if (w->GetParentWindow()) {
                EXPECT_EQ(w->GetContentRect().x,
                    w->GetParentWindow()->GetContentRect().x + w->GetParentWindow()->GetContentRect().width - 2);
                D::Desktop::Get().Click(D::Point{w->GetContentRect().x + 20, 141 + 20 + 10});
            }
    });
    PopUp();
    EXPECT_EQ(open, 2u);
    EXPECT_EQ(g_chosen, std::vector<std::string>{"Wide"});
}

TEST_F(KitMenuTracking, TheItemUnderThePointerWhereTheMenuOpensOpensItsSubMenu)
{
    size_t open = 0;
    D::Desktop::Get().MouseMove(D::Point{155, 155});
    m_pump.Then([&] { open = ShownWindows(D::kWindowKindMenu).size(); }).Key("Escape");
    PopUp();
    EXPECT_EQ(open, 2u);
}

TEST_F(KitMenuTracking, ArrowKeysMoveOverSelectableItemsAndReturnChooses)
{
    // Down from "Factory Presets" skips the separator; down again skips the disabled item to "About", up goes
    // back; right opens the sub-menu on its first item.
    m_pump.Key("Down")
        .Key("Down")
        .Key("Down")
        .Key("Up")
        .Key("Up")
        .Key("Right")
        .Key("Down")
        .Key("Left")
        .Key("Down")
        .Key("Down")
        .Key("Return");
    PopUp();
    EXPECT_EQ(g_chosen, std::vector<std::string>{"About"});
}

TEST_F(KitMenuTracking, APressOutsideDismissesAndTheReleaseOfTheOpeningClickDoesNot)
{
    const id popUp = Add("NSPopUpButton", NSMakeRect(200, 200, 120, 25));
    SendText(popUp, "addItemWithTitle:", "Channel 1");
    SendText(popUp, "addItemWithTitle:", "Channel 2");
    objc_msgSend(popUp, Selector("selectItemAtIndex:"), 1);
    // The press opens the menu with "Channel 2" over the button; its release there chooses nothing.
    int shown = 0;
    m_pump.Then([&] { shown = int(ShownWindows(D::kWindowKindMenu).size()); }).Then([] {
        D::Desktop::Get().MouseUp(0);
    });
    m_pump.Click(Screen(10, 10));
    D::Desktop::Get().MouseMove(Screen(250, 87));
    D::Desktop::Get().MouseDown(0);
    EXPECT_EQ(shown, 1);
    EXPECT_EQ(objc_msgSend<int>(popUp, Selector("indexOfSelectedItem")), 1);
    EXPECT_TRUE(ShownWindows(D::kWindowKindMenu).empty());
}

TEST_F(KitMenuTracking, PressDragAndReleaseChoosesFromAPopUpButton)
{
    const id popUp = Add("NSPopUpButton", NSMakeRect(200, 200, 120, 25));
    SendText(popUp, "addItemWithTitle:", "Channel 1");
    SendText(popUp, "addItemWithTitle:", "Channel 2");
    objc_msgSend(popUp, Selector("selectItemAtIndex:"), 1);
    // "Channel 2" lies over the button (content rows 75..100), "Channel 1" just above it.
    m_pump.Move(Screen(250, 68)).Then([] { D::Desktop::Get().MouseUp(0); });
    D::Desktop::Get().MouseMove(Screen(250, 87));
    D::Desktop::Get().MouseDown(0);
    EXPECT_EQ(objc_msgSend<int>(popUp, Selector("indexOfSelectedItem")), 0);
}

TEST_F(KitMenuTracking, AnOpenMenuLooksLikeAMenu)
{
    m_pump.Move(Item(0))
        .Move(D::Point{330, 172})
        .Then([] {
            std::vector<D::Window*> menus = ShownWindows(D::kWindowKindMenu);
            for (size_t i = 0; i < menus.size(); ++i) {
                EXPECT_TRUE(Snapshot(*menus[i], "menu-" + std::to_string(i)));
            }
        })
        .Key("Escape");
    PopUp();
    EXPECT_TRUE(g_chosen.empty());
}

TEST_F(KitMenuTracking, WithoutAPumpOrAnswerTheMenuIsDismissedAtOnce)
{
    D::Desktop::Get().SetModalPump(nullptr);
    EXPECT_EQ(PopUp(), 0);
    EXPECT_TRUE(g_chosen.empty());
    PushMenuAnswer({0, 1});
    D::Desktop::Get().SetModalPump(&m_pump);
    EXPECT_EQ(PopUp(), 0);
    EXPECT_EQ(g_chosen, std::vector<std::string>{"Wide"});
}

} // namespace
