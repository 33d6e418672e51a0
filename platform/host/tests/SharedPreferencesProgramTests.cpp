// Two plughost editors of one plug-in on one preferences folder, as two hosts running at once: the Global Settings
// dialog of one stays open in its window while the other changes the same MIDI input row and saves.
#include "PlugHostRunner.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace PlugHost {
namespace {

const char* const kPlugIn = kZandorDeliverables[0];

// The pop-up menu's "Global Settings..." opened by a right click at (200, 200) of the editor, in its window and in a
// script.
const char* const kXdoGlobalSettings = "mousemove --window %1 200 200 click 3 mousemove --window %1 220 401 click 1";
const char* const kScriptGlobalSettings = "menu 11\nclick 200 200 right\ntab MIDI Input\n";
// In the dialog's MIDI Input tab, the Gain row's channel and CC fields, and Ok: points of the dialog's window, which
// a script gives from the editor's corner (the dialog's content lies at (-40, -18) from it).
const int kChannelField[] = {176, 148};
const int kCCField[] = {221, 148};
const int kOk[] = {556, 562};
const int kMIDIInputTab[] = {367, 14};

class SharedPreferencesProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!kPlugIn)
            GTEST_SKIP() << "the deliverables are not part of this build";
        if (!DisplayToolsPresent(display))
            GTEST_SKIP() << "Xvfb and xdotool are not installed";
        // The scripted editor's preferences are the windowed one's.
        std::filesystem::create_directories(windowed.Path("config"));
        std::filesystem::create_directory_symlink(windowed.Path("config"), scripted.Path("config"));
    }
    // The preferences file both share.
    std::string Preferences() const
    {
        return windowed.Path("config/Zandor/") + std::filesystem::path(kPlugIn).stem().string() + "/global.pref";
    }
    // The Gain row's value of that name in the preferences ("" when missing).
    std::string GainRow(const std::string& name) const
    {
        const std::string text = ReadFileText(Preferences());
        const size_t row = text.find("<item1>", text.find("<inputCCSettings>"));
        return row == std::string::npos ? "" : StateValue(text.substr(row), name);
    }
    // Script actions typing value into the field at field (a point of the dialog's window).
    static std::string ScriptTyping(const int* field, const char* value)
    {
        return "click " + std::to_string(field[0] - 40) + " " + std::to_string(field[1] - 18)
            + "\npress End\npress Backspace\npress Backspace\npress Backspace\ntext " + value + "\npress Return\n";
    }
    // A shell script typing value into the field at field of the open dialog's window.
    static std::string XdoTyping(const int* field, const char* value)
    {
        return "W=$(xdotool search --name 'Global Settings') && xdotool mousemove --window $W "
            + std::to_string(field[0]) + " " + std::to_string(field[1])
            + " click 1 key End BackSpace BackSpace BackSpace && xdotool type " + value + " && xdotool key Return";
    }

    CXvfbDisplay display;
    CScratchFolder windowed;
    CScratchFolder scripted{"scripted"};
};

} // namespace

// The windowed editor's dialog opens before the other editor saves its change of one value of the Gain row (its copy
// of the row then stale); it changes another value of that row, Ok: the file keeps both changes, whichever value each
// changed and whether or not there was a file before.
TEST_F(SharedPreferencesProgram, TwoEditorsChangingOneMIDIRowKeepBothChanges)
{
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
        std::filesystem::remove(Preferences());
        if (c.filePresent) {
            std::filesystem::create_directories(std::filesystem::path(Preferences()).parent_path());
            std::ofstream(Preferences()) << "<GlobalSettings><version>2</version></GlobalSettings>\n";
        }
        CWindowedEditor editor(display, windowed, {"--plugin", kPlugIn});
        EXPECT_EQ(0, display.Xdotool(std::string("search --sync --name 'plughost editor' ") + kXdoGlobalSettings));
        EXPECT_EQ(0,
            display.Run("until [ \"$(xdotool search --onlyvisible --name 'Global Settings' | wc -l)\" -eq 1 ]; do :; "
                        "done && W=$(xdotool search --name 'Global Settings') && xdotool mousemove --window $W "
                + std::to_string(kMIDIInputTab[0]) + " " + std::to_string(kMIDIInputTab[1]) + " click 1"));

        const std::string script = std::string(kScriptGlobalSettings)
            + (c.windowSetsChannel ? ScriptTyping(kCCField, "9") : ScriptTyping(kChannelField, "5")) + "click "
            + std::to_string(kOk[0] - 40) + " " + std::to_string(kOk[1] - 18) + "\n";
        SProgramRun run;
        RunEditorScript(scripted, kPlugIn, script, &run);
        EXPECT_EQ(c.windowSetsChannel ? "9" : "5", GainRow(c.windowSetsChannel ? "number" : "channel")) << run.err;

        EXPECT_EQ(0, display.Run(c.windowSetsChannel ? XdoTyping(kChannelField, "5") : XdoTyping(kCCField, "9")));
        EXPECT_EQ(0,
            display.Run("W=$(xdotool search --name 'Global Settings') && xdotool mousemove --window $W "
                + std::to_string(kOk[0]) + " " + std::to_string(kOk[1])
                + " click 1 && until [ \"$(xdotool search --onlyvisible --name 'Global Settings' | wc -l)\" -eq 0 ]; "
                  "do :; done"));
        run = editor.Stop();
        EXPECT_EQ(0, run.exitCode) << run.err;
        EXPECT_EQ("5", GainRow("channel")) << ReadFileText(Preferences());
        EXPECT_EQ("9", GainRow("number")) << ReadFileText(Preferences());
    }
}

} // namespace PlugHost
