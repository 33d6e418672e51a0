// The editor's menu, about box and settings dialog with a person at the screen: the modal runs wait in a
// pump that presses keys and clicks as a person would.
#include "editor/tests/EditorOnDesktopFixture.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Event.h"
#include "testsupport/CScriptedPump.h"
#include "testsupport/DesktopTestSupport.h"

#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace D = Platform::Desktop;

namespace {

class EditorModalRuns : public ::testing::Test, public EditorTests::SEditorOnDesktop
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(editor->Open(Content()));
        editor->Show(true);
        D::Desktop::Get().SetModalPump(&pump);
    }
    void TearDown() override { D::Desktop::Get().SetModalPump(nullptr); }

    CScriptedPump pump;
};

} // namespace

TEST_F(EditorModalRuns, TheMenuWaitsForAChoiceAndAboutShowsItsBoxTillOk)
{
    size_t menus = 0;
    std::vector<std::string> boxes;
    // "About" is the last item: a click near the bottom edge of the menu (the sub-menu of its first item is open).
    pump.Then([&] {
        D::Rect root{};
        for (D::Window* w : ShownWindows(D::kWindowKindMenu)) {
            ++menus;
            if (!w->GetParentWindow())
                root = w->GetContentRect();
        }
        D::Desktop::Get().Click(D::Point{root.x + 20, root.y + root.height - 12});
    });
    pump.Then([&] {
        for (D::Window* w : ShownWindows(D::kWindowKindAlert))
            boxes.push_back(w->GetTitle());
    });
    pump.Key("Return");
    D::Desktop::Get().MouseMove(D::Point{300, 200});
    editor->OpenMenu();
    EXPECT_EQ(2u, menus);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(0u, boxes[0].find("About "));
    EXPECT_TRUE(pump.Finished());
    EXPECT_TRUE(ShownWindows(D::kWindowKindMenu).empty());
    EXPECT_TRUE(ShownWindows(D::kWindowKindAlert).empty());
}

TEST_F(EditorModalRuns, TheSettingsDialogStaysOpenTillEscape)
{
    std::vector<std::string> open;
    pump.Then([&] {
        for (D::Window* w : D::Desktop::Get().GetWindows())
            if (w->IsVisible() && w->GetTitle() == "Global Settings")
                open.push_back(w->GetTitle());
    });
    pump.Key("Escape");
    editor->ShowGlobalSettings();
    EXPECT_EQ(std::vector<std::string>{"Global Settings"}, open);
    EXPECT_TRUE(pump.Finished());
}
