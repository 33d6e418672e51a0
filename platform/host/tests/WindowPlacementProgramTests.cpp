// plughost editor --window on a virtual X server of the test's own (1280 x 1024, no window manager), the editor's
// window moved away from the screen's corner: where its menu, message box, file panel and dialog show on the X
// screen, read from the X windows themselves.
#include "PlugHostRunner.h"
#include "XvfbDisplay.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <sstream>
#include <string>
#include <vector>

namespace PlugHost {
namespace {

const char* const kPlugIn = kZandorDeliverables[0];
const int kScreenWidth = 1280;
const int kScreenHeight = 1024;
// The desktop's title bar of a titled window.
const int kTitleBarHeight = 22;

// An X window's place and size on the screen.
struct SGeometry
{
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;

    double CentreX() const { return x + width / 2.0; }
    double CentreY() const { return y + height / 2.0; }
    bool OnScreen() const
    {
        return width > 0 && height > 0 && x >= 0 && y >= 0 && x + width <= kScreenWidth && y + height <= kScreenHeight;
    }
};

std::ostream& operator<<(std::ostream& out, const SGeometry& g)
{
    return out << g.width << "x" << g.height << "+" << g.x << "+" << g.y;
}

class WindowPlacementProgram : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!kPlugIn)
            GTEST_SKIP() << "the deliverables are not part of this build";
        if (!display.IsRunning() || !OnPath("xdotool"))
            GTEST_SKIP() << "Xvfb and xdotool are not installed";
    }

    // Runs a shell script on the display.
    void Do(const std::string& script) { EXPECT_EQ(0, display.Run(script)) << script; }

    // Waits for that many shown windows whose name matches, then reads where each lies on the screen.
    std::vector<SGeometry> Geometries(const std::string& name, int count)
    {
        const std::string file = scratch.Path("geometry");
        const std::string search = "xdotool search --onlyvisible --name '" + name + "'";
        Do("until [ \"$(" + search + " | wc -l)\" -eq " + std::to_string(count) + " ]; do :; done; for W in $(" + search
            + "); do xdotool getwindowgeometry --shell $W; done > '" + file + "'");
        std::vector<SGeometry> found;
        std::istringstream lines(ReadFileText(file));
        for (std::string line; std::getline(lines, line);) {
            const size_t equals = line.find('=');
            if (equals == std::string::npos)
                continue;
            const std::string key = line.substr(0, equals);
            const int value = std::atoi(line.c_str() + equals + 1);
            if (key == "WINDOW")
                found.emplace_back();
            else if (found.empty())
                continue;
            else if (key == "X")
                found.back().x = value;
            else if (key == "Y")
                found.back().y = value;
            else if (key == "WIDTH")
                found.back().width = value;
            else if (key == "HEIGHT")
                found.back().height = value;
        }
        EXPECT_EQ(size_t(count), found.size()) << name;
        found.resize(size_t(count));
        return found;
    }
    // Waits for a shown window whose name matches, then reads where it lies on the screen.
    SGeometry Geometry(const std::string& name) { return Geometries(name, 1)[0]; }

    // Waits till no shown window's name matches.
    void WaitGone(const std::string& name)
    {
        Do("while [ -n \"$(xdotool search --onlyvisible --name '" + name + "')\" ]; do :; done");
    }

    // xdotool words on the editor's window (%1).
    void OnEditor(const std::string& words)
    {
        EXPECT_EQ(0, display.Xdotool("search --sync --name '^plughost editor' " + words)) << words;
    }

    CXvfbDisplay display;
    CScratchFolder scratch;
};

// Menu rows from the corner of the menu opened at the pointer (the pointer at the menu's corner).
const int kLoadPresetRow = 141;
const int kPresetSettingsRow = 181;
const int kAboutRow = 270;

} // namespace

TEST_F(WindowPlacementProgram, MenusOpenAtThePointerAndDialogsOverTheMovedEditorOnTheScreen)
{
    CWindowedEditor editor(display, scratch, {"--plugin", kPlugIn});
    OnEditor("windowmove --sync 560 600");
    const SGeometry moved = Geometry("^plughost editor");
    ASSERT_EQ(560, moved.x) << moved;
    ASSERT_EQ(600, moved.y) << moved;

    // The menu's top-left corner at the pointer.
    OnEditor("mousemove --window %1 100 40 click 3");
    const SGeometry menu = Geometry("^plughost menu");
    EXPECT_EQ(moved.x + 100, menu.x) << menu;
    EXPECT_EQ(moved.y + 40, menu.y) << menu;
    EXPECT_TRUE(menu.OnScreen()) << menu;

    // The About box centred over the editor (its frame: a title bar above the X window's content, drawn by a
    // window manager when there is one); Escape closes it.
    Do("xdotool mousemove " + std::to_string(menu.x + 20) + " " + std::to_string(menu.y + kAboutRow) + " click 1");
    const std::string about = "^About Zandor.s Chorus";
    const SGeometry box = Geometry(about);
    EXPECT_NEAR(moved.CentreX(), box.CentreX(), 2) << box;
    EXPECT_NEAR(moved.CentreY(), box.CentreY() - kTitleBarHeight / 2.0, 2) << box;
    EXPECT_TRUE(box.OnScreen()) << box;
    Do("until [ \"$(xdotool getwindowfocus)\" = \"$(xdotool search --onlyvisible --name '" + about
        + "')\" ]; do :; done; xdotool key Escape");
    WaitGone(about);

    // The open panel and the settings dialog (wider and taller than the editor) centred over it too.
    const int rows[] = {kLoadPresetRow, kPresetSettingsRow};
    const char* const names[] = {"^Load Preset", "^Current Preset Settings"};
    for (int i = 0; i < 2; ++i) {
        OnEditor("mousemove --window %1 100 40 click 3");
        Geometry("^plughost menu");
        Do("xdotool mousemove " + std::to_string(menu.x + 20) + " " + std::to_string(menu.y + rows[i]) + " click 1");
        const SGeometry window = Geometry(names[i]);
        EXPECT_NEAR(moved.CentreX(), window.CentreX(), 2) << names[i] << " " << window;
        // The dialog, taller than the room below the editor's middle, moved up to stay on the screen.
        const double frameHeight = window.height + kTitleBarHeight;
        EXPECT_NEAR(
            std::min(moved.CentreY() - frameHeight / 2, kScreenHeight - frameHeight), window.y - kTitleBarHeight, 2)
            << names[i] << " " << window;
        EXPECT_TRUE(window.OnScreen()) << names[i] << " " << window;
        Do("until [ \"$(xdotool getwindowfocus)\" = \"$(xdotool search --onlyvisible --name '" + std::string(names[i])
            + "')\" ]; do :; done; xdotool key Escape");
        WaitGone(names[i]);
    }

    // Near the screen's bottom-right corner the menu opens above and to the left of the pointer, its corner there;
    // the pointer over "Factory Presets" opens the sub-menu on the menu's left, level with the item.
    OnEditor("windowmove --sync 670 600");
    OnEditor("mousemove --window %1 580 290 click 3");
    const SGeometry flipped = Geometry("^plughost menu");
    EXPECT_EQ(670 + 580, flipped.x + flipped.width) << flipped;
    EXPECT_EQ(600 + 290, flipped.y + flipped.height) << flipped;
    Do("xdotool mousemove " + std::to_string(flipped.x + 20) + " " + std::to_string(flipped.y + 14));
    SGeometry sub;
    for (const SGeometry& g : Geometries("^plughost menu", 2))
        if (g.x != flipped.x)
            sub = g;
    EXPECT_EQ(flipped.x, sub.x + sub.width) << sub;
    EXPECT_EQ(flipped.y, sub.y) << sub;
    EXPECT_TRUE(sub.OnScreen()) << sub;
    Do("xdotool key Escape");
    WaitGone("^plughost menu");

    const SProgramRun run = editor.Stop();
    EXPECT_EQ(0, run.exitCode) << run.err;
}

} // namespace PlugHost
