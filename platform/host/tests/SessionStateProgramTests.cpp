// A session the plug-in writes reads back through plughost, whatever a skin's model keeps within its limits: a
// collection of 1,024 items of 20 persistent parameters each, with the chorus's own settings, is restored by render
// and editor alike, and saving it again writes the same text. A skin beside the data folder, in a folder whose name
// differs from it only in case, is the skin the reopened session shows; the session's own skin named again keeps
// what the session holds for it.
#include "PlugHostRunner.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace PlugHost {
namespace {

// plughost editor on plugIn with the arguments from, its state saved as the file state in scratch: the state's text.
std::string SavedEditorState(const CScratchFolder& scratch, const std::string& plugIn,
    const std::vector<std::string>& from, const std::string& state)
{
    std::vector<std::string> arguments = {"editor", "--plugin", plugIn, "--state-out", scratch.Path(state)};
    arguments.insert(arguments.end(), from.begin(), from.end());
    const SProgramRun run = RunPlugHostProgram(scratch, arguments);
    EXPECT_EQ(0, run.exitCode) << run.err.substr(0, 2000);
    EXPECT_EQ(std::string::npos, run.err.find("error")) << run.err.substr(0, 2000);
    return ReadFileText(scratch.Path(state));
}

TEST(SessionStateProgram, ALargeCollectionsSessionReadsBackAndSavesTheSameAgain)
{
    if (!kZandorDeliverables[0])
        GTEST_SKIP() << "the deliverables are not part of this build";
    CScratchFolder scratch;
    const std::string plugIn = kZandorDeliverables[0];
    std::ofstream(scratch.Path("bank.xml"))
        << "<SKIN><MODEL><COLLECTION id=\"bank\" count=\"1024\"><REPEAT count=\"20\">"
           "<PARAM id=\"$item_id$.p$index$\" max=\"1\" persistent=\"true\"/></REPEAT>"
           "</COLLECTION></MODEL></SKIN>";
    const auto save = [&](const std::vector<std::string>& from, const std::string& state) {
        return SavedEditorState(scratch, plugIn, from, state);
    };
    const std::string first = save({"--skin", scratch.Path("bank.xml")}, "first.state");
    ASSERT_GT(first.size(), 1024u * 1024u) << "past what the reader took before";
    // The chorus's gain and the last item's last value, changed in the session.
    const std::string last = "<name>bank[1023].p19</name><value>";
    std::string changed = ReplacedOnce(first, "<param0>0<", "<param0>5<");
    changed = ReplacedOnce(changed, last + "0<", last + "1<");
    std::ofstream(scratch.Path("changed.state"), std::ios::binary) << changed;

    WriteTestWav(scratch.Path("in.wav"), 44100, 2, std::vector<float>(2 * 256, 0.25f));
    const SProgramRun render = RunPlugHostProgram(scratch,
        {"render", "--plugin", plugIn, "--in", scratch.Path("in.wav"), "--out", scratch.Path("out.wav"), "--state-in",
            scratch.Path("changed.state"), "--state-out", scratch.Path("rendered.state")});
    ASSERT_EQ(0, render.exitCode) << render.err.substr(0, 2000);
    EXPECT_EQ("5", StateValue(ReadFileText(scratch.Path("rendered.state")), "param0"));

    const std::string restored = save({"--state-in", scratch.Path("changed.state")}, "restored.state");
    EXPECT_EQ("5", StateValue(restored, "param0"));
    EXPECT_NE(std::string::npos, restored.find(last + "1<"));
    EXPECT_TRUE(save({"--state-in", scratch.Path("restored.state")}, "again.state") == restored)
        << "a second save of the session differs";
}

// The session keeps the skin's whole path, since the data folder's name cut from it would lead to another folder:
// the reopened session shows the same skin, not the factory one, and keeps the path for the next save.
TEST(SessionStateProgram, ASkinInAFolderNamedLikeTheDataFolderInOtherCaseIsReopened)
{
    if (!kZandorDeliverables[0])
        GTEST_SKIP() << "the deliverables are not part of this build";
    CScratchFolder scratch;
    const std::string plugIn = scratch.Path("ZandorChorusStereo.so");
    std::filesystem::copy_file(kZandorDeliverables[0], plugIn);
    std::filesystem::copy(
        ZandorDataFolder(kZandorDeliverables[0]), ZandorDataFolder(plugIn), std::filesystem::copy_options::recursive);
    const std::string folder = scratch.Path("ZandorChorusStereo DATA/Skins");
    std::filesystem::create_directories(folder);
    const std::string skin = folder + "/mine.xml";
    std::ofstream(skin)
        << "<SKIN background_color=\"#204060\"><PARAM_TEXT param_id=\"dsp.input1\" width=\"120\"/></SKIN>";
    const auto open = [&](const std::vector<std::string>& from, const std::string& name) {
        std::vector<std::string> arguments = {"editor", "--plugin", plugIn, "--state-out",
            scratch.Path(name + ".state"), "--snapshot", scratch.Path(name + ".png")};
        arguments.insert(arguments.end(), from.begin(), from.end());
        const SProgramRun run = RunPlugHostProgram(scratch, arguments);
        EXPECT_EQ(0, run.exitCode) << run.err.substr(0, 2000);
        return ReadFileText(scratch.Path(name + ".state"));
    };
    const std::string factory = open({}, "factory");
    const std::string chosen = open({"--skin", skin}, "chosen");
    EXPECT_EQ(skin, StateValue(chosen, "skinFile"));
    const std::string reopened = open({"--state-in", scratch.Path("chosen.state")}, "reopened");
    EXPECT_EQ(skin, StateValue(reopened, "skinFile"));
    const std::string shown = PngPixelsFromRow(scratch.Path("chosen.png"), 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_NE(PngSize(scratch.Path("factory.png")), PngSize(scratch.Path("chosen.png"))) << "a skin of its own";
    EXPECT_TRUE(shown == PngPixelsFromRow(scratch.Path("reopened.png"), 0))
        << "the reopened session shows another skin";
}

// A skin author reloads an edited skin by naming the skin the session shows with --skin (here through a link to the
// file): the voices the session keeps past the skin's maximum, and their values, stay in the next session, and
// the skin allowing them again shows them all.
TEST(SessionStateProgram, TheSessionsSkinNamedAgainKeepsWhatTheSessionHolds)
{
    if (!kZandorDeliverables[0])
        GTEST_SKIP() << "the deliverables are not part of this build";
    CScratchFolder scratch;
    const std::string plugIn = kZandorDeliverables[0];
    const std::string skin = scratch.Path("voices.xml");
    const auto write = [&skin](int count, int max) {
        std::ofstream(skin, std::ios::trunc)
            << "<SKIN><MODEL><COLLECTION id=\"voices\" count=\"" << count << "\" min_count=\"1\" max_count=\"" << max
            << "\" persistent=\"true\"><PARAM id=\"$item_id$.level\" persistent=\"true\" max=\"1\" default=\"0.5\"/>"
               "</COLLECTION></MODEL></SKIN>";
    };
    const auto save = [&](const std::vector<std::string>& from, const std::string& state) {
        return SavedEditorState(scratch, plugIn, from, state);
    };
    const auto holds = [](const std::string& state, const std::string& name, const std::string& value) {
        return state.find("<name>" + name + "</name><value>" + value + "</value>") != std::string::npos;
    };
    write(6, 6);
    const std::string six = save({"--skin", skin}, "six.state");
    ASSERT_TRUE(holds(six, "voices.count", "6")) << six;
    ASSERT_TRUE(holds(six, "voices[5].level", "0.5")) << six;

    write(2, 3);
    std::filesystem::create_symlink(skin, scratch.Path("link.xml"));
    const std::string again
        = save({"--state-in", scratch.Path("six.state"), "--skin", scratch.Path("link.xml")}, "again.state");
    EXPECT_TRUE(holds(again, "voices.count", "6")) << again;
    EXPECT_TRUE(holds(again, "voices[5].level", "0.5")) << again;

    write(2, 6);
    const std::string back = save({"--state-in", scratch.Path("again.state")}, "back.state");
    EXPECT_TRUE(holds(back, "voices.count", "6")) << back;
    EXPECT_TRUE(holds(back, "voices[5].level", "0.5")) << back;
}

} // namespace
} // namespace PlugHost
