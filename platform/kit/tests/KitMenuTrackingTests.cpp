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
        AddMethod(c, Selector("chosen:"), LogChoice);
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

    // Pops the menu up as a context menu at a screen point with the pointer there, as the editor does; by default
    // at content point (50, 50), screen (150, 150).
    int PopUp(D::Point at = D::Point{150, 150})
    {
        D::Desktop::Get().MouseMove(at);
        const id cell = objc_msgSend<id>(objc_msgSendClass<id>(KitClass("NSPopUpButtonCell"), Selector("alloc")),
            Selector("initTextCell:pullsDown:"), ConstantString(""), static_cast<BOOL>(NO));
        objc_msgSend(cell, Selector("setMenu:"), m_menu);
        objc_msgSend(cell, Selector("selectItemAtIndex:"), 0);
        const D::Point view{at.x - 100, 300 - (at.y - 100) - 10};
        objc_msgSend(cell, Selector("performClickWithFrame:inView:"), NSMakeRect(view.x, view.y, 10, 10), m_content);
        objc_msgSend(cell, Selector("release"));
        return m_pump.m_runs;
    }

    // The screen point 10 rows below the pixel row top of the root menu opened at (150, 150).
    static D::Point Item(int32_t top) { return D::Point{180, 150 + top + 10}; }

    // The top of the highlighted row of a menu window (content pixels), or -1 when none is lit: the first run of
    // ten rows whose left margin differs from the menu's own colour.
    static int32_t LitTop(D::Window& menu)
    {
        menu.DisplayAll();
        const uint32_t plain = menu.GetPixel(D::Point{3, 1});
        int32_t run = 0;
        for (int32_t y = 1; y < menu.GetContentRect().height; ++y) {
            run = menu.GetPixel(D::Point{3, y}) != plain ? run + 1 : 0;
            if (run == 10)
                return y - 9;
        }
        return -1;
    }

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
    // The sub-menu, a child window of the menu, opens beside it, its first item level with "Factory Presets".
    m_pump.Move(Item(0)).Then([&] {
        open = ShownWindows(D::kWindowKindMenu).size();
        for (D::Window* w : ShownWindows(D::kWindowKindMenu))
            if (w->GetParentWindow()) {
                const D::Rect parent = w->GetParentWindow()->GetContentRect();
                EXPECT_EQ(w->GetContentRect().x, parent.x + parent.width);
                EXPECT_EQ(w->GetContentRect().y, parent.y);
                D::Desktop::Get().Click(D::Point{w->GetContentRect().x + 20, 154 + 20 + 10});
            }
    });
    PopUp();
    EXPECT_EQ(open, 2u);
    EXPECT_EQ(g_chosen, std::vector<std::string>{"Wide"});
}

TEST_F(KitMenuTracking, TheMenuOpensWithItsCornerAtThePointerAndNothingLitTillThePointerMovesOverAnItem)
{
    std::vector<D::Rect> menus;
    int32_t litBefore = 0;
    int32_t litAfter = 0;
    m_pump
        .Then([&] {
            for (D::Window* w : ShownWindows(D::kWindowKindMenu))
                menus.push_back(w->GetContentRect());
            litBefore = LitTop(*ShownWindows(D::kWindowKindMenu).front());
        })
        .Move(D::Point{152, 152})
        .Move(Item(0))
        .Then([&] { litAfter = LitTop(*ShownWindows(D::kWindowKindMenu).front()); })
        .Key("Escape");
    PopUp();
    ASSERT_EQ(menus.size(), 1u);
    EXPECT_EQ(menus[0].x, 150);
    EXPECT_EQ(menus[0].y, 150);
    EXPECT_EQ(litBefore, -1);
    EXPECT_EQ(litAfter, 4);
    EXPECT_TRUE(g_chosen.empty());
}

TEST_F(KitMenuTracking, NearTheScreensEdgesMenusAndSubMenusOpenTheOtherWayAndStayOnIt)
{
    // Opened near each edge of the 800 x 600 screen, the pointer on a corner of the menu; the sub-menu beside its
    // parent, never over it, its first item level with "Factory Presets".
    const D::Point kPoints[] = {{150, 150}, {700, 150}, {790, 150}, {150, 560}, {790, 590}};
    for (const D::Point at : kPoints) {
        D::Rect root;
        D::Rect sub;
        m_pump
            .Then([&] {
                root = ShownWindows(D::kWindowKindMenu).front()->GetContentRect();
                D::Desktop::Get().MouseMove(D::Point{root.x + 30, root.y + 14});
            })
            .Then([&] {
                for (D::Window* w : ShownWindows(D::kWindowKindMenu))
                    if (w->GetParentWindow())
                        sub = w->GetContentRect();
            })
            .Key("Escape");
        PopUp(at);
        const D::Rect screen{0, 0, 800, 600};
        EXPECT_TRUE((at.x == root.x || at.x == root.x + root.width) && (at.y == root.y || at.y == root.y + root.height))
            << at.x << "," << at.y;
        for (const D::Rect& r : {root, sub})
            EXPECT_EQ(r.Intersect(screen).width * r.Intersect(screen).height, r.width * r.height)
                << at.x << "," << at.y;
        ASSERT_FALSE(sub.IsEmpty()) << at.x << "," << at.y;
        EXPECT_TRUE(sub.Intersect(root).IsEmpty()) << at.x << "," << at.y;
        EXPECT_TRUE(sub.x == root.x + root.width || sub.x + sub.width == root.x) << at.x << "," << at.y;
        EXPECT_EQ(sub.y, root.y) << at.x << "," << at.y;
    }
}

TEST_F(KitMenuTracking, ADragOffTheMenusPutsOutTheLitItemUnlessItsSubMenuIsOpen)
{
    // Pressed on "Set Preset Skin..." (row 33), then dragged with the button held; rows as below. After each move:
    // how many menus are open and the lit row of the root menu. The release off the menus chooses nothing.
    struct SStep
    {
        D::Point at;
        size_t menus;
        int32_t lit;
    };
    const SStep kSteps[]
        = {{Item(33), 1, 33}, {D::Point{120, 120}, 1, -1}, {Item(0), 2, 4}, {D::Point{120, 120}, 2, 4}};
    m_pump.Then([] { D::Desktop::Get().MouseDown(0); });
    for (const SStep& step : kSteps)
        m_pump.Move(step.at).Then([&step] {
            const std::vector<D::Window*> menus = ShownWindows(D::kWindowKindMenu);
            ASSERT_EQ(menus.size(), step.menus) << step.at.x << "," << step.at.y;
            EXPECT_EQ(LitTop(*menus.front()), step.lit) << step.at.x << "," << step.at.y;
        });
    m_pump.Then([] { D::Desktop::Get().MouseUp(0); }).Key("Escape");
    PopUp();
    EXPECT_TRUE(g_chosen.empty());
}

TEST_F(KitMenuTracking, ArrowKeysLightEachSelectableItemInTurnAndReturnChooses)
{
    // Rows of the root menu from its top: "Factory Presets" 4, separator 24, "Set Preset Skin..." 33, "Use Global
    // Skin" (disabled) 53, "About" 73; of the sub-menu: "Warm" 4, "Wide" 24. After each key: how many menus are
    // open and the lit row of the last one.
    struct SStep
    {
        const char* key;
        size_t menus;
        int32_t lit;
    };
    const SStep kSteps[]
        = {{"Down", 1, 4}, {"Down", 1, 33}, {"Down", 1, 73}, {"Down", 1, 73}, {"Up", 1, 33}, {"Up", 1, 4}, {"Up", 1, 4},
            {"Right", 2, 4}, {"Down", 2, 24}, {"Down", 2, 24}, {"Left", 1, 4}, {"Down", 1, 33}, {"Down", 1, 73}};
    for (const SStep& step : kSteps)
        m_pump.Key(step.key).Then([&step] {
            const std::vector<D::Window*> menus = ShownWindows(D::kWindowKindMenu);
            EXPECT_EQ(menus.size(), step.menus) << step.key;
            EXPECT_EQ(LitTop(*menus.back()), step.lit) << step.key;
        });
    m_pump.Key("Return");
    PopUp();
    EXPECT_EQ(g_chosen, std::vector<std::string>{"About"});
}

TEST_F(KitMenuTracking, UpAsTheFirstKeyLightsTheLastSelectableItem)
{
    // Rows as above: "About" 73 is the last selectable one, then "Set Preset Skin..." 33 past the disabled row.
    const int32_t kLit[] = {73, 33};
    for (const int32_t& lit : kLit)
        m_pump.Key("Up").Then([&lit] {
            const std::vector<D::Window*> menus = ShownWindows(D::kWindowKindMenu);
            ASSERT_EQ(menus.size(), 1u);
            EXPECT_EQ(LitTop(*menus.back()), lit);
        });
    m_pump.Key("Return");
    PopUp();
    EXPECT_EQ(g_chosen, std::vector<std::string>{"Set Preset Skin..."});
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
            ASSERT_EQ(menus.size(), 2u);
            // The root menu: a frame, "Factory Presets" lit while its sub-menu is open, the separator's line,
            // the disabled check mark of "Use Global Skin", "About" unlit.
            D::Window& root = *menus[0];
            EXPECT_EQ(root.GetPixel(D::Point{0, 0}), Colour::kFrame);
            EXPECT_EQ(root.GetPixel(D::Point{2, 4 + 10}), Colour::kHighlight);
            EXPECT_EQ(root.GetPixel(D::Point{2, 24 + 4}), Colour::kFrameDisabled);
            EXPECT_GT(CountPixels(root, D::Rect{6, 53 + 4, 12, 12}, Colour::kTextDisabled), 4);
            EXPECT_EQ(root.GetPixel(D::Point{2, 73 + 10}), Colour::kMenu);
            // The sub-menu lights the item under the pointer.
            const D::Size size = menus[1]->GetBackingSize();
            EXPECT_GT(CountPixels(*menus[1], D::Rect{0, 0, size.width, size.height}, Colour::kHighlight), 0);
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
