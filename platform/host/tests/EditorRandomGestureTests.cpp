// Seeded random gestures over both deliverables' editors through plughost's scripted sessions:
// clicks, drags, wheel, keys, typed text, menu and panel answers and background clicks. No run may
// crash; the editor still draws; the state it leaves reads back unchanged. The count of gestures,
// not the time, bounds each run. A failing run's script is kept beside the test's log.
#include "PlugHostRunner.h"

#include "testsupport/core/SanitizerRounds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <regex>
#include <sstream>
#include <vector>

namespace PlugHost {
namespace {

// Gestures of one run, and the seeds run for each deliverable and skin. A run of 200 draws every kind
// of gesture many times, so under a sanitizer two seeds a deliverable and skin show it each path.
const int kGesturesPerRun = 200;
const unsigned kSeeds[] = {1, 2, 3, 4, 5};
const int kSeedsRun = SanitizerRounds::Rounds(5, 2);

// Top-level menu items a gesture may pick: the factory presets (with a sub-item), the preset skin,
// the global skin, undo, redo, loading and saving a preset, the two settings dialogs and About.
// The manual and the two web pages are left out: they start a program outside the host.
const int kMenuItems[] = {0, 2, 3, 5, 6, 8, 9, 10, 11, 16};
const int kFactoryPresets = 10;
// Native key codes: return, tab, backspace, escape, the arrows, page up and down, home and end.
const int kKeyCodes[] = {36, 48, 51, 53, 123, 124, 125, 126, 116, 121, 115, 119};
const char* const kTexts[] = {"0", "1.5", "-3", "100", "abc", "12e3", "x", "20 dB"};
const char* const kModifiers[] = {"", "shift", "control", "option", "command", "shift option"};
// A saved state with its named model values sorted: the skin model writes them in the order of its
// dictionary, which the same values need not fill in the same order.
std::string Sorted(const std::string& state)
{
    static const std::regex named("<([a-z]+)[0-9]+><name>([^<]*)</name><value>([^<]*)</value></\\1[0-9]+>");
    std::vector<std::string> values;
    for (std::sregex_iterator it(state.begin(), state.end(), named), end; it != end; ++it)
        values.push_back((*it)[1].str() + " " + (*it)[2].str() + " = " + (*it)[3].str());
    std::sort(values.begin(), values.end());
    std::string sorted = std::regex_replace(state, named, "");
    for (const std::string& value : values)
        sorted += "\n" + value;
    return sorted;
}

// Whether straight RGBA pixels hold more than one colour.
bool HasTwoColours(const std::string& pixels)
{
    for (size_t at = 4; at + 4 <= pixels.size(); at += 4)
        if (pixels.compare(at, 4, pixels, 0, 4) != 0)
            return true;
    return false;
}

// Writes a script of random gestures over an editor of the given size.
class CGestureScript
{
public:
    CGestureScript(unsigned seed, uint32_t width, uint32_t height, std::string presetPath, std::string skinPath)
        : m_random(seed)
        , m_width(int(width))
        , m_height(int(height))
        , m_presetPath(std::move(presetPath))
        , m_skinPath(std::move(skinPath))
    {
    }

    std::string Write(int count)
    {
        std::ostringstream script;
        for (int i = 0; i < count; ++i)
            WriteOne(script);
        // The pointer leaves, no key is held, and the last changes have their ticks.
        script << "modifiers\nmove " << m_width + 50 << " " << m_height + 50 << "\nwait 200\n";
        return script.str();
    }

private:
    int Pick(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    template <class T, size_t N>
    const T& Pick(const T (&items)[N])
    {
        return items[Pick(int(N))];
    }
    std::string Point() { return std::to_string(Pick(m_width)) + " " + std::to_string(Pick(m_height)); }

    void WriteOne(std::ostringstream& script)
    {
        switch (Pick(12)) {
        case 0:
        case 1: script << "click " << Point() << (Pick(5) == 0 ? " right" : "") << "\n"; break;
        case 2: script << "double " << Point() << "\n"; break;
        case 3:
        case 4: script << "drag " << Point() << " " << Point() << " " << 1 + Pick(20) << "\n"; break;
        case 5: script << "move " << Point() << "\nwheel " << Pick(11) - 5 << "\n"; break;
        case 6: script << "key " << Pick(kKeyCodes) << "\n"; break;
        case 7: script << "text " << Pick(kTexts) << "\n"; break;
        case 8: script << "modifiers " << Pick(kModifiers) << "\n"; break;
        case 9: WriteMenu(script); break;
        case 10: script << "alert " << Pick(3) << "\n"; break;
        default: script << "wait " << Pick(300) << "\n"; break;
        }
    }

    // A menu answer and what the item asks for, then a menu opened by a click anywhere: on the
    // background a right click opens the editor's menu, on a widget the widget decides.
    void WriteMenu(std::ostringstream& script)
    {
        const int item = Pick(kMenuItems);
        if (item == 2)
            script << "panel " << (Pick(2) ? m_skinPath : std::string()) << "\n";
        if (item == 8 || item == 9)
            script << "panel " << (Pick(3) ? m_presetPath : std::string()) << "\n";
        script << "menu " << item;
        if (item == 0)
            script << " " << Pick(kFactoryPresets);
        script << "\nclick " << Point() << " right\n";
    }

    std::mt19937 m_random;
    int m_width;
    int m_height;
    std::string m_presetPath;
    std::string m_skinPath;
};

struct SSkinCase
{
    const char* name;
    bool kitchenSink;
};

class EditorRandomGestures : public ::testing::TestWithParam<SSkinCase>
{
protected:
    void SetUp() override
    {
        if (!kZandorDeliverables[0])
            GTEST_SKIP() << "the deliverables are not part of this build";
    }
    // The deliverable's skin folder (its data folder's "Skins").
    static std::string SkinFolder(const std::string& plugIn) { return ZandorDataFolder(plugIn) + "/Skins"; }
    // Makes the kitchen-sink skin, beside the deliverable's pictures, the global skin.
    void UseKitchenSink(const std::string& plugIn)
    {
        const std::string folder = scratch.Path("skin");
        std::filesystem::create_directories(folder);
        for (const auto& entry : std::filesystem::directory_iterator(SkinFolder(plugIn)))
            if (entry.path().extension() == ".png")
                std::filesystem::copy_file(entry.path(), folder + "/" + entry.path().filename().string(),
                    std::filesystem::copy_options::overwrite_existing);
        std::filesystem::copy_file(PLUGHOST_KITCHEN_SINK_SKIN, folder + "/kitchen_sink.xml",
            std::filesystem::copy_options::overwrite_existing);
        const std::string prefs = scratch.Path("config/Zandor/") + std::filesystem::path(plugIn).stem().string();
        std::filesystem::create_directories(prefs);
        std::ofstream(prefs + "/global.pref")
            << "<?xml version=\"1.0\" encoding=\"utf-8\" ?>\n<GlobalSettings>"
            << "<version>2</version><skinFile>" << folder << "/kitchen_sink.xml</skinFile></GlobalSettings>\n";
    }
    SProgramRun Run(const std::vector<std::string>& arguments) { return RunPlugHostProgram(scratch, arguments); }
    // Plays the script, then checks the run, the picture and the state read back.
    void RunAndCheck(const std::string& plugIn, const std::string& script, const std::string& where)
    {
        const std::string state = scratch.Path("state.xml");
        const std::string drawn = scratch.Path("drawn.png");
        SProgramRun run
            = Run({"editor", "--plugin", plugIn, "--events", script, "--state-out", state, "--snapshot", drawn});
        ASSERT_EQ(0, run.exitCode) << where << "\n" << run.err;
        EXPECT_TRUE(HasTwoColours(PngPixelsFromRow(drawn, 0))) << where << ": the editor draws";
        // Read back and written again, the state is the same.
        const std::string again = scratch.Path("again.xml");
        const std::string reopened = scratch.Path("reopened.png");
        run = Run({"editor", "--plugin", plugIn, "--state-in", state, "--state-out", again, "--snapshot", reopened});
        ASSERT_EQ(0, run.exitCode) << where << "\n" << run.err;
        EXPECT_EQ(Sorted(ReadFileText(state)), Sorted(ReadFileText(again))) << where;
        // The factory skin shows nothing but the state below its title band.
        if (!GetParam().kitchenSink) {
            EXPECT_TRUE(PngPixelsBelowTheTitleBand(drawn) == PngPixelsBelowTheTitleBand(reopened))
                << where << ": the editor shows what an editor opened on its state shows";
        }
    }

    CScratchFolder scratch;
};

} // namespace

TEST_P(EditorRandomGestures, NeverCrashKeepTheEditorDrawingAndTheStateReadingBack)
{
    for (const char* plugIn : kZandorDeliverables) {
        if (GetParam().kitchenSink)
            UseKitchenSink(plugIn);
        const std::string opened = scratch.Path("opened.png");
        SProgramRun run = Run({"editor", "--plugin", plugIn, "--snapshot", opened});
        ASSERT_EQ(0, run.exitCode) << run.err;
        const std::pair<uint32_t, uint32_t> size = PngSize(opened);
        ASSERT_GT(size.first, 100u);
        ASSERT_GT(size.second, 100u);
        const std::string module = std::filesystem::path(plugIn).stem().string();
        for (int run = 0; run < kSeedsRun; ++run) {
            const unsigned seed = kSeeds[run];
            // A failing run's script is kept outside the scratch folder, to replay it.
            const std::string kept = std::string(testing::TempDir()) + "random-gestures-" + GetParam().name + "-"
                + module + "-" + std::to_string(seed) + ".txt";
            const std::string where = std::string(plugIn) + ", seed " + std::to_string(seed) + ", script " + kept;
            const bool failedBefore = HasFailure();
            CGestureScript gestures(
                seed, size.first, size.second, scratch.Path("random.preset"), SkinFolder(plugIn) + "/default.xml");
            const std::string script = scratch.Path("gestures.txt");
            std::ofstream(script) << gestures.Write(kGesturesPerRun);
            RunAndCheck(plugIn, script, where);
            if (HasFailure() && !failedBefore)
                std::filesystem::copy_file(script, kept, std::filesystem::copy_options::overwrite_existing);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Skins, EditorRandomGestures,
    ::testing::Values(SSkinCase{"factory", false}, SSkinCase{"kitchen_sink", true}),
    [](const ::testing::TestParamInfo<SSkinCase>& info) { return std::string(info.param.name); });

} // namespace PlugHost
