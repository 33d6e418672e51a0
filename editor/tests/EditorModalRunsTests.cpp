// The editor's menu, about box and settings dialog with a person at the screen: the modal runs wait in a
// pump that presses keys and clicks as a person would.
#include "editor/tests/EditorOnDesktopFixture.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/Event.h"
#include "platform/desktop/IModalPump.h"

#include <deque>
#include <functional>
#include <gtest/gtest.h>
#include <string>
#include <vector>

namespace D = Platform::Desktop;

namespace {

// One step per turn of the loop, till the run ends or the steps run out.
class CPersonPump : public D::IModalPump
{
public:
    void Pump(const std::function<bool()>& ended) override
    {
        while (!ended() && !steps.empty()) {
            const std::function<void()> step = steps.front();
            steps.pop_front();
            step();
        }
    }
    void Key(int32_t code, char16_t character)
    {
        steps.push_back([code, character] {
            D::Desktop::Get().KeyDown(code, character);
            D::Desktop::Get().KeyUp(code, character);
        });
    }

    std::deque<std::function<void()>> steps;
};

// The titles of the shown windows of a kind.
std::vector<std::string> Shown(D::WindowKind kind)
{
    std::vector<std::string> titles;
    for (D::Window* w : D::Desktop::Get().GetWindows())
        if (w->IsVisible() && w->GetKind() == kind)
            titles.push_back(w->GetTitle());
    return titles;
}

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

    CPersonPump pump;
};

} // namespace

TEST_F(EditorModalRuns, TheMenuWaitsForAChoiceAndAboutShowsItsBoxTillOk)
{
    size_t menus = 0;
    std::vector<std::string> boxes;
    // "About" is the last item: a click near the bottom edge of the menu (the sub-menu of its first item is open).
    pump.steps.push_back([&] {
        D::Rect root{};
        for (D::Window* w : D::Desktop::Get().GetWindows())
            if (w->IsVisible() && w->GetKind() == D::kWindowKindMenu) {
                ++menus;
                if (!w->GetParentWindow())
                    root = w->GetContentRect();
            }
        D::Desktop::Get().Click(D::Point{root.x + 20, root.y + root.height - 12});
    });
    pump.steps.push_back([&] { boxes = Shown(D::kWindowKindAlert); });
    pump.Key(D::kKeyCodeReturn, u'\r');
    D::Desktop::Get().MouseMove(D::Point{300, 200});
    editor->OpenMenu();
    EXPECT_EQ(2u, menus);
    ASSERT_EQ(1u, boxes.size());
    EXPECT_EQ(0u, boxes[0].find("About "));
    EXPECT_TRUE(pump.steps.empty());
    EXPECT_TRUE(Shown(D::kWindowKindMenu).empty());
    EXPECT_TRUE(Shown(D::kWindowKindAlert).empty());
}

TEST_F(EditorModalRuns, TheSettingsDialogStaysOpenTillEscape)
{
    std::vector<std::string> open;
    pump.steps.push_back([&] {
        for (D::Window* w : D::Desktop::Get().GetWindows())
            if (w->IsVisible() && w->GetTitle() == "Global Settings")
                open.push_back(w->GetTitle());
    });
    pump.Key(D::kKeyCodeEscape, u'\x1b');
    editor->ShowGlobalSettings();
    EXPECT_EQ(std::vector<std::string>{"Global Settings"}, open);
    EXPECT_TRUE(pump.steps.empty());
}
