// The fine edit panel of plughost editor --window on a virtual X server of the test's own: a double click with
// the real pointer opens it beside the pointer as an X window that takes the keys, the typed value reaches the
// parameter with Return, and the keys go back to the knob.
#include "PlugHostRunner.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace PlugHost {
namespace {

class FineEditWindowProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!kZandorDeliverables[0])
            GTEST_SKIP() << "the deliverables are not part of this build";
        if (!DisplayToolsPresent(display))
            GTEST_SKIP() << "Xvfb and xdotool are not installed";
    }

    // Starts the editor on the display, saving its state at the end.
    std::unique_ptr<CWindowedEditor> StartEditor()
    {
        return std::make_unique<CWindowedEditor>(
            display, scratch, std::vector<std::string>{"--plugin", kZandorDeliverables[0], "--state-out", state});
    }
    // The Gain knob, double-clicked.
    void DoubleClickGain()
    {
        EXPECT_EQ(0,
            display.Xdotool(
                "search --sync --name 'plughost editor' mousemove --window %1 55 106 click --repeat 2 --delay 60 1"));
    }

    CXvfbDisplay display;
    CScratchFolder scratch;
    const std::string state = scratch.Path("state.xml");
};

} // namespace

TEST_F(FineEditWindowProgram, AValueTypedIntoThePanelOfADoubleClickedKnobSetsItsParameter)
{
    const std::unique_ptr<CWindowedEditor> editor = StartEditor();
    DoubleClickGain();
    // The panel, titled with the parameter's name, shows with the keys, on the screen just below the pointer.
    const std::string panel = "P=$(xdotool search --onlyvisible --name '^Gain$')";
    EXPECT_EQ(0, display.Run("until " + panel + " && [ \"$(xdotool getwindowfocus)\" = \"$P\" ]; do :; done"));
    EXPECT_EQ(0,
        display.Run(panel
            + " && eval $(xdotool getmouselocation --shell) && MX=$X && MY=$Y"
              " && eval $(xdotool getwindowgeometry --shell $P)"
              " && [ $X -ge $((MX - 30)) ] && [ $X -le $((MX + 30)) ] && [ $Y -ge $MY ] && [ $Y -le $((MY + 60)) ]"
              " && [ $((X + WIDTH)) -le 1280 ] && [ $((Y + HEIGHT)) -le 1024 ]"));
    EXPECT_EQ(0, display.Run("xdotool type 12 && xdotool key Return"));
    EXPECT_EQ(0, display.Run("while xdotool search --onlyvisible --name '^Gain$' >/dev/null; do :; done"));
    // One step up of the knob, which has the keys again: a pixel of its range, less than a dB.
    EXPECT_EQ(0, display.Run("xdotool key Up"));
    const SProgramRun run = editor->Stop();
    EXPECT_EQ(0, run.exitCode) << run.err;
    const std::string gain = StateValue(ReadFileText(state), "param0");
    ASSERT_FALSE(gain.empty()) << run.err;
    EXPECT_GT(std::stod(gain), 12.0);
    EXPECT_LT(std::stod(gain), 13.0);
}

// Without a window manager, as with one: a press on another knob while the panel is open closes the panel and
// drags that knob (the press lands just above the panel's field, where the panel's own title bar would lie).
TEST_F(FineEditWindowProgram, APressOnAnotherKnobWhileThePanelIsOpenClosesItAndMovesThatKnob)
{
    const std::unique_ptr<CWindowedEditor> editor = StartEditor();
    DoubleClickGain();
    EXPECT_EQ(0, display.Run("until xdotool search --onlyvisible --name '^Gain$'; do :; done"));
    // The Dry knob (at 100 %) dragged down.
    EXPECT_EQ(0,
        display.Xdotool("search --name 'plughost editor' mousemove --window %1 136 106 mousedown 1 "
                        "mousemove --window %1 136 130 mousemove --window %1 136 160 mouseup 1"));
    EXPECT_EQ(0, display.Run("while xdotool search --onlyvisible --name '^Gain$' >/dev/null; do :; done"));
    const SProgramRun run = editor->Stop();
    EXPECT_EQ(0, run.exitCode) << run.err;
    const std::string dry = StateValue(ReadFileText(state), "param1");
    ASSERT_FALSE(dry.empty()) << run.err;
    EXPECT_LT(std::stod(dry), 100.0);
    // Gain keeps its value: the panel closed without one.
    EXPECT_EQ("0", StateValue(ReadFileText(state), "param0"));
}

} // namespace PlugHost
