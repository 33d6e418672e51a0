// The factory skin as a user sees it on the offscreen desktop: what it shows follows what the
// controls can do and what they are set to.
#include "editor/tests/EditorOnDesktopFixture.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/RunLoop.h"

#include <gtest/gtest.h>
#include <set>

namespace D = Platform::Desktop;

namespace {

class FactorySkinLook : public ::testing::Test, public EditorTests::SEditorOnDesktop
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(editor->Open(Content()));
        editor->Show(true);
        core.GetHistory().TakeSnapshot();
    }
    // A click at a point of the editor, as the user's pointer gives it, and what follows from it.
    void Click(int32_t x, int32_t y)
    {
        D::Desktop::Get().Click(OnScreen(D::Point{x, y}));
        D::RunLoop::Current()->AdvanceAndRun(200);
    }
    // Where the skin lays things out, in the editor.
    static constexpr D::Rect kTitleBand{0, 0, 600, 40};
    static constexpr D::Rect kBelowTheRule{0, 41, 600, 6};
    static constexpr D::Rect kUndo{352, 9, 72, 22};
    static constexpr D::Rect kRedo{432, 9, 72, 22};
    static constexpr D::Rect kBypassValue{58, 254, 76, 22};
    static constexpr D::Rect kShapeValue{158, 254, 120, 22};
    static constexpr D::Point kBypassSwitch{96, 228};
    static constexpr D::Point kShapeSwitch{218, 228};
};

TEST_F(FactorySkinLook, TitleAndButtonsLieInTheTitleBandAboveItsRule)
{
    // Nothing crosses the rule: the strip under it is the plain plate.
    for (int32_t y = kBelowTheRule.y; y < kBelowTheRule.y + kBelowTheRule.height; ++y) {
        const std::vector<uint32_t> row = Pixels(D::Rect{kBelowTheRule.x + 16, y, kBelowTheRule.width - 32, 1});
        EXPECT_EQ(1u, std::set<uint32_t>(row.begin(), row.end()).size()) << y;
    }
    // The band holds the title and the buttons: far more than its two plain colours.
    const std::vector<uint32_t> band = Pixels(kTitleBand);
    EXPECT_GT(std::set<uint32_t>(band.begin(), band.end()).size(), 20u);
}

TEST_F(FactorySkinLook, UndoAndRedoLookInactiveUntilTheyCanAct)
{
    const std::vector<uint32_t> inactiveUndo = Pixels(kUndo);
    const std::vector<uint32_t> inactiveRedo = Pixels(kRedo);
    // An edit: the bypass switch.
    Click(kBypassSwitch.x, kBypassSwitch.y);
    ASSERT_TRUE(core.GetHistory().CanUndo());
    const std::vector<uint32_t> activeUndo = Pixels(kUndo);
    EXPECT_NE(inactiveUndo, activeUndo);
    EXPECT_EQ(inactiveRedo, Pixels(kRedo));
    // Undo through its button: now Redo can act and Undo cannot.
    Click(kUndo.x + kUndo.width / 2, kUndo.y + kUndo.height / 2);
    D::RunLoop::Current()->RunPending();
    ASSERT_FALSE(core.GetHistory().CanUndo());
    EXPECT_EQ(inactiveUndo, Pixels(kUndo));
    EXPECT_NE(inactiveRedo, Pixels(kRedo));
}

TEST_F(FactorySkinLook, BypassAndShapeSayTheirValueInWords)
{
    struct SCase
    {
        const char* what;
        D::Point at;
        D::Rect value;
        int input;
    };
    const SCase cases[] = {
        {"bypass", kBypassSwitch, kBypassValue, 0},
        {"shape", kShapeSwitch, kShapeValue, 8},
    };
    for (const SCase& c : cases) {
        const std::vector<uint32_t> before = Pixels(c.value);
        EXPECT_GT(std::set<uint32_t>(before.begin(), before.end()).size(), 2u) << c.what;
        const float was = captures.GetAt(c.input).GetValue();
        Click(c.at.x, c.at.y);
        ASSERT_NE(was, captures.GetAt(c.input).GetValue()) << c.what;
        EXPECT_NE(before, Pixels(c.value)) << c.what;
        Click(c.at.x, c.at.y);
        EXPECT_EQ(before, Pixels(c.value)) << c.what;
    }
}

} // namespace
