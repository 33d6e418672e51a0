// plughost editor --window under a virtual X server: a drag made with xdotool on the real window
// changes the parameter in the state written when plughost is asked to end.
#include "PlugHostRunner.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace PlugHost {
namespace {

#ifdef PLUGHOST_ZANDOR_STEREO
const char* const kPlugIn = PLUGHOST_ZANDOR_STEREO;
#else
const char* const kPlugIn = nullptr;
#endif

bool OnPath(const std::string& program)
{
    return std::system(("command -v " + program + " >/dev/null 2>&1").c_str()) == 0;
}

} // namespace

TEST(EditorWindowProgram, DragInTheRealWindowChangesGainInTheSavedState)
{
    if (!kPlugIn)
        GTEST_SKIP() << "the deliverables are not part of this build";
    if (!OnPath("xvfb-run") || !OnPath("xdotool"))
        GTEST_SKIP() << "xvfb-run and xdotool are not installed";
    CScratchFolder scratch;
    setenv("XDG_CONFIG_HOME", scratch.Path("config").c_str(), 1);
    const std::string state = scratch.Path("state.xml");
    // xvfb-run gives a fresh server on a free display; xdotool waits for the window itself and drags
    // the gain knob upwards; plughost writes the state when asked to end.
    const std::string session = std::string("'") + PLUGHOST_PROGRAM + "' editor --plugin '" + kPlugIn
        + "' --window --state-out '" + state + "' & host=$!; "
        + "xdotool search --sync --name 'plughost editor' mousemove --window %1 60 130 mousedown 1 "
          "mousemove --window %1 60 110 mousemove --window %1 60 90 mouseup 1 >/dev/null; found=$?; "
          "kill -TERM $host; wait $host; exit $((found * 16 + $?))";
    std::ofstream(scratch.Path("session.sh")) << session << "\n";
    const int status = std::system(("xvfb-run -a sh '" + scratch.Path("session.sh") + "'").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(0, WEXITSTATUS(status)) << "xdotool failed when 16 or more";
    std::ifstream in(state, std::ios::binary);
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_NE(std::string::npos, text.find("<param0>20</param0>")) << text;
}

} // namespace PlugHost
