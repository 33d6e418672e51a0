// Editor sessions of skins that ask much of drawing: each ends normally with its snapshot, and the
// first frame past its budget is reported once.
#include "PlugHostRunner.h"
#include "platform/desktop/PngFile.h"

#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <vector>

namespace PlugHost {
namespace {

#ifdef PLUGHOST_ZANDOR_STEREO
const char* const kPlugIn = PLUGHOST_ZANDOR_MONO;
#else
const char* const kPlugIn = nullptr;
#endif

// A skin of these definitions and elements, all in one layer stack so that all of them lie in the window.
std::string Skin(const std::string& defines, const std::vector<std::string>& elements)
{
    std::string skin = "<SKIN>" + defines + "<LAYER_STACK>";
    for (const std::string& element : elements)
        skin += element;
    return skin + "</LAYER_STACK></SKIN>";
}

// Pictures named by these names.
std::vector<std::string> Pictures(const std::vector<std::string>& names)
{
    std::vector<std::string> elements;
    for (const std::string& name : names)
        elements.push_back("<IMAGE image=\"" + name + "\"/>");
    return elements;
}

TEST(HostileDrawing, SessionsOfCostlySkinsEndWithTheirSnapshotAndTheBudgetReported)
{
    if (!kPlugIn)
        GTEST_SKIP() << "the deliverables are not part of this build";
    CScratchFolder scratch;
    const std::string folder = scratch.Path("skins");
    ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
    // One picture named sixty ways, hard links and longer and longer spellings: sixty of its size pass
    // a frame's budget (about thirty-two would fit).
    const int32_t side = 2048;
    std::vector<uint32_t> pixels(size_t(side) * side, 0xFF804020u);
    ASSERT_TRUE(Platform::Desktop::WritePremultipliedPNG(folder + "/x.png", pixels.data(), side, side, side * 4));
    pixels = std::vector<uint32_t>();
    std::vector<std::string> links, spellings;
    for (int i = 0; i < 60; ++i) {
        links.push_back("l" + std::to_string(i) + ".png");
        ASSERT_EQ(0, link((folder + "/x.png").c_str(), (folder + "/" + links.back()).c_str()));
        std::string spelling = "x.png";
        for (int j = 0; j < i; ++j)
            spelling = "./" + spelling;
        spellings.push_back(spelling);
    }
    std::string text;
    while (text.size() < 65000)
        text += "lorem ipsum dolor ";
    text.resize(65000);
    // A text of 65,000 characters defined once and used a thousand times.
    const auto texts = [&text](const std::string& attributes) {
        return Skin("<DEFINE><LONG_TEXT base_type=\"TEXT\" value=\"" + text + "\" width=\"400\" height=\"300\" "
                + attributes + "/></DEFINE>",
            std::vector<std::string>(1000, "<LONG_TEXT/>"));
    };
    const struct
    {
        const char* what;
        std::string skin;
        const char* budget;
    } cases[] = {
        {"sixty hard links of one picture", Skin("", Pictures(links)), "picture pixels"},
        {"sixty spellings of one picture", Skin("", Pictures(spellings)), "picture pixels"},
        {"two thousand of one picture", Skin("", Pictures(std::vector<std::string>(2000, "x.png"))), "picture pixels"},
        {"a thousand long texts", texts(""), "text"},
        {"a thousand long wrapped texts", texts("multiline=\"true\" word_break=\"true\""), "text"},
        {"a thousand long texts in a large font", texts("font_size=\"300\""), "text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string skin = folder + "/skin.xml";
        std::ofstream(skin) << c.skin;
        const std::string snapshot = scratch.Path("snapshot.png");
        std::remove(snapshot.c_str());
        const SProgramRun run
            = RunPlugHostProgram(scratch, {"editor", "--plugin", kPlugIn, "--skin", skin, "--snapshot", snapshot});
        EXPECT_EQ(0, run.exitCode) << run.err;
        EXPECT_EQ(1, CountLines(run.err)) << run.err;
        EXPECT_NE(std::string::npos, run.err.find("a frame exceeds its budget of " + std::string(c.budget))) << run.err;
        struct stat status;
        EXPECT_EQ(0, stat(snapshot.c_str(), &status));
    }
}

} // namespace
} // namespace PlugHost
