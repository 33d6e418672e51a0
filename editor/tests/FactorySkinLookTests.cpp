// The factory skin as a user sees it on the offscreen desktop: what it shows follows what the
// controls can do and what they are set to.
#include "editor/tests/EditorOnDesktopFixture.h"
#include "framework/graphics/CFrameDrawBudget.h"

#include "platform/desktop/Desktop.h"
#include "platform/desktop/RunLoop.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <map>
#include <set>
#include <string>

namespace D = Platform::Desktop;

namespace {

class FactorySkinLook : public ::testing::Test, public EditorTests::SEditorOnDesktop
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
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

// Every paint of the factory skin draws it whole: its pictures, texts, layers and graphs fit one frame together,
// paint after paint, and no budget is told; so too when each of its widgets is a view of its own, all the views
// of a window paint then sharing the frame.
TEST_F(FactorySkinLook, EveryPaintDrawsTheWholeSkinWithinOneFrame)
{
    std::ifstream in(EditorTests::FactorySkinFile());
    std::string viewsSkin((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const size_t root = viewsSkin.find("<SKIN ");
    ASSERT_NE(std::string::npos, root);
    viewsSkin.insert(root + 6, "light_mode=\"false\" ");
    const std::string views = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path() / "views.xml";
    std::ofstream(views) << viewsSkin;
    for (const std::string& skin : {EditorTests::FactorySkinFile(), views}) {
        SCOPED_TRACE(skin);
        editor->Close();
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(skin.c_str());
        testing::internal::CaptureStderr();
        const int64_t skipped = Morvik::Graphics::CFrameDrawBudget::GetSkippedDraws();
        const bool opened = editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole());
        editor->Show(true);
        for (int paint = 0; paint < 3; ++paint) {
            D::RunLoop::Current()->AdvanceAndRun(200);
            Desktop()->DisplayAll();
        }
        EXPECT_EQ(skipped, Morvik::Graphics::CFrameDrawBudget::GetSkippedDraws());
        EXPECT_EQ("", testing::internal::GetCapturedStderr());
        ASSERT_TRUE(opened);
    }
}

// The factory skin with a fixed word in place of each switch's value, drawn in the value's own look: how the
// words the values should read look there (a value reads its word, a blank and its unit, here none). Empty when
// the factory skin is not laid out as expected.
std::string SkinSayingWords(const std::string& bypass, const std::string& shape)
{
    std::ifstream in(EditorTests::FactorySkinFile());
    std::string skin((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    const auto replace = [&skin](const std::string& from, const std::string& to, size_t after = 0) {
        const size_t at = skin.find(from, after);
        if (at != std::string::npos)
            skin.replace(at, from.size(), to);
        return at != std::string::npos;
    };
    // The value's look as a plain text: its definition with another name and base type.
    const size_t look = skin.find("<CHORUS_VALUE base_type=\"PARAM_TEXT\"");
    const size_t lookEnd = skin.find("/>", look);
    if (look == std::string::npos || lookEnd == std::string::npos)
        return std::string();
    std::string word = skin.substr(look, lookEnd + 2 - look);
    word.replace(1, std::string("CHORUS_VALUE").size(), "CHORUS_WORD");
    word.replace(word.find("PARAM_TEXT"), std::string("PARAM_TEXT").size(), "TEXT");
    skin.insert(lookEnd + 2, "\n    " + word);
    const size_t switches = skin.find("<TEMPLATE id=\"CHORUS_SWITCH\"");
    if (switches == std::string::npos
        || !replace("<TEMPLATE id=\"CHORUS_SWITCH\"", "<TEMPLATE id=\"CHORUS_SWITCH\" word=\"\"")
        || !replace("<CHORUS_VALUE param_id=\"dsp.input$index$\"/>", "<CHORUS_WORD value=\"$word$ \"/>", switches)
        || !replace("<CHORUS_SWITCH label=\"Bypass\"", "<CHORUS_SWITCH word=\"" + bypass + "\" label=\"Bypass\"")
        || !replace("<CHORUS_SWITCH label=\"Shape\"", "<CHORUS_SWITCH word=\"" + shape + "\" label=\"Shape\""))
        return std::string();
    const std::string path
        = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path() / ("words-" + bypass + ".xml");
    std::ofstream(path) << skin;
    return path;
}

TEST_F(FactorySkinLook, BypassAndShapeSayTheirValueInWords)
{
    struct SCase
    {
        const char* what;
        D::Point at;
        D::Rect value;
        int input;
        std::string off; // the words of 0 and 1
        std::string on;
    };
    const SCase cases[] = {
        {"bypass", kBypassSwitch, kBypassValue, 0, "Off", "On"},
        {"shape", kShapeSwitch, kShapeValue, 8, "Sine", "Triangle"},
    };
    // Each word as the skin's text draws it in the value's place.
    std::map<std::string, std::vector<uint32_t>> words;
    for (bool on : {false, true}) {
        const std::string skin = SkinSayingWords(on ? cases[0].on : cases[0].off, on ? cases[1].on : cases[1].off);
        ASSERT_FALSE(skin.empty());
        editor->Close();
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(skin.c_str());
        ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
        editor->Show(true);
        for (const SCase& c : cases)
            words[on ? c.on : c.off] = Pixels(c.value);
    }
    editor->Close();
    core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(EditorTests::FactorySkinFile().c_str());
    ASSERT_TRUE(editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole()));
    editor->Show(true);
    for (const SCase& c : cases) {
        // The two words look apart, so the one seen tells the value.
        ASSERT_NE(words[c.off], words[c.on]) << c.what;
        const std::vector<uint32_t> before = Pixels(c.value);
        EXPECT_GT(std::set<uint32_t>(before.begin(), before.end()).size(), 2u) << c.what;
        EXPECT_EQ(words[c.off], before) << c.what << " reads " << c.off;
        const float was = captures.GetAt(c.input).GetValue();
        Click(c.at.x, c.at.y);
        ASSERT_NE(was, captures.GetAt(c.input).GetValue()) << c.what;
        EXPECT_EQ(words[c.on], Pixels(c.value)) << c.what << " reads " << c.on;
        Click(c.at.x, c.at.y);
        EXPECT_EQ(words[c.off], Pixels(c.value)) << c.what << " reads " << c.off << " again";
    }
}

} // namespace
