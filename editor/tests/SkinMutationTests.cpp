// Fixed-seed mutations of the factory skin, of the kitchen-sink skin (every element kind), of the factory skin
// with the newest element families (entities, tiles, recorders, 3D curves and surfaces) and of the
// factory skin with texts too long for its About box, each opened in the editor as a user's skin would be:
// no crash, no stall (the parser's limits bound the work), and the editor opens the factory skin again
// afterwards. Bounded by count, so sanitizer builds run it too.
#include "editor/tests/EditorOnDesktopFixture.h"

#include "Source/Common/Morvik/SkinEngine/Core/CParseBudget.h"
#include "Source/Common/Morvik/SkinEngine/Model/CCollectionBudget.h"
#include "Source/Common/Morvik/SkinEngine/Window/CGUISkinWindow.h"
#include "framework/foundation/core/Limits.h"
#include "platform/desktop/RunLoop.h"
#include "testsupport/core/SanitizerRounds.h"
#include "testsupport/core/SkinMutation.h"

#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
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

// Values that have broken skins: past every range, not numbers, references that double, texts longer
// than any field or box shows (also in the skin's own name, author and comment, which the About box shows).
const std::string kLongText(3000, 'w');
std::string Repeated(const std::string& part, int count)
{
    std::string text;
    for (int i = 0; i < count; ++i)
        text += part;
    return text;
}
const std::vector<std::string> kHostileValues
    = {"-1", "0", "nan", "-inf", "1e40", "", "%", "2147483647", "-2147483648", "99999999999999999999", "#zz", "1/0",
        "3 | 5", "$a$$a$", "$index$", "../../x", "\xff\xfe", std::string(60000, 'v'), Repeated("&#10;", 12000)};

// A chain of 64 aliases of TEXT, the longest a definition may have.
std::string TextAliasChain()
{
    std::string chain = "<DEFINE><D0 base_type=\"TEXT\"/>";
    for (int i = 1; i < 64; ++i)
        chain += "<D" + std::to_string(i) + " base_type=\"D" + std::to_string(i - 1) + "\"/>";
    return chain + "</DEFINE>";
}

// Layer stacks 200 deep, each with 20 texts beside the next one.
std::string DeepLayersWithSiblings()
{
    return Repeated("<LAYER_STACK><REPEAT count=\"20\"><TEXT value=\"x\"/></REPEAT>", 200)
        + Repeated("</LAYER_STACK>", 200);
}

// Fifty parameters in a ring with two links on every edge: each change would double at every one.
std::string LinkRing()
{
    std::string ring = "<MODEL>";
    for (int i = 0; i < 50; ++i) {
        const std::string edge
            = "<PARAM_LINK from=\"ring" + std::to_string(i) + "\" to=\"ring" + std::to_string((i + 1) % 50) + "\"";
        ring += "<PARAM id=\"ring" + std::to_string(i) + "\" max=\"10\"/>" + edge + " formula=\"x*0.5+1\"/>" + edge
            + " formula=\"x*0.5+2\"/>";
    }
    return ring + "</MODEL><PARAM_TEXT param_id=\"ring0\"/>";
}

// The largest REPEAT count, nested: the iterations, not the count, stop it.
const std::string kLargestCount = std::to_string(SkinEngine::CParseBudget::kMaxElements);
static_assert(static_cast<long long>(SkinEngine::CParseBudget::kMaxElements) * SkinEngine::CParseBudget::kMaxElements
        > SkinEngine::CParseBudget::kMaxIterations,
    "the nested repeats must run past the iteration budget");

// A piece the mutations put before elements, and what it does alone at the top of the factory skin.
struct SHostilePiece
{
    const char* family;
    std::string text;
    // Part of the parse report's text when the piece stops the skin; empty when the skin still loads.
    std::string error;
};

// Pieces that open the macro layer's doors (variables, repeats, empty ones too, templates, aliases,
// entities), model collections that nest or repeat their content, many cheap widgets, and pieces that ask
// much of drawing and text layout: one picture by many spellings or very large, many long or large texts,
// tiled pictures, graphs, 3D views and made-up font faces, long texts in fields.
const std::vector<SHostilePiece> kHostilePieces = {
    {"pictures",
        "<REPEAT count=\"60\"><IMAGE image=\"./././background.png\"/><IMAGE image=\"background.png\"/></REPEAT>", ""},
    {"pictures", "<REPEAT count=\"60\"><IMAGE image=\"background.png\" width=\"4096\" height=\"4096\"/></REPEAT>", ""},
    {"pictures", "<IMAGE image=\"background.png\" width=\"100000\" height=\"100000\"/>", ""},
    {"texts",
        "<REPEAT count=\"200\"><TEXT value=\"" + kLongText + " " + kLongText
            + "\" multiline=\"true\" word_break=\"true\" width=\"300\" height=\"200\"/></REPEAT>",
        ""},
    {"texts",
        "<REPEAT count=\"20\"><TEXT value=\"" + kLongText
            + "\" font_size=\"300\" width=\"4096\" height=\"4096\"/></REPEAT>",
        ""},
    {"texts", "<TEXT font_size=\"0\" width=\"2147483647\"/>", ""},
    {"tiles",
        "<REPEAT count=\"8\"><IMAGE image=\"background.png\" repeat=\"true\" width=\"4096\" "
        "height=\"4096\"/></REPEAT>",
        ""},
    {"tiles",
        "<REPEAT count=\"20\"><IMAGE_GROUP_BOX width=\"4096\" height=\"4096\" image_center=\"background.png\" "
        "image_top=\"background.png\"/></REPEAT>",
        ""},
    {"graphs",
        "<MODEL><FORMULA_SURFACE id=\"hostile_s\" formula=\"x*y\"/><FORMULA_CURVE id=\"hostile_c\" formula=\"x*x\"/>"
        "</MODEL><REPEAT count=\"20\"><SURFACE_COLORMAP_2DPLOT surface_id=\"hostile_s\" width=\"1024\" "
        "height=\"1024\"/><CURVE_GRAPH curve_id=\"hostile_c\" width=\"2048\" height=\"200\" "
        "sample_rate=\"1000\"/></REPEAT>",
        ""},
    {"3D views", "<REPEAT count=\"6\"><VIEW_3D width=\"2048\" height=\"2048\"><GRID_3D/></VIEW_3D></REPEAT>", ""},
    {"font faces", "<REPEAT count=\"2000\"><TEXT value=\"x\" font_face=\"Made Up $index$\"/></REPEAT>", ""},
    {"fields",
        "<MODEL><STRING id=\"long\" default=\"" + std::string(60000, 'f')
            + "\"/></MODEL><TEXT_FIELD string_id=\"long\" width=\"90\" height=\"20\"/>"
              "<TEXT_EDIT_BOX string_id=\"long\" width=\"90\" height=\"20\"/>",
        ""},
    {"variables", "<VARIABLE id=\"a\" value=\"$a$$a$\" override=\"true\"/>", ""},
    {"repeats", "<REPEAT count=\"40\"><TEXT value=\"$index$\"/></REPEAT>", ""},
    {"repeats", "<REPEAT count=\"1/0\"><IMAGE/></REPEAT>", "'1/0' is an invalid formula."},
    {"iterations", "<REPEAT count=\"" + kLargestCount + "\"><REPEAT count=\"" + kLargestCount + "\"/></REPEAT>",
        "The skin runs more than " + std::to_string(SkinEngine::CParseBudget::kMaxIterations) + " iterations"},
    {"templates", "<TEMPLATE id=\"T\"><T/><T/></TEMPLATE><T/>", "Recursion detected: 'T"},
    {"aliases", "<DEFINE><P base_type=\"Q\"/><Q base_type=\"P\"/></DEFINE><P/>",
        "Q: invalid definition, its base_type chain leads back to this element."},
    {"per-widget cost", "<ROW><REPEAT count=\"10000\"><TEXT value=\"x\"/></REPEAT></ROW>", ""},
    {"per-widget cost", "<LAYER_STACK><REPEAT count=\"10000\"><TEXT value=\"x\"/></REPEAT></LAYER_STACK>", ""},
    {"per-widget cost", TextAliasChain() + "<REPEAT count=\"5000\"><D63 value=\"x\"/></REPEAT>", ""},
    {"per-widget cost", DeepLayersWithSiblings(), ""},
    {"collections",
        "<MODEL><COLLECTION id=\"c\" count=\"1024\"><COLLECTION id=\"$item_id$.d\" count=\"1024\" item_name=\"s\">"
        "<PARAM id=\"$s$.p\" exposed=\"true\"/></COLLECTION></COLLECTION></MODEL>",
        "The skin's collections make more than 4096 items"},
    {"collections",
        "<MODEL><COLLECTION id=\"c\" count=\"16\"><COLLECTION id=\"$item_id$.d\" count=\"16\" item_name=\"s\">"
        "<COLLECTION id=\"$s$.e\" count=\"16\" item_name=\"t\"><PARAM id=\"$t$.p\"/></COLLECTION></COLLECTION>"
        "</COLLECTION></MODEL>",
        "The skin's collections make more than 4096 items"},
    {"collections",
        "<MODEL><COLLECTION id=\"e\" count=\"1024\"><REPEAT count=\"49000\"><PARAM id=\"$item_id$.p$index$\"/>"
        "</REPEAT></COLLECTION></MODEL>",
        "The skin's collections produce more than " + std::to_string(SkinEngine::CCollectionBudget::kMaxElements)
            + " elements"},
    {"collections",
        "<MODEL><COLLECTION id=\"e\" count=\"1024\"><PARAM id=\"$item_id$.p\"/><REPEAT count=\"49000\"/>"
        "</COLLECTION></MODEL>",
        "The skin's collections run more than 1000000 iterations"},
    {"broken nesting", "<COLUMN><ROW><COLUMN><ROW>", "Fatal error line"},
    {"broken nesting", "</ROW></COLUMN>", "Fatal error line"},
    {"includes", "<INCLUDE file=\"default.xml\"/>", "Invalid file: 'SKIN' is reserved for root element"},
    {"formulas", "<FORMULA_PARAM id=\"f\" formula=\"1 |\"/>", "Cannot create param, invalid formula."},
    // Charged at their cost to the load, they reach the formulas' own bound first.
    {"formulas", "<REPEAT count=\"" + kLargestCount + "\"><LOCAL_VARIABLE id=\"n\" formula=\"$index$*2+1\"/></REPEAT>",
        "The skin compiles more than " + std::to_string(Morvik::Limits::kSkinFormulaCharacters)
            + " characters of formulas"},
    {"formulas",
        "<REPEAT count=\"1500\"><LOCAL_VARIABLE id=\"n\" formula=\"$index$*2+1\"/><TEXT value=\"$n$\"/></REPEAT>", ""},
    {"link cycles", LinkRing(), ""},
    {"recorders",
        "<MODEL><PARAM id=\"rec\"/><REPEAT count=\"300\"><CURVE_FROM_PARAM_OVER_TIME id=\"rec$index$\" "
        "param_id=\"rec\" duration_ms=\"2000000000\" refresh_time_ms=\"1\" exposed=\"true\"/></REPEAT>"
        "<SURFACE_FROM_CURVE_OVER_TIME id=\"recs\" curve_id=\"rec0\" duration_ms=\"2000000000\" "
        "refresh_time_ms=\"1\" exposed=\"true\"/></MODEL><CURVE_GRAPH curve_id=\"rec0\" width=\"64\" "
        "height=\"32\"/>",
        ""},
    {"entities", "&bad;", "entity 'bad' not found"},
    {"markup", "<!-- -->", ""},
    {"markup", "<![CDATA[x]]>", ""},
};

// The pieces' texts.
std::vector<std::string> PieceTexts()
{
    std::vector<std::string> texts;
    for (const SHostilePiece& piece : kHostilePieces)
        texts.push_back(piece.text);
    return texts;
}

// text with piece put at the start of the root element's content.
std::string WithPiece(const std::string& text, const std::string& piece)
{
    std::string result = text;
    result.insert(result.find('>', result.find("<SKIN")) + 1, piece);
    return result;
}

// The factory skin with the newest element families before its own: entities in use, tiles, recorders over
// time that graphs draw, 3D curves and surfaces with their counts, and curves jumping across their graphs as
// lines, bars and 3D bands.
std::string WithNewestFamilies(const std::string& factory)
{
    std::string text = factory;
    text.insert(text.find("<SKIN"), "<!DOCTYPE SKIN [<!ENTITY side '40'><!ENTITY shape 'x*y'>]>\n");
    return WithPiece(text,
        "<MODEL><PARAM id=\"newest_p\"/><FORMULA_SURFACE id=\"newest_s\" formula=\"&shape;\"/><FORMULA_CURVE "
        "id=\"newest_c\" formula=\"x*x\"/><CURVE_FROM_PARAM_OVER_TIME id=\"newest_rec\" param_id=\"newest_p\" "
        "duration_ms=\"1000\" refresh_time_ms=\"10\"/><SURFACE_FROM_CURVE_OVER_TIME id=\"newest_recs\" "
        "curve_id=\"newest_rec\" duration_ms=\"1000\" refresh_time_ms=\"10\"/><FORMULA_CURVE id=\"newest_j\" "
        "x_min=\"0\" x_max=\"1\" y_min=\"0\" y_max=\"1\" formula=\"(sin(x*201.06)+1)/2\"/></MODEL><IMAGE "
        "image=\"background.png\" repeat=\"true\" width=\"&side;\" height=\"&side;\"/><IMAGE_GROUP_BOX "
        "image_center=\"background.png\" image_top=\"background.png\" width=\"90\" height=\"&side;\"/><VIEW_3D "
        "width=\"&side;\" height=\"&side;\"><GRID_3D/><COLOR_SURFACE_3D surface_id=\"newest_s\" "
        "x_positions_count=\"32\" y_positions_count=\"32\"/><XY_CURVES_3D x_curve_id=\"newest_c\" "
        "y_curve_id=\"newest_rec\" positions_count=\"64\"/></VIEW_3D><CURVE_GRAPH curve_id=\"newest_rec\" "
        "width=\"64\" height=\"32\"/><SURFACE_COLORMAP_2DPLOT surface_id=\"newest_recs\" width=\"32\" "
        "height=\"32\"/><CURVE_GRAPH curve_id=\"newest_j\" graph_style=\"bargraph\" width=\"64\" height=\"32\"/>"
        "<XY_CURVES_GRAPH x_curve_id=\"newest_j\" y_curve_id=\"newest_c\" graph_style=\"curve\" width=\"32\" "
        "height=\"32\" positions_count=\"64\"/><VIEW_3D width=\"&side;\" height=\"&side;\"><XY_CURVES_3D "
        "x_curve_id=\"newest_j\" y_curve_id=\"newest_c\" positions_count=\"64\"/></VIEW_3D>");
}

struct MutatedSkins : ::testing::Test, EditorTests::SEditorOnDesktop
{
    // Opens the editor over skin, lets its queued work run, asks for the About box when the skin loaded and
    // about is set (the title band's button, where the factory skin has it) and closes the editor; whether
    // the skin loaded.
    bool OpenAndClose(const std::string& skin, bool about = false)
    {
        core.GetGUIConnections().GetDefaultSettings()->SetSkinFile(skin.c_str());
        editor->Open(Content(), Morvik::Core::CStopCheck::ReadWhole());
        Platform::Desktop::RunLoop::Current()->AdvanceAndRun(100);
        Desktop()->DisplayAll();
        const bool loaded = skinWindow->GetSkinWindow().IsLoaded();
        if (loaded && about) {
            // A click apart from the last one, on the shown editor.
            editor->Show(true);
            Platform::Desktop::RunLoop::Current()->AdvanceAndRun(Platform::Desktop::Desktop::kDoubleClickMs + 100);
            Platform::Desktop::Desktop::Get().Click(OnScreen(Platform::Desktop::Point{548, 20}));
            // The button's action waits for the events in hand.
            Platform::Desktop::RunLoop::Current()->RunPending();
        }
        editor->Close();
        return loaded;
    }
    // The messages and texts of the message boxes shown since the first count of them.
    static std::vector<Platform::Desktop::AlertRecord> AlertsSince(size_t first)
    {
        const std::vector<Platform::Desktop::AlertRecord>& alerts = Platform::Desktop::Desktop::Get().GetAlerts();
        return std::vector<Platform::Desktop::AlertRecord>(alerts.begin() + static_cast<long>(first), alerts.end());
    }
};

TEST_F(MutatedSkins, MutatedSkinsNeverCrashAndTheEditorOpensTheFactorySkinAfterwards)
{
    const std::string factory = EditorTests::FactorySkinFile();
    ASSERT_FALSE(factory.empty());
    const std::string folder = std::filesystem::path(factory).parent_path().string();
    // The factory skin with texts too long for the About box, in each of the skin's own texts it shows.
    std::string hostileAbout = ReadFile(factory);
    const std::string texts
        = "name=\"Zandor Factory\" author=\"Zandor\" comment=\"The skin that comes with the plug-in.\"";
    const size_t at = hostileAbout.find(texts);
    ASSERT_NE(at, std::string::npos);
    hostileAbout.replace(at, texts.size(),
        "name=\"" + Repeated("n&#10;", 6000) + "\" author=\"" + std::string(60000, 'a') + "\" comment=\""
            + Repeated("&#10;", 12000) + "\" language_version=\"" + Repeated("word ", 12000) + "\"");
    const std::string seeds[]
        = {ReadFile(factory), ReadFile(KITCHEN_SINK_SKIN_FILE), hostileAbout, WithNewestFamilies(ReadFile(factory))};
    for (const std::string& seed : seeds)
        ASSERT_FALSE(seed.empty());
    ASSERT_TRUE(OpenAndClose(factory));
    // The newest families' seed loads as it is, so its mutations reach what it holds.
    const std::string mutated = folder + "/mutated.xml";
    std::ofstream(mutated, std::ios::binary | std::ios::trunc) << seeds[3];
    ASSERT_TRUE(OpenAndClose(mutated));

    std::mt19937 random(290529u);
    const std::vector<std::string> pieces = PieceTexts();
    int loaded = 0;
    size_t abouts = 0;
    // Each round opens an editor: under a sanitizer 80 rounds give each seed twenty mutations, a check of
    // the factory skin in between, and skins that load as well as skins that are refused.
    const int rounds = SanitizerRounds::Rounds(400, 80);
    for (int round = 0; round < rounds; ++round) {
        const int seed = round % int(std::size(seeds));
        const std::string text = SkinMutation::Mutate(seeds[seed], random, kHostileValues, pieces);
        std::ofstream(mutated, std::ios::binary | std::ios::trunc) << text;
        const size_t alerts = Platform::Desktop::Desktop::Get().GetAlerts().size();
        loaded += OpenAndClose(mutated, seed == 2) ? 1 : 0;
        for (const Platform::Desktop::AlertRecord& alert : AlertsSince(alerts)) {
            if (alert.message.rfind("About ", 0) != 0)
                continue;
            ++abouts;
            // The skin's texts are cut to what the box shows.
            EXPECT_LT(alert.informative.size(), 1500u) << "round " << round;
        }
        if (round % 50 == 49) {
            ASSERT_TRUE(OpenAndClose(factory)) << "after round " << round << ":\n" << text;
        }
    }
    // Some mutations leave a skin that still loads, so both roads are taken, and About boxes show.
    EXPECT_GT(loaded, 0);
    EXPECT_LT(loaded, rounds);
    EXPECT_GT(abouts, 0u);
}

// Each piece alone reaches the limit it is there for, or loads: a piece that a limit before it stops
// would leave its road untried.
TEST_F(MutatedSkins, EachHostilePieceAloneEndsWithItsErrorOrLoads)
{
    const std::string factory = EditorTests::FactorySkinFile();
    ASSERT_FALSE(factory.empty());
    const std::string seed = ReadFile(factory);
    const std::string path = std::filesystem::path(factory).parent_path().string() + "/piece.xml";
    for (const SHostilePiece& piece : kHostilePieces) {
        const std::string what = std::string(piece.family) + ": " + piece.text.substr(0, 80);
        std::ofstream(path, std::ios::binary | std::ios::trunc) << WithPiece(seed, piece.text);
        const size_t alerts = Platform::Desktop::Desktop::Get().GetAlerts().size();
        EXPECT_EQ(OpenAndClose(path), piece.error.empty()) << what;
        const std::vector<Platform::Desktop::AlertRecord> shown = AlertsSince(alerts);
        if (piece.error.empty()) {
            EXPECT_TRUE(shown.empty()) << what << ": " << shown.front().informative.substr(0, 300);
            continue;
        }
        ASSERT_FALSE(shown.empty()) << what;
        EXPECT_NE(shown.front().informative.find(piece.error), std::string::npos)
            << what << ": " << shown.front().informative.substr(0, 300);
    }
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
