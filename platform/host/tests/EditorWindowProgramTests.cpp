// plughost editor --window on a virtual X server of the test's own: what xdotool does with the real
// pointer and keys in the X windows reaches the plug-in and the state written when plughost is asked to end.
#include "PlugHostRunner.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <fstream>
#include <optional>
#include <string>
#include <sys/resource.h>
#include <sys/stat.h>
#include <vector>

namespace PlugHost {
namespace {

const char* const kPlugIn = kZandorDeliverables[0];

// Where a person clicks in the pop-up menu opened by a right click at (200, 200) of the editor: the menu's corner
// lies at the pointer, its first item ("Factory Presets") 4 pixels below, and the pointer over that item opens its
// sub-menu beside it, level with it; points from the editor's corner.
const char* const kXdoOpenMenu = "mousemove --window %1 200 200 click 3";
const char* const kOverFactoryPresets = "mousemove --window %1 220 214";
const char* const kFourthFactoryPreset = "mousemove --window %1 400 274 click 1";
const char* const kLoadPreset = "mousemove --window %1 220 341 click 1";
const char* const kSavePreset = "mousemove --window %1 220 361 click 1";
const char* const kPresetSettings = "mousemove --window %1 220 381 click 1";
const char* const kAbout = "mousemove --window %1 220 470 click 1";
// The gain knob dragged upwards: gain 20 dB.
const char* const kXdoDragGain
    = "mousemove --window %1 55 106 mousedown 1 mousemove --window %1 55 56 mousemove --window %1 55 6 mouseup 1";

// The pop-up menu's "Global Settings...", and in that dialog's window its MIDI Input tab, the Gain row's channel and
// CC fields and Ok; a script gives these points from the editor's corner (the dialog's content lies at (-40, -18)
// from it).
const char* const kGlobalSettings = "mousemove --window %1 220 401 click 1";
const int kMIDIInputTab[] = {367, 14};
const int kGainChannel[] = {176, 148};
const int kGainCC[] = {221, 148};
const int kSettingsOk[] = {556, 562};

class EditorWindowProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!kPlugIn)
            GTEST_SKIP() << "the deliverables are not part of this build";
        if (!DisplayToolsPresent(display))
            GTEST_SKIP() << "Xvfb and xdotool are not installed";
    }
    // Shows the editor, runs each step (a shell script on the display) in turn, ends the session (by default asks
    // plughost to end with SIGTERM, which ends with 0); the state it saved. A step of xdotool words alone finds the
    // editor's window first (%1).
    std::string Session(const std::vector<std::string>& steps, const std::vector<std::string>& environment = {},
        SProgramRun* output = nullptr, const std::function<SProgramRun(CWindowedEditor&)>& end = nullptr,
        int exitCode = 0)
    {
        const std::string state = scratch.Path("state.xml");
        std::remove(state.c_str());
        CWindowedEditor editor(display, scratch, {"--plugin", kPlugIn, "--state-out", state}, environment);
        for (const std::string& step : steps)
            if (step.compare(0, 5, "wait ") == 0 || step.compare(0, 4, "key ") == 0)
                EXPECT_EQ(0, display.Run(step.compare(0, 4, "key ") == 0 ? "xdotool " + step : step.substr(5))) << step;
            else
                EXPECT_EQ(0, display.Xdotool("search --sync --name 'plughost editor' " + step)) << step;
        const SProgramRun run = end ? end(editor) : editor.Stop();
        EXPECT_EQ(exitCode, run.exitCode) << run.err;
        if (output)
            *output = run;
        return ReadFileText(state);
    }
    std::string Session(const std::string& actions) { return Session(std::vector<std::string>{actions}); }
    // Waits for that many shown windows of the name.
    std::string WaitFor(const std::string& name, int count)
    {
        return "wait until [ \"$(xdotool search --onlyvisible --name '" + name + "' | wc -l)\" -eq "
            + std::to_string(count) + " ]; do :; done";
    }
    // Waits until the window of the name has the keyboard focus (the host gives it as the desktop's key window
    // changes, as a window manager would).
    std::string WaitForFocus(const std::string& name)
    {
        return "wait until [ \"$(xdotool getwindowfocus)\" = \"$(xdotool search --name '" + name + "')\" ]; do :; done";
    }
    // The state a scripted session (no window) saves.
    std::string Scripted(const std::string& script) { return RunEditorScript(scratch, kPlugIn, script); }
    // The parameters of a state, in order.
    std::vector<std::string> Parameters(const std::string& state)
    {
        std::vector<std::string> values;
        for (int i = 0; !StateValue(state, "param" + std::to_string(i)).empty(); ++i)
            values.push_back(StateValue(state, "param" + std::to_string(i)));
        return values;
    }

    CXvfbDisplay display;
    CScratchFolder scratch;
};

} // namespace

TEST_F(EditorWindowProgram, DragInTheRealWindowChangesGainInTheSavedState)
{
    // The host's window the editor sits in shows as the editor's own X window, not as one more.
    const std::string state = Session({kXdoDragGain, WaitFor("^plughost", 1)});
    EXPECT_EQ("20", StateValue(state, "param0")) << state;
}

TEST_F(EditorWindowProgram, PageAndArrowKeysOfTheServerStepTheClickedKnob)
{
    const std::string clicked = StateValue(Session("mousemove --window %1 55 106 click 1"), "param0");
    const std::string stepped
        = StateValue(Session("mousemove --window %1 55 106 click 1 key Prior key Up key KP_Up"), "param0");
    ASSERT_FALSE(clicked.empty());
    ASSERT_FALSE(stepped.empty());
    EXPECT_GT(std::stod(stepped), std::stod(clicked));
}

TEST_F(EditorWindowProgram, AFactoryPresetPickedInTheMenuWithThePointerSetsTheKnobs)
{
    const std::vector<std::string> untouched = Parameters(Scripted(""));
    const std::vector<std::string> preset = Parameters(Scripted("menu 0 3\nclick 200 200 right\n"));
    ASSERT_NE(untouched, preset);
    const std::string state = Session({kXdoOpenMenu, WaitFor("plughost menu", 1), kOverFactoryPresets,
        WaitFor("plughost menu", 2), kFourthFactoryPreset, WaitFor("plughost menu", 0)});
    EXPECT_EQ(preset, Parameters(state));
}

TEST_F(EditorWindowProgram, EscapeClosesTheMenuWithoutAChange)
{
    const std::vector<std::string> untouched = Parameters(Scripted(""));
    std::vector<std::string> dragged = untouched;
    dragged[0] = "20";
    // The editor takes the pointer again once the menu is gone.
    const std::string state
        = Session({kXdoOpenMenu, WaitFor("plughost menu", 1), "key Escape", WaitFor("plughost menu", 0), kXdoDragGain});
    EXPECT_EQ(dragged, Parameters(state));
}

TEST_F(EditorWindowProgram, TheAboutBoxOpensFromTheMenuAndClosesWithReturn)
{
    const std::string about = "^About Zandor.s Chorus \\(Stereo\\)$";
    SProgramRun run;
    Session({kXdoOpenMenu, WaitFor("plughost menu", 1), kAbout, WaitFor(about, 1), WaitForFocus(about), "key Return",
                WaitFor(about, 0)},
        {}, &run);
    EXPECT_NE(std::string::npos, run.err.find("About Zandor's Chorus (Stereo): Zandor's Chorus (Stereo)")) << run.err;
}

// Without a window manager only the host gives an editor the server's keys: every click on one gives them to it,
// whether or not it had them last it knew. Two editors, a click on A's Gain, on B's Wet, on A's Wet (not where A's
// last click was: that would be a double click): after each the keys are the clicked editor's, and Up steps the knob
// just clicked.
TEST_F(EditorWindowProgram, EveryClickGivesItsEditorTheKeysWithoutAWindowManager)
{
    CScratchFolder second("second");
    const std::string editors = "xdotool search --onlyvisible --name '^plughost editor$'";
    const auto shown = [&](int count) {
        return "until [ \"$(" + editors + " | wc -l)\" -eq " + std::to_string(count) + " ]; do :; done; ";
    };
    CWindowedEditor a(display, scratch, {"--plugin", kPlugIn, "--state-out", scratch.Path("state.xml")});
    ASSERT_EQ(0, display.Run(shown(1) + editors + " > '" + scratch.Path("a") + "'"));
    const std::string windowA = std::to_string(std::atol(ReadFileText(scratch.Path("a")).c_str()));
    // B shows over A: it is moved beside it.
    CWindowedEditor b(display, second, {"--plugin", kPlugIn, "--state-out", second.Path("state.xml")});
    ASSERT_EQ(0, display.Run(shown(2) + editors + " | grep -vx " + windowA + " > '" + scratch.Path("b") + "'"));
    const std::string windowB = std::to_string(std::atol(ReadFileText(scratch.Path("b")).c_str()));
    ASSERT_EQ(0, display.Xdotool("windowmove --sync " + windowB + " 640 0"));
    const struct
    {
        const char* what;
        const std::string& window;
        const char* knob;
    } clicks[] = {{"A's Gain", windowA, "55 106"}, {"B's Wet", windowB, "217 106"}, {"A's Wet", windowA, "217 106"}};
    for (const auto& click : clicks)
        ASSERT_EQ(0,
            display.Run("xdotool mousemove --window " + click.window + " " + click.knob
                + " click 1 && until [ \"$(xdotool " + "getwindowfocus)\" = " + click.window
                + " ]; do :; done && xdotool key Up"))
            << "the keys given to the editor by a click on " << click.what;
    const SProgramRun runA = a.Stop(), runB = b.Stop();
    ASSERT_EQ(0, runA.exitCode) << runA.err;
    ASSERT_EQ(0, runB.exitCode) << runB.err;
    const std::string stateA = ReadFileText(scratch.Path("state.xml")), stateB = ReadFileText(second.Path("state.xml"));
    ASSERT_FALSE(StateValue(stateA, "param0").empty()) << stateA;
    ASSERT_FALSE(StateValue(stateB, "param0").empty()) << stateB;
    // Gain and Wet as they were (0 dB, 70 %) or a step up.
    EXPECT_GT(std::stod(StateValue(stateA, "param0")), 0.0) << "A's Gain";
    EXPECT_EQ("0", StateValue(stateB, "param0")) << "B's Gain";
    EXPECT_GT(std::stod(StateValue(stateB, "param2")), 70.0) << "B's Wet";
    EXPECT_EQ(StateValue(stateB, "param2"), StateValue(stateA, "param2")) << "A's Wet";
}

TEST_F(EditorWindowProgram, APresetSavedToATypedPathLoadsInASecondInstance)
{
    const std::string home = scratch.Path("home");
    ASSERT_EQ(0, mkdir(home.c_str(), 0700));
    const std::string preset = home + "/warm.preset";
    const std::string saved = Session({kXdoDragGain, kXdoOpenMenu, WaitFor("plughost menu", 1), kSavePreset,
        WaitFor("Save Preset As", 1), WaitForFocus("Save Preset As"),
        "wait xdotool type '" + preset + "' && xdotool key Return", WaitFor("Save Preset As", 0)});
    ASSERT_EQ("20", StateValue(saved, "param0"));
    ASSERT_NE(std::string::npos, ReadFileText(preset).find("<param0>20</param0>"));

    // The open panel starts in the home folder, where the preset is the only file: a double click loads it.
    const std::string loaded
        = Session({kXdoOpenMenu, WaitFor("plughost menu", 1), kLoadPreset, WaitFor("Load Preset", 1),
                      "wait xdotool search --name 'Load Preset' mousemove --window %1 100 58 "
                      "click --repeat 2 1",
                      WaitFor("Load Preset", 0)},
            {"HOME=" + home});
    EXPECT_EQ(Parameters(saved), Parameters(loaded));
}

TEST_F(EditorWindowProgram, AControllerNumberTypedInThePresetSettingsIsSavedWithOk)
{
    // In the dialog: the "MIDI Input" tab, "Use global setting" off, 74 into the Gain row's CC field, then Ok (with
    // the pointer, or with Return, which presses Ok from the field).
    const std::string dialog = "Current Preset Settings";
    for (const char* ok : {"key Tab mousemove --window $W 556 562 click 1", "key Return"}) {
        SCOPED_TRACE(ok);
        const std::string state = Session({kXdoOpenMenu, WaitFor("plughost menu", 1), kPresetSettings,
            WaitFor(dialog, 1),
            "wait W=$(xdotool search --name '" + dialog
                + "') && xdotool mousemove --window $W 367 14 click 1 mousemove --window $W 31 41 click 1 "
                  "mousemove --window $W 221 180 click 1 key End BackSpace BackSpace BackSpace && xdotool type 74 && "
                  "xdotool "
                + ok,
            WaitFor(dialog, 0)});
        EXPECT_EQ("0", StateValue(state, "MIDIInputDefault"));
        const size_t settings = state.find("<MIDIInputSettings>");
        ASSERT_NE(std::string::npos, settings) << state;
        // The second setting is the gain's (the first is bypass's).
        const size_t second = state.find("<number>", state.find("<number>", settings) + 1);
        EXPECT_EQ("74", StateValue(state.substr(second), "number"));
    }
}

TEST_F(EditorWindowProgram, ClosingTheTerminalEndsTheSessionWithItsState)
{
    SProgramRun run;
    const std::string state = Session(
        {kXdoDragGain, WaitFor("^plughost", 1)}, {}, &run, [](CWindowedEditor& editor) { return editor.Stop(SIGHUP); });
    EXPECT_EQ("20", StateValue(state, "param0")) << run.err;
}

TEST_F(EditorWindowProgram, TheXServerEndingUnderTheSessionKeepsItsStateAndSaysSo)
{
    // Where the server goes: while the session waits for events, and while the pop-up menu's run holds it (the
    // drag before either reached the editor).
    const struct
    {
        const char* what;
        std::vector<std::string> steps;
    } kEndings[] = {
        {"no menu open", {kXdoDragGain, WaitFor("^plughost", 1)}},
        {"a menu open", {kXdoDragGain, kXdoOpenMenu, WaitFor("plughost menu", 1)}},
    };
    for (const auto& ending : kEndings) {
        display.Restart();
        SProgramRun run;
        const std::string state = Session(
            ending.steps, {}, &run,
            [this](CWindowedEditor& editor) {
                display.Kill();
                return editor.Wait();
            },
            3);
        EXPECT_EQ("20", StateValue(state, "param0")) << ending.what << ": " << run.err;
        EXPECT_NE(std::string::npos, run.err.find("plughost: the X display went away"))
            << ending.what << ": " << run.err;
        EXPECT_EQ(std::string::npos, run.err.find("objc runtime")) << ending.what << ": " << run.err;
    }
}

// A stop asked for while the X server does not answer (stopped, as a hung one) is obeyed at once, with the state
// saved, wherever the session waits on the server: for events, in the menu's run, in the About box's.
TEST_F(EditorWindowProgram, AStopWhileTheXServerDoesNotAnswerEndsTheSessionWithItsState)
{
    const std::string about = "^About Zandor.s Chorus";
    const struct
    {
        const char* what;
        std::vector<std::string> steps;
    } kWaits[] = {
        {"no menu open", {kXdoDragGain, WaitFor("^plughost", 1)}},
        {"a menu open", {kXdoDragGain, kXdoOpenMenu, WaitFor("plughost menu", 1)}},
        {"the About box open", {kXdoDragGain, kXdoOpenMenu, WaitFor("plughost menu", 1), kAbout, WaitFor(about, 1)}},
    };
    for (const auto& wait : kWaits) {
        display.Restart();
        SProgramRun run;
        // The server stays stopped until the session has ended (or the wait's guard killed it).
        const std::string state = Session(wait.steps, {}, &run, [this](CWindowedEditor& editor) {
            display.Pause();
            const SProgramRun stopped = editor.Stop();
            display.Resume();
            return stopped;
        });
        EXPECT_EQ("20", StateValue(state, "param0")) << wait.what << ": " << run.err;
        EXPECT_EQ(std::string::npos, run.err.find("display")) << wait.what << ": " << run.err;
    }
}

// A stop asked for while the editor paints for long ends the paint and the session with its state saved; plughost
// ends by itself (not killed by the guard of the wait). The paint: 3D views drawing colour surfaces of 512 x 512
// samples, as many as one window paint's views may draw (seconds), each paint again.
TEST_F(EditorWindowProgram, AStopDuringALongPaintEndsTheSessionWithItsState)
{
    const std::string folder = scratch.Path("views");
    ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
    std::string skin = "<SKIN><MODEL><FORMULA_SURFACE id=\"s\" formula=\"x*y\"/></MODEL><ROW>";
    for (int i = 0; i < 20; ++i) {
        skin += "<VIEW_3D width=\"16\" height=\"16\">";
        for (int k = 0; k < 3; ++k)
            skin += "<COLOR_SURFACE_3D surface_id=\"s\" x_positions_count=\"512\" y_positions_count=\"512\"/>";
        skin += "</VIEW_3D>";
    }
    skin += "</ROW></SKIN>";
    std::ofstream(folder + "/views.xml") << skin;
    const std::string state = scratch.Path("state.xml");
    CWindowedEditor editor(
        display, scratch, {"--plugin", kPlugIn, "--skin", folder + "/views.xml", "--state-out", state});
    // Its window shows before its first paint ends.
    EXPECT_EQ(0, display.Xdotool("search --sync --name 'plughost editor'"));
    const SProgramRun run = editor.Stop();
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_NE(std::string::npos, ReadFileText(state).find("param0")) << run.err;
}

// Two editors of the plug-in on one preferences folder, as two hosts running at once: the Global Settings dialog of
// the one in the window opens before the other (scripted) changes one value of the Gain row and saves, its copy of the
// row then stale; it changes another value of that row, Ok. The file keeps both changes, whichever value each
// changed and whether or not there was a file before.
TEST_F(EditorWindowProgram, TwoEditorsChangingOneMIDIRowOfTheGlobalSettingsKeepBothChanges)
{
    CScratchFolder scripted("scripted");
    std::filesystem::create_directories(scratch.Path("config"));
    std::filesystem::create_directory_symlink(scratch.Path("config"), scripted.Path("config"));
    const std::string preferences
        = scratch.Path("config/Zandor/") + std::filesystem::path(kPlugIn).stem().string() + "/global.pref";
    const auto gainRow = [&preferences](const std::string& name) {
        const std::string text = ReadFileText(preferences);
        const size_t row = text.find("<item1>", text.find("<inputCCSettings>"));
        return row == std::string::npos ? std::string() : StateValue(text.substr(row), name);
    };
    const auto point
        = [](const int* at, int dx, int dy) { return std::to_string(at[0] + dx) + " " + std::to_string(at[1] + dy); };
    const std::string dialog = "W=$(xdotool search --name 'Global Settings') && xdotool mousemove --window $W ";
    const struct
    {
        const char* what;
        bool filePresent;
        bool windowSetsChannel; // else the window sets the CC number and the script the channel
    } cases[] = {
        {"file present, the window's dialog sets the CC", true, false},
        {"file present, the window's dialog sets the channel", true, true},
        {"no file, the window's dialog sets the CC", false, false},
        {"no file, the window's dialog sets the channel", false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::filesystem::remove(preferences);
        if (c.filePresent) {
            std::filesystem::create_directories(std::filesystem::path(preferences).parent_path());
            std::ofstream(preferences) << "<GlobalSettings><version>2</version></GlobalSettings>\n";
        }
        CWindowedEditor editor(display, scratch, {"--plugin", kPlugIn});
        // The item is clicked once the menu shows: a click before lands outside it.
        EXPECT_EQ(0, display.Xdotool("search --sync --name 'plughost editor' " + std::string(kXdoOpenMenu)));
        EXPECT_EQ(0, display.Run(WaitFor("plughost menu", 1).substr(5)));
        EXPECT_EQ(0, display.Xdotool("search --sync --name 'plughost editor' " + std::string(kGlobalSettings)));
        EXPECT_EQ(0,
            display.Run(
                WaitFor("Global Settings", 1).substr(5) + " && " + dialog + point(kMIDIInputTab, 0, 0) + " click 1"));

        const int* scriptField = c.windowSetsChannel ? kGainCC : kGainChannel;
        SProgramRun run;
        RunEditorScript(scripted, kPlugIn,
            "menu 11\nclick 200 200 right\ntab MIDI Input\nclick " + point(scriptField, -40, -18)
                + "\npress End\npress Backspace\npress Backspace\npress Backspace\ntext "
                + (c.windowSetsChannel ? "9" : "5") + "\npress Tab\nclick " + point(kSettingsOk, -40, -18) + "\n",
            &run);
        EXPECT_EQ(c.windowSetsChannel ? "9" : "5", gainRow(c.windowSetsChannel ? "number" : "channel")) << run.err;

        EXPECT_EQ(0,
            display.Run(dialog + point(c.windowSetsChannel ? kGainChannel : kGainCC, 0, 0)
                + " click 1 key End BackSpace BackSpace BackSpace && xdotool type " + (c.windowSetsChannel ? "5" : "9")
                + " && xdotool key Tab && " + dialog + point(kSettingsOk, 0, 0) + " click 1 && "
                + WaitFor("Global Settings", 0).substr(5)));
        run = editor.Stop();
        EXPECT_EQ(0, run.exitCode) << run.err;
        EXPECT_EQ("5", gainRow("channel")) << ReadFileText(preferences);
        EXPECT_EQ("9", gainRow("number")) << ReadFileText(preferences);
    }
}

// While the editor is open the host plays audio through the plug-in on a thread named "render": a control change
// that the global settings map to Gain and a Wet automated at a frame reach the plug-in while the window shows, and
// the state saved at the end holds both; the rendered audio is written when asked for.
TEST_F(EditorWindowProgram, MappedControlChangesAndAutomationReachThePlugInWhileAudioPlays)
{
    const std::string preferences
        = scratch.Path("config/Zandor/") + std::filesystem::path(kPlugIn).stem().string() + "/global.pref";
    std::filesystem::create_directories(std::filesystem::path(preferences).parent_path());
    // Controller 7 on any channel drives the Gain row over its whole range.
    std::ofstream(preferences) << "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<GlobalSettings><version>2</version>"
                                  "<inputCCSettings><itemCount>9</itemCount><item1><channel>0</channel><number>7"
                                  "</number><enabled>1</enabled><min>-20</min><max>20</max></item1></inputCCSettings>"
                                  "</GlobalSettings>\n";
    const std::string state = scratch.Path("state.xml");
    const std::string out = scratch.Path("out.wav");
    constexpr int64_t kLastFrame = 44100;
    CWindowedEditor editor(display, scratch,
        {"--plugin", kPlugIn, "--state-out", state, "--out", out, "--midi-cc", "1:7:127@22050", "--automation",
            "Wet=30@" + std::to_string(kLastFrame)});
    ASSERT_EQ(0, display.Xdotool("search --sync --onlyvisible --name 'plughost editor'"));
    // The host renders on a thread of its own.
    const std::string threads = "/proc/" + std::to_string(editor.GetProcess()) + "/task";
    EXPECT_EQ(0, display.Run("until grep -qx render " + threads + "/*/comm; do :; done")) << "a thread named render";
    // The output file grows as the audio plays: wait until it holds two more pieces than the last frame asked for.
    const int64_t bytes = 44 + (kLastFrame + 2 * 16384) * 2 * 4;
    EXPECT_EQ(0,
        display.Run("until [ \"$(cat " + scratch.Path("out.wav.partial-*") + " 2>/dev/null | wc -c)\" -ge "
            + std::to_string(bytes) + " ]; do :; done"))
        << "the audio played past frame " << kLastFrame;
    const SProgramRun run = editor.Stop();
    ASSERT_EQ(0, run.exitCode) << run.err;
    const std::string saved = ReadFileText(state);
    EXPECT_EQ("20", StateValue(saved, "param0")) << "the mapped control change set Gain to its top";
    EXPECT_EQ("30", StateValue(saved, "param2")) << "the automation set Wet";
    EXPECT_GE(std::filesystem::file_size(out), uint64_t(bytes)) << "the rendered audio";
}

} // namespace PlugHost

namespace PlugHost {

namespace {

// Files the programs this starts write grow to at most bytes (a full disk, as the file system tells it: the write
// fails rather than the signal ending the program), for its life.
class CChildFileSizeLimit
{
public:
    explicit CChildFileSizeLimit(rlim_t bytes)
    {
        getrlimit(RLIMIT_FSIZE, &m_limit);
        sigaction(SIGXFSZ, nullptr, &m_action);
        rlimit lower = m_limit;
        lower.rlim_cur = bytes;
        EXPECT_EQ(0, setrlimit(RLIMIT_FSIZE, &lower));
        std::signal(SIGXFSZ, SIG_IGN);
    }
    ~CChildFileSizeLimit()
    {
        setrlimit(RLIMIT_FSIZE, &m_limit);
        sigaction(SIGXFSZ, &m_action, nullptr);
    }
    CChildFileSizeLimit(const CChildFileSizeLimit&) = delete;
    CChildFileSizeLimit& operator=(const CChildFileSizeLimit&) = delete;

private:
    rlimit m_limit{};
    struct sigaction m_action = {};
};

} // namespace

// A sound file that cannot grow (the disk full) costs the session nothing else: the state and the snapshot are
// written, then the run fails naming the sound file, which leaves nothing behind. Ended by a stop or by the display
// going, the same.
TEST_F(EditorWindowProgram, ASoundFileThatCannotBeWrittenFailsTheRunAfterTheStateAndTheSnapshot)
{
    // Room for the state and the snapshot, not for two seconds of the audio.
    constexpr rlim_t kLimit = 640 * 1024;
    const std::string state = scratch.Path("state.xml");
    const std::string snapshot = scratch.Path("snapshot.png");
    const std::string out = scratch.Path("out.wav");
    const struct
    {
        const char* what;
        bool stop; // else the display goes
    } cases[] = {{"stopped", true}, {"the display gone", false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        display.Restart();
        for (const std::string& path : {state, snapshot, out})
            std::remove(path.c_str());
        std::optional<CWindowedEditor> editor;
        {
            const CChildFileSizeLimit limit(kLimit);
            editor.emplace(display, scratch,
                std::vector<std::string>{
                    "--plugin", kPlugIn, "--state-out", state, "--snapshot", snapshot, "--out", out});
        }
        ASSERT_EQ(0, display.Xdotool("search --sync --onlyvisible --name 'plughost editor'"));
        EXPECT_EQ(0,
            display.Run("until [ \"$(cat " + scratch.Path("out.wav.partial-*") + " 2>/dev/null | wc -c)\" -ge "
                + std::to_string(kLimit) + " ]; do :; done"))
            << "the sound file grew to the limit";
        if (!c.stop)
            display.Kill();
        const SProgramRun run = c.stop ? editor->Stop() : editor->Wait();
        EXPECT_EQ(1, run.exitCode) << run.err;
        EXPECT_NE(std::string::npos, run.err.find("plughost: cannot write sound file " + out + ": ")) << run.err;
        EXPECT_NE(std::string::npos, run.err.find("File too large")) << run.err;
        EXPECT_NE(std::string::npos, ReadFileText(state).find("</Preset>")) << "the state was not written";
        EXPECT_NE(0u, PngSize(snapshot).first) << "the snapshot was not written";
        EXPECT_FALSE(std::filesystem::exists(out));
        for (const auto& entry : std::filesystem::directory_iterator(scratch.Path("")))
            EXPECT_EQ(std::string::npos, entry.path().filename().string().find(".partial-")) << entry.path();
    }
}

} // namespace PlugHost
