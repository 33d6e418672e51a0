// The plughost editor on the deliverables, where a musician lost settings before: a Learn with no
// message, an Undo next to a plug-in model's link, presets whose numbers do not read, a skin named
// by a relative path.
#include "PlugHostRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <regex>

namespace PlugHost {
namespace {

class EditorFaultsProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!kZandorDeliverables[0])
            GTEST_SKIP() << "the deliverables are not part of this build";
    }
    std::string RunScript(const std::string& plugIn, const std::string& script, SProgramRun* run = nullptr)
    {
        return RunEditorScript(scratch, plugIn, script, run);
    }
    // Runs plughost to its end in folder (its output in the scratch folder, as StartPlugHostProgram does).
    SProgramRun RunIn(const std::string& folder, const std::vector<std::string>& arguments)
    {
        std::vector<std::string> command{PLUGHOST_PROGRAM};
        command.insert(command.end(), arguments.begin(), arguments.end());
        posix_spawn_file_actions_t actions;
        posix_spawn_file_actions_init(&actions);
        posix_spawn_file_actions_addchdir_np(&actions, folder.c_str());
        posix_spawn_file_actions_addopen(
            &actions, 1, scratch.Path("stdout.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        posix_spawn_file_actions_addopen(
            &actions, 2, scratch.Path("stderr.txt").c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        const pid_t child = SpawnProgram(command, &actions, {"XDG_CONFIG_HOME=" + scratch.Path("config")});
        posix_spawn_file_actions_destroy(&actions);
        return CollectPlugHostProgram(scratch, child);
    }
    CScratchFolder scratch;
};

// The pop-up menu's entries, separators counted, and the parts of the editor and of the settings
// dialog (centred over the editor and kept on the screen: its content at (-40, -18) from the editor's) the scripts
// use.
const char kOpenMenu[] = "click 200 200 right\n";
const char kLoadPresetEntry[] = "menu 8\n";
const char kPresetSettingsEntry[] = "menu 10\n";
const char kDragGain[] = "drag 55 106 55 66 8\nwait 100\n";
const char kDragWet[] = "drag 218 106 218 136 8\nwait 100\n";
const char kUndo[] = "click 388 20\nwait 100\n";

} // namespace

TEST_F(EditorFaultsProgramTest, LearnWithNoMessageReceivedKeepsTheRowsMapping)
{
    // MIDI Input, "Use global setting" off, Learn in the Wet row down and up again, Ok.
    const std::string script = std::string(kPresetSettingsEntry) + kOpenMenu
        + "tab MIDI Input\nclick -9 23\nclick 291 222\nwait 100\nclick 291 222\nclick 516 544\n";
    for (const char* plugIn : kZandorDeliverables) {
        const std::string state = RunScript(plugIn, script);
        EXPECT_EQ("0", StateValue(state, "MIDIInputDefault")) << plugIn;
        const std::string settings = state.substr(state.find("<MIDIInputSettings>"));
        // Rows in order: Bypass, Gain, Dry, Wet; Wet listens to CC 3 on any channel.
        size_t at = 0;
        for (int row = 0; row < 4; ++row)
            at = settings.find("<channel>", at + 1);
        ASSERT_NE(std::string::npos, at) << settings;
        EXPECT_EQ("0", StateValue(settings.substr(at), "channel")) << plugIn;
        EXPECT_EQ("3", StateValue(settings.substr(at), "number")) << plugIn;
    }
}

TEST_F(EditorFaultsProgramTest, UndoBesideAModelLinkRestoresTheParameterTheUserSet)
{
    // A copy of the deliverable whose model links a value of its own, 0.55 of the range, to Wet.
    const std::string plugIn = CopyZandorPlugIn(scratch, kZandorDeliverables[0]);
    std::ofstream(ZandorDataFolder(plugIn) + "/Model/model.model", std::ios::trunc)
        << "<MODEL id=\"mine\"><PARAM id=\"macro\" min=\"0\" max=\"1\" default=\"0.55\" persistent=\"true\"/>"
           "<PARAM_LINK from=\"macro\" to=\"dsp.input3\" normalized=\"true\"/></MODEL>";
    ASSERT_EQ("55", StateValue(RunScript(plugIn, ""), "param2")) << "the link sets Wet";
    const std::string wetDragged = StateValue(RunScript(plugIn, kDragWet), "param2");
    ASSERT_NE("55", wetDragged);
    const std::string undone = RunScript(plugIn, std::string(kDragWet) + kDragGain + kUndo);
    EXPECT_EQ("0", StateValue(undone, "param0")) << "Gain goes back";
    EXPECT_EQ(wetDragged, StateValue(undone, "param2")) << "Wet stays where it was dragged";
    EXPECT_EQ("0.55000001192", StateValue(undone.substr(undone.find("<mine>")), "value")) << "the model value stays";
}

TEST_F(EditorFaultsProgramTest, PresetsWithNumbersThatDoNotReadAreRefusedWholeAndLeaveNoUndoStep)
{
    // A preset of the Delay knob dragged down: Gain 0, Delay below its 20 ms.
    std::string preset = RunScript(kZandorDeliverables[0], "drag 300 106 300 136 6\nwait 100\n");
    // The state chunk's XML alone, as a preset file holds it.
    preset = preset.substr(preset.find("<?xml"));
    const std::string delay = StateValue(preset, "param3");
    ASSERT_GT(20.0, std::atof(delay.c_str()));
    const std::regex number(">-?[0-9][0-9.e+-]*<");
    const struct
    {
        const char* name;
        std::string text;
    } cases[] = {
        {"every number abc", std::regex_replace(preset, number, ">abc<")},
        {"Gain 1e999", std::regex_replace(preset, std::regex("<param0>0<"), "<param0>1e999<")},
        {"Gain 12abc", std::regex_replace(preset, std::regex("<param0>0<"), "<param0>12abc<")},
        {"Gain nan", std::regex_replace(preset, std::regex("<param0>0<"), "<param0>nan<")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_NE(preset, c.text);
        std::ofstream(scratch.Path("bad.preset"), std::ios::trunc) << c.text;
        // Gain up, the preset, Undo: with nothing recorded for the preset, Undo takes the drag back.
        SProgramRun run;
        const std::string state = RunScript(kZandorDeliverables[0],
            std::string(kDragGain) + "panel " + scratch.Path("bad.preset") + "\n" + kLoadPresetEntry + kOpenMenu
                + "wait 100\n" + kUndo,
            &run);
        EXPECT_NE(
            std::string::npos, run.err.find("Load Preset Error: Could not load preset file. Invalid preset file."))
            << run.err;
        EXPECT_EQ("0", StateValue(state, "param0"));
        EXPECT_EQ("20", StateValue(state, "param3"));
    }
    // The same preset as it was loads, as a step of its own.
    std::ofstream(scratch.Path("good.preset"), std::ios::trunc) << preset;
    SProgramRun run;
    const std::string loaded = RunScript(kZandorDeliverables[0],
        std::string(kDragGain) + "panel " + scratch.Path("good.preset") + "\n" + kLoadPresetEntry + kOpenMenu
            + "wait 100\n",
        &run);
    EXPECT_EQ(std::string::npos, run.err.find("[alert")) << run.err;
    EXPECT_EQ("0", StateValue(loaded, "param0"));
    EXPECT_EQ(delay, StateValue(loaded, "param3"));
}

TEST_F(EditorFaultsProgramTest, APresetSkinNamedRelativelyIsFoundFromAnotherFolder)
{
    std::filesystem::create_directories(scratch.Path("here/skins"));
    std::filesystem::create_directories(scratch.Path("elsewhere"));
    std::ofstream(scratch.Path("here/skins/mine.xml"))
        << "<SKIN><PARAM_TEXT param_id=\"dsp.input1\" width=\"120\"/></SKIN>";
    const std::string state = scratch.Path("state.xml");
    SProgramRun run = RunIn(scratch.Path("here"),
        {"editor", "--plugin", kZandorDeliverables[0], "--skin", "skins/mine.xml", "--state-out", state, "--snapshot",
            scratch.Path("here.png")});
    ASSERT_EQ(0, run.exitCode) << run.err;
    EXPECT_EQ(std::filesystem::canonical(scratch.Path("here/skins/mine.xml")).string(),
        StateValue(ReadFileText(state), "skinFile"));
    run = RunIn(scratch.Path("elsewhere"),
        {"editor", "--plugin", kZandorDeliverables[0], "--state-in", state, "--snapshot",
            scratch.Path("elsewhere.png")});
    ASSERT_EQ(0, run.exitCode) << run.err;
    EXPECT_EQ(std::string::npos, run.err.find("[alert")) << run.err;
    const std::string shown = PngPixelsFromRow(scratch.Path("here.png"), 0);
    ASSERT_FALSE(shown.empty());
    EXPECT_TRUE(shown == PngPixelsFromRow(scratch.Path("elsewhere.png"), 0)) << "the same skin";
}

} // namespace PlugHost
