// Fixed-seed mutations of the factory skin and of the kitchen-sink skin (every element kind), each opened
// in the editor as a user's skin would be: no crash, no stall (the parser's limits bound the work), and
// the editor opens the factory skin again afterwards. Bounded by count, so sanitizer builds run it too.
#include "editor/tests/EditorOnDesktopFixture.h"

#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinWindow.h"
#include "platform/desktop/RunLoop.h"
#include "testsupport/core/SkinMutation.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <random>
#include <sstream>
#include <string>
#include <vector>

using namespace Morvik;

namespace {

std::string ReadFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Values that have broken skins: past every range, not numbers, references that double.
const std::vector<std::string> kHostileValues = {"-1", "0", "nan", "-inf", "1e40", "", "%", "2147483647", "-2147483648",
    "99999999999999999999", "#zz", "1/0", "3 | 5", "$a$$a$", "$index$", "../../x", "\xff\xfe"};

// Pieces that open the macro layer's doors: variables, repeats (empty ones too), templates, aliases, entities,
// and model collections that nest or repeat their content; and pieces that ask much of drawing: one picture
// by many spellings, many long texts.
const std::string kLongText(3000, 'w');
const std::vector<std::string> kHostilePieces
    = {"<REPEAT count=\"60\"><IMAGE image=\"./././background.png\"/><IMAGE image=\"background.png\"/></REPEAT>",
        "<REPEAT count=\"200\"><TEXT value=\"" + kLongText + " " + kLongText
            + "\" multiline=\"true\" word_break=\"true\" width=\"300\" height=\"200\"/></REPEAT>",
        "<VARIABLE id=\"a\" value=\"$a$$a$\" override=\"true\"/>",
        "<REPEAT count=\"40\"><TEXT value=\"$index$\"/></REPEAT>", "<REPEAT count=\"1/0\"><IMAGE/></REPEAT>",
        "<TEMPLATE id=\"T\"><T/><T/></TEMPLATE><T/>", "<DEFINE><P base_type=\"Q\"/><Q base_type=\"P\"/></DEFINE><P/>",
        "<COLUMN><ROW><COLUMN><ROW>", "</ROW></COLUMN>", "<TEXT font_size=\"0\" width=\"2147483647\"/>",
        "<IMAGE image=\"background.png\" width=\"100000\" height=\"100000\"/>", "<INCLUDE file=\"default.xml\"/>",
        "<FORMULA_PARAM id=\"f\" formula=\"1 |\"/>", "&bad;", "<!-- -->", "<![CDATA[x]]>",
        "<REPEAT count=\"250000\"><REPEAT count=\"250000\"/></REPEAT>",
        "<MODEL><COLLECTION id=\"c\" count=\"1024\"><COLLECTION id=\"$item_id$.d\" count=\"1024\" item_name=\"s\">"
        "<PARAM id=\"$s$.p\" exposed=\"true\"/></COLLECTION></COLLECTION></MODEL>",
        "<MODEL><COLLECTION id=\"e\" count=\"1024\"><REPEAT count=\"49000\"><PARAM id=\"$item_id$.p$index$\"/>"
        "</REPEAT></COLLECTION></MODEL>"};

struct MutatedSkins : ::testing::Test, EditorTests::SEditorOnDesktop
{
    // Opens the editor over skin, lets its queued work run and closes it; whether the skin loaded.
    bool OpenAndClose(const std::string& skin)
    {
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(skin.c_str());
        editor->Open(Content());
        Platform::Desktop::RunLoop::Current()->AdvanceAndRun(100);
        Desktop()->DisplayAll();
        const bool loaded = skinWindow->GetSkinWindow().IsLoaded();
        editor->Close();
        return loaded;
    }
};

TEST_F(MutatedSkins, MutatedSkinsNeverCrashAndTheEditorOpensTheFactorySkinAfterwards)
{
    const std::string factory = EditorTests::FactorySkinFile();
    ASSERT_FALSE(factory.empty());
    const std::string folder = std::filesystem::path(factory).parent_path().string();
    const std::string seeds[] = {ReadFile(factory), ReadFile(KITCHEN_SINK_SKIN_FILE)};
    ASSERT_FALSE(seeds[0].empty());
    ASSERT_FALSE(seeds[1].empty());
    ASSERT_TRUE(OpenAndClose(factory));

    std::mt19937 random(290529u);
    const std::string mutated = folder + "/mutated.xml";
    int loaded = 0;
    for (int round = 0; round < 400; ++round) {
        const std::string text = SkinMutation::Mutate(seeds[round % 2], random, kHostileValues, kHostilePieces);
        std::ofstream(mutated, std::ios::binary | std::ios::trunc) << text;
        loaded += OpenAndClose(mutated) ? 1 : 0;
        if (round % 50 == 49) {
            ASSERT_TRUE(OpenAndClose(factory)) << "after round " << round << ":\n" << text;
        }
    }
    // Some mutations leave a skin that still loads, so both roads are taken.
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, 400);
}

// The deepest skin the parser takes: widgets in layouts inside each other, 997 levels under SKIN (the
// last levels go to the editor's own elements). Activating, placing and drawing such a tree recurses once
// per level; it must fit the stack, also in sanitizer builds.
TEST_F(MutatedSkins, TheDeepestNestingTheParserTakesOpensAndDraws)
{
    const std::string folder = std::filesystem::path(EditorTests::FactorySkinFile()).parent_path().string();
    const char* const levels[][2] = {{"<COLUMN>", "</COLUMN>"}, {"<ROW>", "</ROW>"},
        {"<IMAGE image=\"knob.png\">", "</IMAGE>"}, {"<LAYER_STACK>", "</LAYER_STACK>"}};
    std::string open, close;
    for (int i = 0; i < 990; ++i) {
        open += levels[i % 4][0];
        close = levels[i % 4][1] + close;
    }
    const std::string path = folder + "/deep.xml";
    std::ofstream(path, std::ios::binary | std::ios::trunc)
        << "<SKIN>" + open + "<TEXT value=\"deep\"/>" + close + "</SKIN>";
    EXPECT_TRUE(OpenAndClose(path));
    EXPECT_TRUE(OpenAndClose(EditorTests::FactorySkinFile()));
}

} // namespace
