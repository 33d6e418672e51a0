// The plughost editor command on the deliverables: scripted user actions reach the parameters and the
// saved state, the window is written as PNG, message boxes go to stderr, mistakes are refused.
#include "PlugHostRunner.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace PlugHost {
namespace {

class EditorProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!kZandorDeliverables[0])
            GTEST_SKIP() << "the deliverables are not part of this build";
    }
    // Runs the editor with a script; the saved state.
    std::string RunScript(const char* plugIn, const std::string& script, SProgramRun* run = nullptr)
    {
        return RunEditorScript(scratch, plugIn, script, run);
    }
    CScratchFolder scratch;
};

} // namespace

TEST_F(EditorProgramTest, ScriptedDragOnTheGainKnobChangesGainInTheSavedState)
{
    for (const char* plugIn : kZandorDeliverables) {
        const std::string untouched = RunScript(plugIn, "");
        ASSERT_EQ("0", StateValue(untouched, "param0")) << plugIn;
        const std::string dragged = RunScript(plugIn, "# the gain knob, upwards\ndrag 55 106 55 6 8\nwait 100\n");
        EXPECT_EQ("20", StateValue(dragged, "param0")) << plugIn;
        EXPECT_EQ(StateValue(untouched, "param1"), StateValue(dragged, "param1")) << plugIn;
    }
}

// One pixel of a plain drag is a step a musician picks on every knob (0.1 Hz on Rate, of 0-20 Hz);
// with Shift a tenth of it, down to the digits the value shows.
TEST_F(EditorProgramTest, OnePixelOfDragStepsEachKnobByARoundAmount)
{
    const struct
    {
        const char* param;
        int x;
        int up; // pixels upwards: 1, or -1 where the default is the top
        double step;
    } knobs[] = {{"param0", 55, 1, 0.2}, {"param1", 137, -1, 0.5}, {"param2", 219, 1, 0.5}, {"param3", 301, 1, 0.1},
        {"param4", 383, 1, 0.5}, {"param5", 465, 1, 0.1}, {"param6", 547, 1, 0.5}};
    const std::string untouched = RunScript(kZandorDeliverables[0], "");
    for (const char* modifiers : {"", "shift"}) {
        std::string script = std::string("modifiers ") + modifiers + "\n";
        for (const auto& k : knobs)
            script += "drag " + std::to_string(k.x) + " 106 " + std::to_string(k.x) + " " + std::to_string(106 - k.up)
                + " 1\n";
        const std::string dragged = RunScript(kZandorDeliverables[0], script);
        for (const auto& k : knobs) {
            const double fine = *modifiers ? 0.1 : 1.0;
            EXPECT_NEAR(std::stod(StateValue(untouched, k.param)) + k.up * k.step * fine,
                std::stod(StateValue(dragged, k.param)), 1e-4)
                << k.param << " " << modifiers;
        }
    }
}

TEST_F(EditorProgramTest, RatesAMusicianPicksAreReachedByPlainDragsFromOtherValues)
{
    // A first drag leaves Rate at 0 Hz (10 pixels down from 0.40) or at 3.00 Hz (26 up); a second drag
    // from there reaches 0.40 Hz again, or a factory preset's 2.80 Hz.
    const struct
    {
        int first;
        int second;
        double rate;
    } cases[] = {{-10, 4, 0.4}, {26, -26, 0.4}, {-10, 28, 2.8}, {26, -2, 2.8}};
    for (const auto& c : cases) {
        // Apart by more than a double click's time.
        const std::string script = "drag 465 106 465 " + std::to_string(106 - c.first)
            + " 2\nwait 600\ndrag 465 106 465 " + std::to_string(106 - c.second) + " 2\n";
        EXPECT_NEAR(c.rate, std::stod(StateValue(RunScript(kZandorDeliverables[0], script), "param5")), 1e-4)
            << c.first << " then " << c.second;
    }
}

TEST_F(EditorProgramTest, NamedPageAndArrowKeysStepTheClickedKnob)
{
    const std::string clicked = StateValue(RunScript(kZandorDeliverables[0], "click 55 106\n"), "param0");
    const std::string up
        = StateValue(RunScript(kZandorDeliverables[0], "click 55 106\npress PageUp\npress Up\n"), "param0");
    const std::string down
        = StateValue(RunScript(kZandorDeliverables[0], "click 55 106\npress PageUp\npress Up\npress Down\n"), "param0");
    EXPECT_GT(std::stod(up), std::stod(down));
    EXPECT_GT(std::stod(down), std::stod(clicked));
}

TEST_F(EditorProgramTest, ADialogsModalRunPlaysTheActionsThatFollowUntilItEnds)
{
    // "Preset Settings..." from the menu; in the dialog (centred over the 600 x 300 editor at (40, 40) of the
    // desktop and kept on the screen, so at the screen's top-left corner, its content at (-40, -18) from the
    // editor's): the MIDI Input page, "Use global setting" off, 74 into the Gain row's CC field (Tab ends it:
    // Return would press Ok); Ok, or no more actions (a cancel).
    const std::string edit = "menu 10\nclick 200 200 right\ntab MIDI Input\nclick -9 23\nclick 181 162\n"
                             "press End\npress Backspace\npress Backspace\ntext 74\npress Tab\n";
    const std::string ok = RunScript(kZandorDeliverables[0], edit + "click 516 544\n");
    EXPECT_EQ("0", StateValue(ok, "MIDIInputDefault"));
    const size_t gain = ok.find("<number>", ok.find("<number>", ok.find("<MIDIInputSettings>")) + 1);
    ASSERT_NE(std::string::npos, gain) << ok;
    EXPECT_EQ("74", StateValue(ok.substr(gain), "number"));
    EXPECT_EQ("1", StateValue(RunScript(kZandorDeliverables[0], edit), "MIDIInputDefault"));
}

// A paste repeated over and over into a settings field stops at its limit: 64 characters in a controller number
// field (a 7 typed into the full field is not taken, and the zeros give controller 0), the longest path in the
// global skin path field (the skin that does not load is named whole in its message).
TEST_F(EditorProgramTest, PastesIntoTheSettingsFieldsStopAtTheirLimits)
{
    const std::string state = RunScript(kZandorDeliverables[0],
        "menu 10\nclick 200 200 right\ntab MIDI Input\nclick -9 23\nclick 181 162\n" + PasteOverAndOver("0", 5)
            + "text 7\npress Return\nclick 516 544\n");
    const size_t gain = state.find("<number>", state.find("<number>", state.find("<MIDIInputSettings>")) + 1);
    ASSERT_NE(std::string::npos, gain) << state;
    EXPECT_EQ("0", StateValue(state.substr(gain), "number"));

    SProgramRun run;
    RunScript(kZandorDeliverables[0],
        "menu 11\nclick 200 200 right\ntab Skin\nclick 91 48\n" + PasteOverAndOver("/x", 8)
            + "click 516 544\nwait 200\n",
        &run);
    // The skin that is not there is told a moment later, with its path whole.
    const std::string told = "Could not load skin \"";
    const size_t path = run.err.find(told + "/x/x/");
    ASSERT_NE(std::string::npos, path) << run.err.substr(0, 500);
    const size_t end = run.err.find("\". ", path + told.size());
    ASSERT_NE(std::string::npos, end);
    EXPECT_EQ(size_t(PATH_MAX), end - path - told.size());
}

TEST_F(EditorProgramTest, UndoButtonAfterADragRestoresTheParameter)
{
    EXPECT_EQ("0", StateValue(RunScript(kZandorDeliverables[0], "drag 55 106 55 6\nclick 388 20\n"), "param0"));
}

TEST_F(EditorProgramTest, AClickOnAKnobThenOnWhatTakesNoFocusLeavesTheEditorRunning)
{
    // The background, a label, a value text, the disabled Undo and Redo, then a switch's label.
    const char* const elsewhere[] = {"300 270", "55 64", "55 145", "388 20", "468 20", "96 191"};
    for (const char* plugIn : kZandorDeliverables)
        for (const char* point : elsewhere) {
            const std::string state = RunScript(
                plugIn, "click 55 106\nclick " + std::string(point) + "\nclick 96 228\nclick " + point + "\nkey 126\n");
            EXPECT_EQ("0", StateValue(state, "param0")) << plugIn << " at " << point;
        }
}

TEST_F(EditorProgramTest, ChangesFromOutsideTheKnobsShowAsInAnEditorOpenedOnTheSavedState)
{
    // Undo, redo and a factory preset from the menu; the pointer then leaves the editor.
    const char* const scripts[] = {"drag 55 106 55 6 8\nwait 100\nclick 388 20\n",
        "drag 55 106 55 6 8\nwait 100\nclick 388 20\nwait 100\nclick 468 20\n", "menu 0 3\nclick 308 20\n"};
    for (const char* plugIn : kZandorDeliverables)
        for (const char* script : scripts) {
            std::ofstream(scratch.Path("events.txt")) << script << "move 590 290\nwait 100\n";
            const std::string state = scratch.Path("state.xml");
            SProgramRun run = RunPlugHostProgram(scratch,
                {"editor", "--plugin", plugIn, "--events", scratch.Path("events.txt"), "--state-out", state,
                    "--snapshot", scratch.Path("changed.png")});
            ASSERT_EQ(0, run.exitCode) << run.err;
            run = RunPlugHostProgram(
                scratch, {"editor", "--plugin", plugIn, "--state-in", state, "--snapshot", scratch.Path("opened.png")});
            ASSERT_EQ(0, run.exitCode) << run.err;
            const std::string changed = PngPixelsBelowTheTitleBand(scratch.Path("changed.png"));
            ASSERT_FALSE(changed.empty());
            EXPECT_TRUE(changed == PngPixelsBelowTheTitleBand(scratch.Path("opened.png"))) << plugIn << ": " << script;
        }
}

// A session of drags, Undo and Redo (also run under ThreadSanitizer: each edit's end and each step
// saves or restores the state from inside listener notifications and invoker calls).
TEST_F(EditorProgramTest, UndoAndRedoWalkTheHistoryOfDrags)
{
    const std::string drags = "drag 55 106 55 6 8\nwait 100\ndrag 300 106 300 136 6\nwait 100\n";
    const std::string undo = "click 388 20\nwait 50\n", redo = "click 468 20\nwait 50\n";
    const std::string dragged = RunScript(kZandorDeliverables[0], drags);
    EXPECT_EQ("20", StateValue(dragged, "param0"));
    const std::string lowDelay = StateValue(dragged, "param3");
    EXPECT_GT(20.0, std::atof(lowDelay.c_str()));
    const struct
    {
        std::string script;
        const char* gain;
        std::string delay;
    } cases[] = {
        {drags + undo, "20", "20"},
        {drags + undo + redo, "20", lowDelay},
        {drags + undo + redo + undo + undo, "0", "20"},
        {drags + undo + redo + undo + undo + redo, "20", "20"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        const std::string state = RunScript(kZandorDeliverables[0], c.script);
        EXPECT_EQ(c.gain, StateValue(state, "param0"));
        EXPECT_EQ(c.delay, StateValue(state, "param3"));
    }
}

TEST_F(EditorProgramTest, SnapshotIsAPictureOfTheEditor)
{
    const std::string png = scratch.Path("editor.png");
    const SProgramRun run
        = RunPlugHostProgram(scratch, {"editor", "--plugin", kZandorDeliverables[0], "--snapshot", png});
    ASSERT_EQ(0, run.exitCode) << run.err;
    const std::string bytes = ReadFileText(png);
    ASSERT_GT(bytes.size(), 1000u);
    EXPECT_EQ(std::string("\x89PNG", 4), bytes.substr(0, 4));
}

TEST_F(EditorProgramTest, PresetSkinInsideTheDataFolderIsSavedRelativeToIt)
{
    const std::string plugIn = kZandorDeliverables[0];
    const std::string skin = ZandorDataFolder(plugIn) + "/Skins/default.xml";
    const std::string state = scratch.Path("state.xml");
    const SProgramRun run
        = RunPlugHostProgram(scratch, {"editor", "--plugin", plugIn, "--skin", skin, "--state-out", state});
    ASSERT_EQ(0, run.exitCode) << run.err;
    EXPECT_EQ(std::string::npos, run.err.find("[alert")) << run.err;
    const std::string saved = ReadFileText(state);
    EXPECT_EQ("0", StateValue(saved, "useDefault"));
    EXPECT_EQ("Skins/default.xml", StateValue(saved, "skinFile"));
}

TEST_F(EditorProgramTest, BrokenPresetSkinShowsItsMessageBoxesOnStderr)
{
    std::ofstream(scratch.Path("broken.xml")) << "<skin broken";
    const SProgramRun run = RunPlugHostProgram(
        scratch, {"editor", "--plugin", kZandorDeliverables[0], "--skin", scratch.Path("broken.xml")});
    ASSERT_EQ(0, run.exitCode) << run.err;
    EXPECT_NE(std::string::npos, run.err.find("Skin Parsing Error"));
    EXPECT_NE(std::string::npos, run.err.find("broken.xml"));
}

TEST_F(EditorProgramTest, TheAboutBoxOfASkinWithHostileTextsIsBounded)
{
    // The factory skin beside its pictures, with 12,000 line breaks in its comment and a 60 KB author.
    const std::string skins = ZandorDataFolder(kZandorDeliverables[0]) + "/Skins";
    std::string skin = ReadFileText(skins + "/default.xml");
    const std::string texts = "author=\"Zandor\" comment=\"The skin that comes with the plug-in.\"";
    const size_t at = skin.find(texts);
    ASSERT_NE(std::string::npos, at);
    std::string breaks;
    for (int i = 0; i < 12000; ++i)
        breaks += "&#10;";
    skin.replace(at, texts.size(), "author=\"" + std::string(60000, 'x') + "\" comment=\"" + breaks + "\"");
    for (const auto& entry : std::filesystem::directory_iterator(skins))
        if (entry.path().extension() == ".png")
            std::filesystem::copy_file(entry.path(), scratch.Path(entry.path().filename().string()));
    std::ofstream(scratch.Path("hostile.xml")) << skin;
    std::ofstream(scratch.Path("about.events")) << "click 548 20\n";
    const SProgramRun run = RunPlugHostProgram(scratch,
        {"editor", "--plugin", kZandorDeliverables[0], "--skin", scratch.Path("hostile.xml"), "--events",
            scratch.Path("about.events")});
    ASSERT_EQ(0, run.exitCode) << run.err.substr(0, 2000);
    const size_t about = run.err.find("[alert 1] About ");
    ASSERT_NE(std::string::npos, about) << run.err.substr(0, 2000);
    const std::string box = run.err.substr(about, run.err.find("LICENSE-2.0", about) - about);
    EXPECT_NE(std::string::npos, box.find("Skin design: xxx")) << box;
    EXPECT_LT(box.size(), 1500u);
    EXPECT_LT(std::count(box.begin(), box.end(), '\n'), 30);
}

// A skin file larger than the skin engine reads (here one of 1 GB that holds nothing, or one just past the
// bound under plughost's own bound for --skin) is refused before it is read, whichever way it comes: the
// parse report names it, and the factory skin stands in.
TEST_F(EditorProgramTest, ASkinFilePastTheBoundIsRefusedUnreadAtEveryDoor)
{
    const std::string plugIn = kZandorDeliverables[0];
    const std::string huge = scratch.Path("huge.xml");
    std::ofstream(huge).close();
    std::filesystem::resize_file(huge, 1ull << 30);
    const std::string past = scratch.Path("past.xml");
    std::ofstream(past).close();
    std::filesystem::resize_file(past, (16ull << 20) + 1);
    std::ofstream(scratch.Path("including.xml")) << "<SKIN><INCLUDE file=\"huge.xml\"/></SKIN>";
    // A session naming the factory skin as its preset's, and the same naming the huge file.
    const std::string factorySkin = ZandorDataFolder(plugIn) + "/Skins/default.xml";
    const std::string state = scratch.Path("state.xml");
    ASSERT_EQ(0,
        RunPlugHostProgram(scratch, {"editor", "--plugin", plugIn, "--skin", factorySkin, "--state-out", state})
            .exitCode);
    std::string session = ReadFileText(state);
    const size_t named = session.find("Skins/default.xml");
    ASSERT_NE(std::string::npos, named);
    session.replace(named, std::strlen("Skins/default.xml"), huge);
    // The chunk's size comes first in its header.
    const int32_t size = static_cast<int32_t>(session.size());
    std::memcpy(&session[0], &size, sizeof size);
    std::ofstream(scratch.Path("session.xml"), std::ios::binary) << session;
    const std::string factory = scratch.Path("factory.png");
    ASSERT_EQ(0, RunPlugHostProgram(scratch, {"editor", "--plugin", plugIn, "--snapshot", factory}).exitCode);

    const std::string prefs = scratch.Path("config/Zandor/") + std::filesystem::path(plugIn).stem().string();
    const struct
    {
        const char* door;
        std::vector<std::string> options;
        std::string refused;
        bool global;
    } doors[] = {
        {"--skin", {"--skin", past}, past, false},
        {"an include of --skin", {"--skin", scratch.Path("including.xml")}, huge, false},
        {"the preset's skin in a session", {"--state-in", scratch.Path("session.xml")}, huge, false},
        {"the global skin", {}, huge, true},
    };
    for (const auto& d : doors) {
        SCOPED_TRACE(d.door);
        std::filesystem::remove_all(scratch.Path("config"));
        if (d.global) {
            std::filesystem::create_directories(prefs);
            std::ofstream(prefs + "/global.pref")
                << "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<GlobalSettings>"
                << "<version>2</version><skinFile>" << huge << "</skinFile></GlobalSettings>\n";
        }
        const std::string snapshot = scratch.Path("snapshot.png");
        // The report of the skin the editor opens on comes a moment later, meant for the window.
        std::ofstream(scratch.Path("later.events")) << "wait 200\n";
        std::vector<std::string> arguments{
            "editor", "--plugin", plugIn, "--snapshot", snapshot, "--events", scratch.Path("later.events")};
        arguments.insert(arguments.end(), d.options.begin(), d.options.end());
        const SProgramRun run = RunPlugHostProgram(scratch, arguments);
        ASSERT_EQ(0, run.exitCode) << run.err.substr(0, 2000);
        EXPECT_NE(std::string::npos, run.err.find(d.refused + ": more than 16777216 bytes; the file is not read."))
            << run.err.substr(0, 2000);
        EXPECT_EQ(PngPixelsFromRow(factory, 0), PngPixelsFromRow(snapshot, 0));
    }
}

// A skin of thousands of exposure patterns and ids each holding the middle of every one (which keeps
// a star of each live to the id's end) is refused once matching them ran out of work, and the factory
// skin loaded after it stands in, its own names matched afresh.
TEST_F(EditorProgramTest, SkinRunningTheExposureWorkOutIsRefusedForTheFactorySkin)
{
    std::string skin = "<SKIN><MODEL>";
    std::string id = "c[";
    for (int i = 0; i < 2000; ++i) {
        skin += "<PARAM id=\"c[*].p" + std::to_string(i) + ".c[*]Q*]\" exposed=\"true\"/>";
        id += "0].p" + std::to_string(i) + ".c[";
    }
    for (int i = 0; i < 20; ++i)
        skin += "<PARAM id=\"" + id + std::string(i, 'x') + "]Q]\"/>";
    std::ofstream(scratch.Path("hostile.xml")) << skin << "</MODEL></SKIN>";
    const std::string factory = scratch.Path("factory.png");
    ASSERT_EQ(
        0, RunPlugHostProgram(scratch, {"editor", "--plugin", kZandorDeliverables[0], "--snapshot", factory}).exitCode);
    const std::string snapshot = scratch.Path("snapshot.png");
    const SProgramRun run = RunPlugHostProgram(scratch,
        {"editor", "--plugin", kZandorDeliverables[0], "--skin", scratch.Path("hostile.xml"), "--snapshot", snapshot});
    ASSERT_EQ(0, run.exitCode) << run.err.substr(0, 2000);
    EXPECT_NE(std::string::npos, run.err.find("error: The skin's exposure patterns (ids holding \"*\") take more than"))
        << run.err.substr(0, 2000);
    const size_t refusal = run.err.find("Skin Parsing Error");
    EXPECT_EQ(std::string::npos, run.err.find("Skin Parsing Error", refusal + 1)) << run.err.substr(0, 2000);
    EXPECT_EQ(PngPixelsFromRow(factory, 0), PngPixelsFromRow(snapshot, 0));
}

TEST_F(EditorProgramTest, ScriptMistakesAreRefusedWithTheirLine)
{
    const struct
    {
        const char* script;
        const char* message;
    } cases[] = {{"move 1 2\nwiggle 3\n", "events line 2: unknown action wiggle"},
        {"drag 1 2 3\n", "events line 1: drag needs 4 numbers"}, {"move a b\n", "move needs numbers, got a"},
        {"wait -5\n", "wait needs a time of 0 or more"}, {"down sideways\n", "unknown button sideways"},
        {"wheel 1 extra\n", "unexpected extra"}, {"press\n", "press needs a key name"},
        {"press return\n", "press needs a key name (Return, Enter"}, {"tab\n", "tab needs a label"},
        {"tab Nowhere\n", "events line 1: no tab Nowhere"}};
    for (const auto& c : cases) {
        std::ofstream(scratch.Path("bad.txt"), std::ios::trunc) << c.script;
        const SProgramRun run = RunPlugHostProgram(
            scratch, {"editor", "--plugin", kZandorDeliverables[0], "--events", scratch.Path("bad.txt")});
        EXPECT_NE(0, run.exitCode) << c.script;
        EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
    }
}

#ifdef PLUGHOST_TEST_PLUGIN
TEST(EditorProgram, PlugInWithoutAnEditorCannotOpenOne)
{
    CScratchFolder scratch;
    const SProgramRun run = RunPlugHostProgram(scratch, {"editor", "--plugin", PLUGHOST_TEST_PLUGIN});
    EXPECT_NE(0, run.exitCode);
    EXPECT_NE(std::string::npos, run.err.find("the editor cannot open"));
}
#endif

} // namespace PlugHost
