// plughost editor --window on a virtual X server of the test's own: what xdotool does with the real
// pointer and keys in the X windows reaches the plug-in and the state written when plughost is asked to end.
#include "PlugHostRunner.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <string>

namespace PlugHost {
namespace {

#ifdef PLUGHOST_ZANDOR_STEREO
const char* const kPlugIn = PLUGHOST_ZANDOR_STEREO;
#else
const char* const kPlugIn = nullptr;
#endif

class EditorWindowProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!kPlugIn)
            GTEST_SKIP() << "the deliverables are not part of this build";
        if (!display.IsRunning() || !OnPath("xdotool"))
            GTEST_SKIP() << "Xvfb and xdotool are not installed";
    }
    // Shows the editor, runs xdotool with the actions after finding its window (%1), asks plughost to end;
    // the state it saved.
    std::string Session(const std::string& actions)
    {
        const std::string state = scratch.Path("state.xml");
        CWindowedEditor editor(display, scratch, {"--plugin", kPlugIn, "--state-out", state});
        EXPECT_EQ(0, display.Xdotool("search --sync --name 'plughost editor' " + actions));
        const SProgramRun run = editor.Stop();
        EXPECT_EQ(0, run.exitCode) << run.err;
        return ReadFileText(state);
    }
    CXvfbDisplay display;
    CScratchFolder scratch;
};

} // namespace

TEST_F(EditorWindowProgram, DragInTheRealWindowChangesGainInTheSavedState)
{
    const std::string state = Session("mousemove --window %1 55 106 mousedown 1 mousemove --window %1 55 86 "
                                      "mousemove --window %1 55 66 mouseup 1");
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

} // namespace PlugHost
