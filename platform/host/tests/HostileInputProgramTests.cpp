// The plughost program against hostile and mistaken input on the deliverables:
// colliding files, failed renders, damaged plug-in, sound and state files, the
// look at a plug-in file before loading, control changes beyond the end, exact
// --set values, reproducible output, skins that ask much of drawing.
#include "PlugHostRunner.h"
#include "platform/host/CPlugHostError.h"
#include "platform/host/PlugInFileCheck.h"

#include "platform/desktop/PngFile.h"
#include "platform/hostsdk/FicPlugIn.h"
#include "testsupport/core/FormulaTexts.h"
#include "testsupport/core/SanitizerRounds.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace PlugHost {
namespace {

#ifdef PLUGHOST_ZANDOR_STEREO
// A string literal built into the tests, so the deliverable has to be at this path when they run,
// not just when they are compiled.
const char* const kPlugIn = PLUGHOST_ZANDOR_MONO;
#else
// Null makes the fixture's SetUp and the plug-in file check skip their tests. The help test at the
// end does not use the path and runs in a build without the deliverables too.
const char* const kPlugIn = nullptr;
#endif

// Replaces the file at path with exactly these bytes, zero bytes included. The stream is a
// temporary that closes at the end of its statement, so a program started on the next line finds
// the whole file.
void Spill(const std::string& path, const std::string& bytes)
{
    std::ofstream(path, std::ios::binary) << bytes;
}

// Gives each test a scratch folder with a subfolder "work" that holds in.wav and whatever a run
// writes. LeftBehind lists that subfolder, so a test gives its own files names with ".keep" to set
// them apart from what the program left. Files that should not be counted at all, such as captured
// error output, go beside "work" and not in it.
class HostileInputTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip or a failed assertion in SetUp keeps googletest from running the test body. The
        // tests and helpers of this fixture can therefore use kPlugIn as a valid string without
        // checking it again.
        if (!kPlugIn)
            GTEST_SKIP() << "the deliverables are not part of this build";
        ASSERT_EQ(0, mkdir(scratch.Path("work").c_str(), 0755));
        // 4096 samples at 44100 Hz, a sine of amplitude 0.5 at about 140 Hz (0.02 * 44100 / 2 pi).
        // The length matters to other tests: the last sample has position 4095, so the control
        // change at 4096 in FailedRendersLeaveNoFileBehind is the first one beyond the end.
        std::vector<float> tone(4096);
        for (size_t i = 0; i < tone.size(); ++i)
            tone[i] = 0.5f * std::sin(0.02f * float(i));
        WriteTestWav(In(), 44100, 1, tone);
    }

    // Only builds the path and creates nothing. Tests rely on this to name files and folders that
    // do not exist, such as "absent/s.state" or "none.wav".
    std::string Work(const std::string& name) const { return scratch.Path("work/" + name); }
    std::string In() const { return Work("in.wav"); }

    // A render of in.wav through the mono deliverable with these options.
    SProgramRun Render(const std::vector<std::string>& extra)
    {
        // The extra options come after the fixed ones and must bring their own "--out", as none is
        // given here. Tests that need another input file build the whole command themselves.
        std::vector<std::string> arguments = {"render", "--plugin", kPlugIn, "--in", In()};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunPlugHostProgram(scratch, arguments);
    }

    // Names in the work folder other than the input: what a run left behind.
    std::vector<std::string> LeftBehind() const
    {
        // The order is the one readdir gives, which is unspecified, so callers only ask whether
        // the list is empty or print its first name.
        std::vector<std::string> names;
        DIR* folder = opendir(scratch.Path("work").c_str());
        // opendir returns null on failure. The loop then ends at once with no names, and closedir,
        // which must not be given null, is skipped below.
        while (dirent* entry = folder ? readdir(folder) : nullptr) {
            const std::string name = entry->d_name;
            // ".keep" counts anywhere in the name, not just at its end. Subfolders are listed like
            // files, which is why the folder and the pipe that a test makes for itself carry it as
            // well.
            if (name != "." && name != ".." && name != "in.wav" && name.find(".keep") == std::string::npos)
                names.push_back(name);
        }
        if (folder)
            closedir(folder);
        return names;
    }

    // A state the plug-in wrote, with its text replaced.
    std::string StateWithText(const std::string& text)
    {
        // Renders once to get a header the plug-in itself wrote, keeps its sizeof(SFicPlugInChunk)
        // bytes and puts the given text behind them. With a genuine header, a refusal of the
        // result is about the text and not about the chunk's identity or size.
        const SProgramRun run = Render({"--out", Work("s.wav"), "--state-out", Work("s.state")});
        EXPECT_EQ(0, run.exitCode) << run.err;
        std::string state = ReadFileText(Work("s.state")).substr(0, sizeof(SFicPlugInChunk)) + text;
        // The terminating zero is part of the stored state. It has to be appended explicitly,
        // because the zero that std::string keeps behind its text is not in size() and Spill would
        // not write it.
        state += '\0';
        // The size field counts the header, the text and the zero. For "<Preset a='>" (12
        // characters), 2000 times "<" and "</Preset>" (9), that is sizeof(SFicPlugInChunk) + 2022.
        // Left at its old value, the field would contradict the length of the file and the state
        // could be refused for that instead.
        const int32_t size = int32_t(state.size());
        std::memcpy(&state[offsetof(SFicPlugInChunk, fSize)], &size, sizeof(size));
        // Neither name has ".keep", so LeftBehind would report these two files as left by the run
        // that the test is really about.
        std::remove(Work("s.wav").c_str());
        std::remove(Work("s.state").c_str());
        return state;
    }

    // googletest builds a new fixture object for each test, so tests do not see each other's files
    // and may reuse names such as "o.wav".
    CScratchFolder scratch;
};

// Checks the whole error contract of a refused run: the exit code, a single line on stderr, and
// the message somewhere within that line. The run's stderr is printed with each failed check, and
// a failed check does not stop the others.
void ExpectOneLine(const SProgramRun& run, int exitCode, const std::string& message)
{
    EXPECT_EQ(exitCode, run.exitCode) << run.err;
    EXPECT_EQ(1, CountLines(run.err)) << run.err;
    EXPECT_NE(std::string::npos, run.err.find(message)) << run.err;
}

TEST_F(HostileInputTest, CollidingFilesAreRefusedAndLeftAlone)
{
    // Read before the runs as the reference for the comparison in the loop, which would show an
    // input truncated or overwritten by a run that should have been refused.
    const std::string input = ReadFileText(In());
    // A second name for the same inode as in.wav. The two paths have nothing in common as text, so
    // a comparison of spelled or normalised paths alone could not find this collision.
    ASSERT_EQ(0, link(In().c_str(), Work("hard.wav.keep").c_str()));
    Spill(Work("out.wav.keep"), "earlier output");
    // The cases need different ways to tell that two paths are one file. Existing files can be
    // compared by identity, whatever their spelling. In "new state is the new output" neither file
    // exists yet, so there is no inode to compare and "new.wav" and "./new.wav" must be matched as
    // paths.
    const struct
    {
        const char* what;
        std::vector<std::string> extra;
    } cases[] = {
        {"output is the input", {"--out", In()}},
        {"output is the input spelt otherwise", {"--out", scratch.Path("work/../work/./in.wav")}},
        {"output is a hard link of the input", {"--out", Work("hard.wav.keep")}},
        {"state is the input", {"--out", Work("o.wav"), "--state-out", In()}},
        {"state is the output", {"--out", Work("out.wav.keep"), "--state-out", Work("out.wav.keep")}},
        {"new state is the new output", {"--out", Work("new.wav"), "--state-out", Work("./new.wav")}},
        {"output is the plug-in", {"--out", kPlugIn}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // A collision ends with exit code 2, while the failures in the other tables of this
        // fixture end with 1. A change that merges the two codes shows up here.
        ExpectOneLine(Render(c.extra), 2, "is the same file as");
        EXPECT_EQ(input, ReadFileText(In()));
        EXPECT_EQ("earlier output", ReadFileText(Work("out.wav.keep")));
        // Shows that the refusal comes before any output is created: the cases with "o.wav" and
        // "new.wav" name files that would otherwise appear here.
        EXPECT_TRUE(LeftBehind().empty());
    }
}

TEST_F(HostileInputTest, FailedRendersLeaveNoFileBehind)
{
    // The output that exists before the run. In the third case the state cannot be written, as the
    // folder "absent" does not exist, and the old sound file must still have its content. The new
    // sound must therefore not replace it before the state is known to be written.
    Spill(Work("out.wav.keep"), "earlier output");
    const struct
    {
        const char* what;
        std::vector<std::string> extra;
        const char* message;
    } cases[] = {
        {"state cannot be written", {"--out", Work("o.wav"), "--state-out", Work("absent/s.state")},
            "cannot write state file"},
        {"control change beyond the end", {"--out", Work("o.wav"), "--midi-cc", "1:7:64@4096"}, "beyond the end"},
        {"existing output kept on failure", {"--out", Work("out.wav.keep"), "--state-out", Work("absent/s.state")},
            "cannot write state file"},
        {"output is a device", {"--out", "/dev/null"}, "not a regular file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ExpectOneLine(Render(c.extra), 1, c.message);
        // googletest evaluates the streamed part only when the check fails. front() is therefore
        // called only on a list that has a name in it, not on the empty list of a run that passes.
        EXPECT_TRUE(LeftBehind().empty()) << LeftBehind().front();
        EXPECT_EQ("earlier output", ReadFileText(Work("out.wav.keep")));
    }
}

// A full disk, as a file size limit: the write fails part way and nothing stays.
TEST_F(HostileInputTest, FullDiskLeavesNoTruncatedOutput)
{
    // The limit is set in a shell that then becomes the program through exec, so both the limit
    // and the ignored signal apply to it. Without the trap, SIGXFSZ would kill the program at the
    // limit; ignored, it lets the write fail with an error that the program can report. Eight
    // blocks are 4096 bytes at 512 a block, or 8192 in shells that count in 1024, and the 4096
    // samples at two bytes each reach 8192 before any header.
    const std::string command = "trap '' XFSZ; ulimit -f 8; export XDG_CONFIG_HOME='" + scratch.Path("config")
        + "'; exec '" + std::string(PLUGHOST_PROGRAM) + "' render --plugin '" + kPlugIn + "' --in '" + In()
        + "' --out '" + Work("o.wav") + "' 2>'" + scratch.Path("err.txt") + "'";
    // std::system returns a wait status, not an exit code. A program killed by a signal shows
    // either as not exited or, passed on by a shell, as a code above 128, so the two checks below
    // tell a reported failure from a crash.
    const int status = std::system(("sh -c \"" + command + "\"").c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(1, WEXITSTATUS(status));
    EXPECT_NE(std::string::npos, ReadFileText(scratch.Path("err.txt")).find("cannot write sound file"))
        << ReadFileText(scratch.Path("err.txt"));
    // err.txt lies beside the work folder, so only a partly written o.wav, or a temporary file
    // made next to it, could appear here.
    EXPECT_TRUE(LeftBehind().empty());
}

TEST_F(HostileInputTest, DamagedInputFilesGiveOneLineNamingTheFile)
{
    // The first 5000 bytes of the real plug-in: the beginning is genuine and only the rest is
    // absent.
    Spill(Work("cut.so.keep"), ReadFileText(kPlugIn).substr(0, 5000));
    const std::string wav = ReadFileText(In());
    // The header at the start is kept and still announces the full length, so the cut shows only
    // when that length is compared with what the file holds.
    Spill(Work("cut.wav.keep"), wav.substr(0, wav.size() / 2));
    // The quote opened after "a=" is not closed again, so the text is not well-formed XML. Header
    // and size are right, which takes the state past the checks of the chunk and leaves the
    // refusal to the plug-in.
    Spill(Work("ignored.state.keep"), StateWithText("<Preset a='>" + std::string(2000, '<') + "</Preset>"));
    // The message is searched as a part of the line, so a file name in it, such as "none.so: No
    // such file or directory", proves that the line names the right file. /dev/zero has no end:
    // the program has to refuse it by its type, as reading it to the end would not finish.
    const struct
    {
        const char* what;
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {"truncated plug-in", {"info", "--plugin", Work("cut.so.keep")}, "truncated"},
        {"truncated sound file", {"render", "--plugin", kPlugIn, "--in", Work("cut.wav.keep"), "--out", Work("o.wav")},
            "is truncated"},
        {"ignored state",
            {"render", "--plugin", kPlugIn, "--in", In(), "--out", Work("o.wav"), "--state-in",
                Work("ignored.state.keep")},
            "ignored the state"},
        {"state at a device",
            {"render", "--plugin", kPlugIn, "--in", In(), "--out", Work("o.wav"), "--state-in", "/dev/zero"},
            "/dev/zero: not a regular file"},
        {"missing state",
            {"render", "--plugin", kPlugIn, "--in", In(), "--out", Work("o.wav"), "--state-in", Work("none")},
            "none: No such file or directory"},
        {"missing sound file", {"render", "--plugin", kPlugIn, "--in", Work("none.wav"), "--out", Work("o.wav")},
            "none.wav"},
        {"missing plug-in", {"info", "--plugin", Work("none.so")}, "none.so: No such file or directory"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SProgramRun run = RunPlugHostProgram(scratch, c.arguments);
        ExpectOneLine(run, 1, c.message);
        EXPECT_TRUE(LeftBehind().empty());
    }
}

// A skin of these definitions and elements, all in one layer stack so that all of them lie in the window.
std::string Skin(const std::string& defines, const std::vector<std::string>& elements)
{
    std::string skin = "<SKIN>" + defines + "<LAYER_STACK>";
    // The elements keep their order. It matters in a layer stack, where a later element is drawn
    // over the earlier ones.
    for (const std::string& element : elements)
        skin += element;
    return skin + "</LAYER_STACK></SKIN>";
}

// Pictures named by these names.
std::vector<std::string> Pictures(const std::vector<std::string>& names)
{
    std::vector<std::string> elements;
    // Names go into the attribute as they are, so they must hold no quote, "&" or "<". Repeated
    // names give repeated elements, which the case of two thousand times "x.png" relies on.
    for (const std::string& name : names)
        elements.push_back("<IMAGE image=\"" + name + "\"/>");
    return elements;
}

// Editor sessions of skins that ask much of drawing: each ends normally with its snapshot, and the
// first frame past its budget is reported once.
TEST_F(HostileInputTest, SessionsOfCostlySkinsEndWithTheirSnapshotAndTheBudgetReported)
{
    const std::string folder = Work("skins");
    ASSERT_EQ(0, mkdir(folder.c_str(), 0755));
    // One picture named sixty ways, hard links and longer and longer spellings: sixty of its size pass
    // a frame's budget (about thirty-two would fit).
    const int32_t side = 2048;
    // One picture is 2048 * 2048 = 4,194,304 pixels, 16 MiB in memory. Thirty-two of them are
    // 134,217,728 pixels and sixty are 251,658,240. The colour is opaque, so its premultiplied and
    // straight values are the same.
    std::vector<uint32_t> pixels(size_t(side) * side, 0xFF804020u);
    ASSERT_TRUE(Platform::Desktop::WritePremultipliedPNG(folder + "/x.png", pixels.data(), side, side, side * 4));
    // Assigning an empty vector gives the 16 MiB back before the sessions run; clear() would keep
    // the capacity.
    pixels = std::vector<uint32_t>();
    std::vector<std::string> links, spellings;
    for (int i = 0; i < 60; ++i) {
        links.push_back("l" + std::to_string(i) + ".png");
        // Each link is a directory entry of its own for one inode, so resolving the path does not
        // bring the sixty names together.
        ASSERT_EQ(0, link((folder + "/x.png").c_str(), (folder + "/" + links.back()).c_str()));
        std::string spelling = "x.png";
        // Round i puts "./" in front i times: 0 gives "x.png", 2 gives "././x.png", and 59 gives
        // 123 characters. The strings all differ, yet they name one file.
        for (int j = 0; j < i; ++j)
            spelling = "./" + spelling;
        spellings.push_back(spelling);
    }
    std::string text;
    // The phrase has 18 characters, so the loop stops at 3612 * 18 = 65,016, and the resize below
    // cuts the text to exactly 65,000.
    while (text.size() < 65000)
        text += "lorem ipsum dolor ";
    text.resize(65000);
    // A text of 65,000 characters defined once and used a thousand times.
    const auto texts = [&text](const std::string& attributes) {
        // The long value is written once and each use is a tag of 12 characters. A skin of some 77
        // KB thus asks for 1000 * 65,000 = 65 million characters, so the size of the skin file
        // says little about the cost of drawing it.
        return Skin("<DEFINE><LONG_TEXT base_type=\"TEXT\" value=\"" + text + "\" width=\"400\" height=\"300\" "
                + attributes + "/></DEFINE>",
            std::vector<std::string>(1000, "<LONG_TEXT/>"));
    };
    const struct
    {
        const char* what;
        std::string skin;
        const char* budget;
    } cases[] = {
        {"sixty hard links of one picture", Skin("", Pictures(links)), "picture pixels"},
        {"sixty spellings of one picture", Skin("", Pictures(spellings)), "picture pixels"},
        {"two thousand of one picture", Skin("", Pictures(std::vector<std::string>(2000, "x.png"))), "picture pixels"},
        {"a thousand long texts", texts(""), "text"},
        {"a thousand long wrapped texts", texts("multiline=\"true\" word_break=\"true\""), "text"},
        {"a thousand long texts in a large font", texts("font_size=\"300\""), "text"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string skin = folder + "/skin.xml";
        std::ofstream(skin) << c.skin;
        const std::string snapshot = Work("snapshot.png");
        // The cases share one snapshot path. Without this, the stat at the end of the loop could
        // find the picture of the case before and pass for a session that wrote none. In the first
        // case there is nothing to remove, and the result is ignored.
        std::remove(snapshot.c_str());
        const SProgramRun run
            = RunPlugHostProgram(scratch, {"editor", "--plugin", kPlugIn, "--skin", skin, "--snapshot", snapshot});
        EXPECT_EQ(0, run.exitCode) << run.err;
        // Together with the search below, one line means that the budget was reported and not
        // repeated for later widgets or frames.
        EXPECT_EQ(1, CountLines(run.err)) << run.err;
        EXPECT_NE(std::string::npos, run.err.find("a frame exceeds its budget of " + std::string(c.budget))) << run.err;
        struct stat status;
        EXPECT_EQ(0, stat(snapshot.c_str(), &status));
    }
}

// The most memory a session of a hostile skin may take.
const int64_t kSessionLimitKB = 600 * 1024;

// The largest child so far: a run of a test alone starts from nothing.
int64_t LargestChildKB()
{
    struct rusage usage;
    // RUSAGE_CHILDREN covers children that have ended and been waited for, and ru_maxrss is the
    // peak of the largest of them, in kilobytes on Linux, not a sum. It can only rise during the
    // test process, so a caller reads it before a run as well, to know whether the value
    // afterwards says something about that run.
    getrusage(RUSAGE_CHILDREN, &usage);
    return int64_t(usage.ru_maxrss);
}

// Sanitizers add their shadow memory and keep freed blocks a while: only a plain build shows the
// program's own peak.
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
const bool kPeakMeasured = false;
#else
const bool kPeakMeasured = true;
#endif

// The element count times over.
std::string Repeated(int count, const std::string& element)
{
    // A count of 0 gives an empty string. The element need not be balanced XML: callers repeat
    // opening tags and closing tags separately, with the same count, to build nested widgets.
    std::string elements;
    for (int i = 0; i < count; ++i)
        elements += element;
    return elements;
}

using FormulaTexts::BalancedSum;

// Curves c1 .. c<depth>, each using the one before it uses times (c0 is x*x).
std::string CurvesUsingCurves(int depth, int uses)
{
    // The text grows with depth * uses, the work with uses to the power of depth. For depth 4 and
    // 200 uses, four formulas of 200 terms each lead to 200^4 = 1.6 billion evaluations of c0 for
    // one value of c4. A depth of 0 gives c0 alone.
    std::string model = "<FORMULA_CURVE id=\"c0\" formula=\"x*x\"/>";
    for (int i = 1; i <= depth; ++i)
        model += "<FORMULA_CURVE id=\"c" + std::to_string(i) + "\" formula=\""
            + BalancedSum(uses, "c" + std::to_string(i - 1) + "(x)") + "\"/>";
    return model;
}

// Sessions of skins of many large translucent or buffered widgets: twenty window-sized translucent ones
// side by side or nested in the largest window, two hundred buffered or system widgets of 1024 x 1024.
// Translucent layers are paid from the frame's budget and kept bitmaps from what all may hold; past them
// the widgets are drawn without, so each session ends with that budget reported, well within the memory a
// hostile skin may take, and the window still shows the picture on top of them all.
TEST_F(HostileInputTest, SkinsOfLargeTranslucentOrBufferedWidgetsEndWithinTheirMemoryAndStillShow)
{
    // The same colours as the pixel value 0xFFC03020 below and the skin's background "#204060",
    // split into red, green and blue for the blending at the end of the test.
    const double red[3] = {0xC0, 0x30, 0x20}, background[3] = {0x20, 0x40, 0x60};
    for (const int32_t side : {64, 4096}) {
        std::vector<uint32_t> pixels(size_t(side) * side, 0xFFC03020u);
        ASSERT_TRUE(Platform::Desktop::WritePremultipliedPNG(
            Work("red" + std::to_string(side) + ".png"), pixels.data(), side, side, side * 4));
    }
    // The picture sits inside the innermost of twenty widgets, so its opacity is the product of
    // all twenty. The small picture would not do here: the one of 4096 x 4096 covers the whole
    // window.
    const std::string nested = Repeated(20, "<TEXT value=\"x\" width=\"4096\" height=\"4096\" opacity=\"90%\">")
        + "<IMAGE image=\"red4096.png\"/>" + Repeated(20, "</TEXT>");
    // Red over the background at the opacity left after twenty widgets of 90%; the picture fills the
    // window, so that every layer holding it is drawn all over.
    const double through = std::pow(230.0 / 255.0, 20);
    // redShown is the share of the picture in the pixel checked, and side the width and height
    // expected of the window. An opacity is rounded to a byte: 50% is 128/255 and 90% is 230/255.
    // Twenty times 90% leaves about 0.127, so the red channel is expected at 32 + (192 - 32) *
    // 0.127, about 52. The buffered and system widgets are opaque, so their share is 1.
    const struct
    {
        const char* what;
        std::string widgets;
        const char* message;
        uint32_t side;
        double redShown;
    } cases[] = {
        {"twenty translucent widgets side by side",
            Repeated(20, "<TEXT value=\"x\" width=\"4096\" height=\"4096\" opacity=\"50%\"/>")
                + "<IMAGE image=\"red64.png\" opacity=\"50%\"/>",
            "a frame exceeds its budget of translucent layers", 4096, 128.0 / 255.0},
        {"twenty nested translucent widgets", nested, "a frame exceeds its budget of translucent layers", 4096,
            through},
        {"two hundred buffered widgets",
            Repeated(200, "<TEXT value=\"x\" width=\"1024\" height=\"1024\" buffered=\"true\"/>")
                + "<IMAGE image=\"red64.png\" buffered=\"true\"/>",
            "kept bitmaps exceed their budget", 1024, 1.0},
        {"two hundred system widgets",
            Repeated(200, "<TEXT value=\"x\" width=\"1024\" height=\"1024\" system_widget=\"true\"/>")
                + "<IMAGE image=\"red64.png\" system_widget=\"true\"/>",
            "kept bitmaps exceed their budget", 1024, 1.0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string skin = Work("skin.xml");
        std::ofstream(skin) << "<SKIN background_color=\"#204060\"><LAYER_STACK>" << c.widgets
                            << "</LAYER_STACK></SKIN>";
        const std::string snapshot = Work("snapshot.png");
        std::remove(snapshot.c_str());
        // Has to be read before the session starts, as the session's own peak is part of the value
        // afterwards.
        const int64_t before = LargestChildKB();
        const SProgramRun run
            = RunPlugHostProgram(scratch, {"editor", "--plugin", kPlugIn, "--skin", skin, "--snapshot", snapshot});
        EXPECT_EQ(0, run.exitCode) << run.err;
        EXPECT_EQ(1, CountLines(run.err)) << run.err;
        EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
        // If an earlier child already took more than the limit, the maximum stays above it
        // whatever this session does, and the check would blame the wrong run. It is left out
        // then.
        if (kPeakMeasured && before < kSessionLimitKB) {
            EXPECT_LT(LargestChildKB(), kSessionLimitKB);
        }
        EXPECT_EQ(PngSize(snapshot), std::make_pair(c.side, c.side));
        // The picture lies in the middle of the stack, over the texts: a pixel of it beside them in
        // straight RGBA, the background blended with its red.
        const size_t middle = c.side / 2 + 20;
        // For a side of 4096, middle is 2068 and the centred 64 x 64 picture spans 2016 to 2079;
        // for 1024 they are 532 and 480 to 543. The same number serves as row and column, so the
        // pixel starts at byte middle * 4, which is 8272 for the larger window.
        const std::string row = PngPixelsFromRow(snapshot, middle);
        ASSERT_GE(row.size(), (middle + 1) * 4);
        // Alpha is left out. The cast matters where char is signed, as 0xC0 would otherwise read
        // as -64 and not 192. The tolerance of 3 takes up the rounding of the blended layers.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(uint8_t(row[middle * 4 + i]), background[i] + (red[i] - background[i]) * c.redShown, 3) << i;
    }
}

// Editor sessions of skins that ask much of tiled pictures, graphs, 3D views and font faces: each ends
// normally with its snapshot, within the memory a hostile skin may take, with the bound it reached reported
// once (none for what fits the frame once tiles cost their area, nor for thumbnails of one picture, which share
// its scaled copy, nor for 3D views of a usual size with curves of some thousand positions; the 3D views of a
// window paint share one frame's work). The window still shows the red picture on top of the stack.
TEST_F(HostileInputTest, SessionsOfCostlyTilesGraphsViewsAndFacesEndWithinTheirBoundsAndStillShow)
{
    const double red[3] = {0xC0, 0x30, 0x20};
    // A checkerboard of black and white, two pixels a row and thus 8 bytes from row to row.
    const uint32_t dither[4] = {0xFF000000u, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFF000000u};
    const uint32_t pixel = 0xFF204060u;
    ASSERT_TRUE(Platform::Desktop::WritePremultipliedPNG(Work("p1x1.png"), &pixel, 1, 1, 4));
    ASSERT_TRUE(Platform::Desktop::WritePremultipliedPNG(Work("dither.png"), dither, 2, 2, 8));
    // A picture of one row: only 64 KiB of pixels, but stretched to a height of 4096 it covers a
    // large area, which makes it a cheap source for costly scaled copies.
    std::vector<uint32_t> longRow(16384, 0xFF804020u);
    ASSERT_TRUE(Platform::Desktop::WritePremultipliedPNG(Work("row.png"), longRow.data(), 16384, 1, 16384 * 4));
    std::vector<uint32_t> large(4096 * 4096, 0xFF408020u);
    ASSERT_TRUE(Platform::Desktop::WritePremultipliedPNG(Work("large.png"), large.data(), 4096, 4096, 4096 * 4));
    std::vector<uint32_t> reds(64 * 64, 0xFFC03020u);
    ASSERT_TRUE(Platform::Desktop::WritePremultipliedPNG(Work("red.png"), reds.data(), 64, 64, 64 * 4));
    // Nine parts, each the one-pixel picture, around and in a box as large as the largest window.
    // The parts have to be repeated or stretched to cover it, so the cost comes from the box and
    // not from the picture.
    std::string box = "<IMAGE_GROUP_BOX width=\"4096\" height=\"4096\"";
    for (const char* part :
        {"top_left", "top", "top_right", "left", "center", "right", "bottom_left", "bottom", "bottom_right"})
        box += std::string(" image_") + part + "=\"p1x1.png\"";
    box += "/>";
    // Defines the surface "s" and the curve "c" that the graph and 3D cases refer to by id. The
    // cases that test costly formulas bring a model of their own instead.
    const std::string surface = "<MODEL><FORMULA_SURFACE id=\"s\" formula=\"x*y\"/>"
                                "<FORMULA_CURVE id=\"c\" formula=\"x*x\"/></MODEL>";
    // Costly cases stand beside modest ones of the same kind, so that a bound set too low fails as
    // surely as one that is absent. Forty graphs of 4096 pixels at 16 samples are 2,621,440
    // samples and pass the budget; one at 100 samples is 409,600 and fits. Twenty curves of
    // 400,000 positions, 8 million, pass it; eight of 4,096, 32,768, fit. Four surfaces of 2048 x
    // 2047 positions pass it; one of 64 x 64 fits.
    const struct
    {
        const char* what;
        // Further attributes of the SKIN tag. They start with a space, as they are written
        // straight after background_color.
        std::string background;
        std::string model;
        std::string widgets;
        // The full set of lines expected on stderr: each must be found and their number must
        // match, so an empty list demands a silent session.
        std::vector<std::string> messages;
        // False leaves out only the check of the pixel in the middle. Exit code, messages and
        // memory are checked in either case.
        bool redShown;
    } cases[] = {
        {"a one-pixel tile over the largest picture", "", "",
            "<IMAGE image=\"p1x1.png\" repeat=\"true\" width=\"4096\" height=\"4096\"/>", {}, true},
        {"a one-pixel tiled background",
            " background_image=\"p1x1.png\" repeat=\"true\" width=\"4096\" height=\"4096\"", "", "", {}, true},
        {"seven one-pixel tiles over the largest picture", "", "",
            Repeated(7, "<IMAGE image=\"p1x1.png\" repeat=\"true\" width=\"4096\" height=\"4096\"/>"), {}, true},
        {"a dither behind a large window",
            " background_image=\"dither.png\" repeat=\"true\" width=\"1600\" height=\"1200\"", "", "", {}, true},
        {"fifty group boxes of one-pixel parts", "", "", Repeated(50, box),
            {"a frame exceeds its budget of picture pixels"}, false},
        {"two hundred rows of 16384 pixels stretched over the largest picture, each a width of its own", "", "",
            "<REPEAT count=\"200\"><IMAGE image=\"row.png\" stretch=\"true\" width=\"3$index$\" height=\"4096\"/>"
            "</REPEAT>",
            {"a frame exceeds its budget of picture pixels", "kept bitmaps exceed their budget"}, false},
        {"two hundred of them all of one size, sharing one scaled copy", "", "",
            Repeated(200, "<IMAGE image=\"row.png\" stretch=\"true\" width=\"4096\" height=\"4096\"/>"),
            {"a frame exceeds its budget of picture pixels"}, false},
        {"eight thumbnails of the largest picture", "", "",
            Repeated(8, "<IMAGE image=\"large.png\" stretch=\"true\" width=\"200\" height=\"200\"/>"), {}, true},
        {"a picture stretched over a large window", "", "",
            "<IMAGE image=\"dither.png\" stretch=\"true\" width=\"1600\" height=\"1200\"/>", {}, true},
        {"a hundred colour maps of 2048 x 2048", "", surface,
            Repeated(100, "<SURFACE_COLORMAP_2DPLOT surface_id=\"s\" width=\"2048\" height=\"2048\"/>"),
            {"a frame exceeds its budget of graph samples"}, true},
        {"two hundred curve graphs of 4096 x 4096 at 1000 samples a pixel", "", surface,
            Repeated(200, "<CURVE_GRAPH curve_id=\"c\" width=\"4096\" height=\"4096\" sample_rate=\"1000\"/>"),
            {"a frame exceeds its budget of graph samples"}, true},
        {"a 3D view of 4096 x 2048", "", "", "<VIEW_3D width=\"4096\" height=\"2048\"><GRID_3D/></VIEW_3D>",
            {"a frame exceeds its budget of graph samples"}, false},
        {"twenty 3D views of 2048 x 2048", "", "",
            Repeated(20, "<VIEW_3D width=\"2048\" height=\"2048\"><GRID_3D/></VIEW_3D>"),
            {"buffers exceed their memory budget", "a frame exceeds its budget of graph samples"}, false},
        {"twenty 3D views of 4096 x 4096", "", "",
            Repeated(20, "<VIEW_3D width=\"4096\" height=\"4096\"><GRID_3D/></VIEW_3D>"),
            {"a frame exceeds its budget of graph samples"}, false},
        {"a 3D view of 800 x 600", "", "", "<VIEW_3D width=\"800\" height=\"600\"><GRID_3D/></VIEW_3D>", {}, false},
        {"ten tiny 3D views of curves of a million positions", "", surface,
            Repeated(10,
                "<VIEW_3D width=\"16\" height=\"16\"><XY_CURVES_3D x_curve_id=\"c\" y_curve_id=\"c\""
                " positions_count=\"1000000\"/></VIEW_3D>"),
            {"a frame exceeds its budget of graph samples"}, false},
        {"twenty tiny 3D views of curves of 400,000 positions", "", surface,
            Repeated(20,
                "<VIEW_3D width=\"16\" height=\"16\"><XY_CURVES_3D x_curve_id=\"c\" y_curve_id=\"c\""
                " positions_count=\"400000\"/></VIEW_3D>"),
            {"a frame exceeds its budget of graph samples"}, false},
        {"four 3D views of 800 x 600 with two curves of 4,096 positions each", "", surface,
            Repeated(4,
                "<VIEW_3D width=\"800\" height=\"600\"><GRID_3D/>"
                "<XY_CURVES_3D x_curve_id=\"c\" y_curve_id=\"c\" positions_count=\"4096\"/>"
                "<XY_CURVES_3D x_curve_id=\"c\" y_curve_id=\"c\" positions_count=\"4096\"/></VIEW_3D>"),
            {}, false},
        {"four tiny 3D views of colour surfaces of 2048 x 2047", "", surface,
            Repeated(4,
                "<VIEW_3D width=\"16\" height=\"16\"><COLOR_SURFACE_3D surface_id=\"s\" x_positions_count=\"2048\""
                " y_positions_count=\"2047\"/></VIEW_3D>"),
            {"a frame exceeds its budget of graph samples"}, false},
        {"a 3D view of 400 x 300 with a colour surface of 64 x 64", "", surface,
            "<VIEW_3D width=\"400\" height=\"300\"><GRID_3D/>"
            "<COLOR_SURFACE_3D surface_id=\"s\" x_positions_count=\"64\" y_positions_count=\"64\"/></VIEW_3D>",
            {}, false},
        {"two hundred tiny 3D views of a grid", "", "",
            "<REPEAT count=\"200\"><VIEW_3D width=\"8\" height=\"8\"><GRID_3D/></VIEW_3D></REPEAT>",
            {"3D views hold a GL context at once"}, false},
        {"eight 3D views of 200 x 150 of a grid", "", "",
            Repeated(8, "<VIEW_3D width=\"200\" height=\"150\"><GRID_3D/></VIEW_3D>"), {}, false},
        {"forty curve graphs of 4096 x 16 at 16 samples a pixel, each in a view of its own", "", surface,
            Repeated(40,
                "<CURVE_GRAPH system_widget=\"true\" curve_id=\"c\" width=\"4096\" height=\"16\""
                " sample_rate=\"16\"/>"),
            {"a frame exceeds its budget of graph samples"}, true},
        {"a curve graph of 4096 x 400 at 100 samples a pixel in a view of its own", "", surface,
            "<CURVE_GRAPH system_widget=\"true\" curve_id=\"c\" width=\"4096\" height=\"400\" sample_rate=\"100\"/>",
            {}, true},
        {"a colour map of 256 x 256 over a formula of 3,500 terms", "",
            "<MODEL><FORMULA_SURFACE id=\"s\" formula=\"" + BalancedSum(3500, "sin(x)*cos(y)") + "\"/></MODEL>",
            "<SURFACE_COLORMAP_2DPLOT surface_id=\"s\" width=\"256\" height=\"256\"/>",
            {"a frame exceeds its budget of graph samples"}, true},
        {"a colour map of 256 x 256 over a formula of forty terms", "",
            "<MODEL><FORMULA_SURFACE id=\"s\" formula=\"" + BalancedSum(40, "sin(x)*cos(y)") + "\"/></MODEL>",
            "<SURFACE_COLORMAP_2DPLOT surface_id=\"s\" width=\"256\" height=\"256\"/>", {}, true},
        {"a curve graph of curves each using the one before 200 times, four deep", "",
            "<MODEL>" + CurvesUsingCurves(4, 200) + "</MODEL>",
            "<CURVE_GRAPH curve_id=\"c4\" width=\"400\" height=\"200\"/>",
            {"a formula with the curves and surfaces it uses takes more than"}, true},
        {"forty thousand made-up font faces", "", "",
            "<REPEAT count=\"40000\"><TEXT value=\"x\" font_face=\"F$index$\"/></REPEAT>",
            {"font families that are not installed"}, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::string skin = Work("skin.xml");
        // The red picture is written last and so lies on top of the case's widgets. The model
        // comes before the layer stack, whose widgets use its ids.
        std::ofstream(skin) << "<SKIN background_color=\"#204060\"" << c.background << ">" << c.model << "<LAYER_STACK>"
                            << c.widgets
                            << "<IMAGE image=\"red.png\" width=\"64\" height=\"64\"/></LAYER_STACK></SKIN>";
        const std::string snapshot = Work("snapshot.png");
        std::remove(snapshot.c_str());
        const int64_t before = LargestChildKB();
        const SProgramRun run
            = RunPlugHostProgram(scratch, {"editor", "--plugin", kPlugIn, "--skin", skin, "--snapshot", snapshot});
        EXPECT_EQ(0, run.exitCode) << run.err;
        // Compares the number of lines as well as the messages, so a bound reported twice fails,
        // and so does a complaint that the case does not list.
        EXPECT_EQ(int(c.messages.size()), CountLines(run.err)) << run.err;
        for (const std::string& message : c.messages)
            EXPECT_NE(std::string::npos, run.err.find(message)) << run.err;
        if (kPeakMeasured && before < kSessionLimitKB) {
            EXPECT_LT(LargestChildKB(), kSessionLimitKB);
        }
        // The picture on top, in the middle of the window, unless the frame's pictures ran out before it.
        if (!c.redShown)
            continue;
        // The window's size differs from case to case, so it is taken from the snapshot. In a
        // window of 1600 x 1200 the pixel is in row 600 at byte 800 * 4 = 3200, within the red
        // picture's columns 768 to 831 and rows 568 to 631.
        const std::pair<uint32_t, uint32_t> size = PngSize(snapshot);
        const std::string row = PngPixelsFromRow(snapshot, size.second / 2);
        ASSERT_GE(row.size(), (size.first / 2 + 1) * 4);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(uint8_t(row[size.first / 2 * 4 + i]), red[i], 3) << i;
    }
}

// What render refuses, the editor refuses with the same line; pipes, folders and
// failures after the editor opened end with exit code 1, and no file changes.
TEST_F(HostileInputTest, HostileFilesEndWithOneLineAndChangeNothing)
{
    // Nothing writes to this pipe, so a plain open for reading would wait forever. The program has
    // to look at the type of the file first; if it did not, the cases with the pipe would hang
    // instead of failing.
    ASSERT_EQ(0, mkfifo(Work("pipe.keep").c_str(), 0600));
    ASSERT_EQ(0, mkdir(Work("folder.keep").c_str(), 0755));
    Spill(Work("empty.keep"), "");
    const std::string ignored = StateWithText("<Preset a='>" + std::string(2000, '<') + "</Preset>");
    Spill(Work("ignored.keep"), ignored);
    // The same bytes with only the chunk's ID replaced. Its size stays right, so the ID is what
    // the program must object to, before the malformed text comes into play.
    std::string foreign = ignored;
    const uint32_t chunkID = FicFourCC("zzzz");
    std::memcpy(&foreign[offsetof(SFicPlugInChunk, fChunkID)], &chunkID, sizeof(chunkID));
    Spill(Work("foreign.keep"), foreign);
    Spill(Work("late.keep"), "click 10 10\ndown sideways\n");
    Spill(Work("click.keep"), "click 10 10\n");
    Spill(Work("huge.keep"), "");
    // Extends the empty file to 1 GiB without writing data, which takes hardly any disk space
    // where files may be sparse. That is sixteen times the bound of 67,108,864 bytes named in the
    // expected message.
    std::filesystem::resize_file(Work("huge.keep"), 1ull << 30);
    const std::vector<std::string> render = {"render", "--plugin", kPlugIn, "--in", In(), "--out", Work("o.wav")};
    const std::vector<std::string> editor = {"editor", "--plugin", kPlugIn};
    // The same state files go to render and to the editor with the same expected text, which holds
    // the two commands to one answer. In "ignored state rewritten in place" one file is both input
    // and output of the editor. This is not refused as a collision, but the file must stay as it
    // was when the plug-in ignores the state.
    const struct
    {
        const char* what;
        std::vector<std::string> command;
        std::vector<std::string> extra;
        std::string message;
    } cases[] = {
        {"sound file is a pipe", {"render", "--plugin", kPlugIn, "--in", Work("pipe.keep"), "--out", Work("o.wav")}, {},
            "cannot read sound file " + Work("pipe.keep") + ": not a regular file"},
        {"render state is a pipe", render, {"--state-in", Work("pipe.keep")}, "pipe.keep: not a regular file"},
        {"editor state is a pipe", editor, {"--state-in", Work("pipe.keep")},
            "cannot read state file " + Work("pipe.keep") + ": not a regular file"},
        {"events file is a pipe", editor, {"--events", Work("pipe.keep")},
            "cannot read events file " + Work("pipe.keep") + ": not a regular file"},
        {"skin file is a pipe", editor, {"--skin", Work("pipe.keep")},
            "cannot read skin file " + Work("pipe.keep") + ": not a regular file"},
        {"skin file past the bound", editor, {"--skin", Work("huge.keep")},
            "cannot read skin file " + Work("huge.keep") + ": larger than 67108864 bytes"},
        {"render state is a folder", render, {"--state-in", Work("folder.keep")}, "folder.keep: not a regular file"},
        {"editor state is a folder", editor, {"--state-in", Work("folder.keep")}, "folder.keep: not a regular file"},
        {"render state is empty", render, {"--state-in", Work("empty.keep")}, "shorter than a chunk header (0 bytes)"},
        {"editor state is empty", editor, {"--state-in", Work("empty.keep")}, "shorter than a chunk header (0 bytes)"},
        {"render state of another chunk", render, {"--state-in", Work("foreign.keep")},
            "is of chunk 'zzzz', which the plug-in does not have"},
        {"editor state of another chunk", editor, {"--state-in", Work("foreign.keep")},
            "is of chunk 'zzzz', which the plug-in does not have"},
        {"ignored state rewritten in place", editor,
            {"--state-in", Work("ignored.keep"), "--state-out", Work("ignored.keep")}, "ignored the state"},
        {"bad script line after the editor opened", editor, {"--events", Work("late.keep")},
            "events line 2: unknown button sideways"},
        {"snapshot cannot be written", editor, {"--events", Work("click.keep"), "--snapshot", Work("absent/e.png")},
            "cannot write snapshot"},
        {"state cannot be written", editor, {"--events", Work("click.keep"), "--state-out", Work("absent/s.state")},
            "cannot write state file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        std::vector<std::string> arguments = c.command;
        arguments.insert(arguments.end(), c.extra.begin(), c.extra.end());
        ExpectOneLine(RunPlugHostProgram(scratch, arguments), 1, c.message);
        EXPECT_TRUE(LeftBehind().empty()) << LeftBehind().front();
        // The malformed state is compared after each case. The one that names it as "--state-out"
        // would overwrite it if the editor saved after a refused load.
        EXPECT_EQ(ignored, ReadFileText(Work("ignored.keep")));
    }
}

// A session whose parse would pass a load's budget (a million elements nested to the nesting bound, within the
// reader's limits) is refused after its check, the plug-in saying why, in render and the editor alike.
TEST_F(HostileInputTest, ASessionPastTheLoadsBudgetIsRefusedSayingWhy)
{
    // 7,875 runs of 127 elements nested in the root: 128 levels, 1,000,126 nodes (the bound 1,048,576).
    Spill(Work("costly.keep"),
        StateWithText("<Preset>" + Repeated(7875, Repeated(127, "<a>") + Repeated(127, "</a>")) + "</Preset>"));
    // The figures in the message follow from the text. 7875 * 127 elements and the root make
    // 1,000,126 nodes. Each element takes 7 bytes ("<a>" and "</a>"), so 1,000,125 of them take
    // 7,000,875, and "<Preset>" with "</Preset>" adds 17: 7,000,892 bytes, without the zero at the
    // end. Changing the counts above means changing the message too.
    const std::vector<std::string> commands[]
        = {{"render", "--plugin", kPlugIn, "--in", In(), "--out", Work("o.wav"), "--state-in", Work("costly.keep")},
            {"editor", "--plugin", kPlugIn, "--state-in", Work("costly.keep")}};
    for (const auto& command : commands) {
        SCOPED_TRACE(command.front());
        const SProgramRun run = RunPlugHostProgram(scratch, command);
        // ExpectOneLine is not used here, as two messages are looked for: the plug-in's reason
        // with its figures, and the host's line naming the state file.
        EXPECT_EQ(1, run.exitCode) << run.err;
        EXPECT_NE(std::string::npos,
            run.err.find(
                "The host's session: reading its 1000126 XML nodes in 7000892 bytes (1799226248 ns) would take "
                "the load past its budget of 1000000000 ns of one core's work. Nothing of it is read"))
            << run.err;
        EXPECT_NE(std::string::npos, run.err.find("ignored the state in " + Work("costly.keep"))) << run.err;
        EXPECT_TRUE(LeftBehind().empty()) << LeftBehind().front();
    }
}

// A seeded run of damaged states: the editor gives each the answer render gives.
TEST_F(HostileInputTest, MutatedStatesGetTheSameAnswerFromRenderAndTheEditor)
{
    const SProgramRun saved = Render({"--out", Work("s.wav"), "--state-out", Work("s.state")});
    ASSERT_EQ(0, saved.exitCode) << saved.err;
    const std::string state = ReadFileText(Work("s.state"));
    std::remove(Work("s.wav").c_str());
    // The fixed seed repeats the run, so the number in a trace "mutation n" leads back to the same
    // damage. 40 rounds give ten of each of the four kinds.
    std::mt19937 random(29);
    // Under a sanitizer three of each kind of damage: what it checks is each road through the reader.
    const int kMutations = SanitizerRounds::Rounds(40, 12);
    int refused = 0;
    for (int n = 0; n < kMutations; ++n) {
        std::string mutated = state;
        const size_t at = random() % mutated.size();
        switch (n % 4) {
        case 0: // a byte changed
            // The new byte can happen to equal the old one. The state is then intact and both
            // programs should accept it, which the comparison below allows.
            mutated[at] = char(random());
            break;
        case 1: // cut short
            // The position can be 0, which makes an empty file, or lie within the header.
            mutated.resize(at);
            break;
        case 2: // a byte of the header changed
            // The remainder keeps the position within the header, and a value of 1 to 255 in the
            // exclusive or always changes the byte.
            mutated[at % sizeof(SFicPlugInChunk)] ^= char(1 + random() % 255);
            break;
        default: // bytes inserted, the size kept
            // Adds one to eight copies of a byte without correcting the size field, so the header
            // no longer agrees with the length of the file.
            mutated.insert(at, std::string(1 + random() % 8, char(random())));
            break;
        }
        SCOPED_TRACE("mutation " + std::to_string(n));
        Spill(Work("m.state"), mutated);
        // Render has to run first. The editor gets the same file as "--state-in" and "--state-out"
        // and may rewrite it, and render would then read a state that is no longer the damaged
        // one.
        const SProgramRun rendered = Render({"--out", Work("o.wav"), "--state-in", Work("m.state")});
        const SProgramRun edited = RunPlugHostProgram(
            scratch, {"editor", "--plugin", kPlugIn, "--state-in", Work("m.state"), "--state-out", Work("m.state")});
        // Accepting and refusing are both fine for damaged bytes, but other codes, as after a
        // crash, are not. The check stops the test, since comparing the editor with such a run
        // would say nothing.
        ASSERT_TRUE(rendered.exitCode == 0 || rendered.exitCode == 1) << rendered.err;
        EXPECT_EQ(rendered.exitCode, edited.exitCode) << rendered.err << edited.err;
        // Both read the same path, so even the file name in the message agrees and the texts can
        // be compared whole.
        EXPECT_EQ(rendered.err, edited.err);
        if (edited.exitCode != 0) {
            ++refused;
            EXPECT_EQ(mutated, ReadFileText(Work("m.state"))) << "a refused state stays as it was";
        }
        std::remove(Work("o.wav").c_str());
        std::remove(Work("m.state").c_str());
    }
    // Keeps the test from passing with damage that does no harm. More than 10 of 40 must be
    // refused, or more than 3 of 12. As each kind has just a quarter of the rounds, one kind alone
    // cannot reach that.
    EXPECT_GT(refused, kMutations / 4) << "the mutations reach the checks";
}

TEST_F(HostileInputTest, SetAppliesTheNumberAskedAndOutputIsReproducible)
{
    // Two runs with the same options and different output names. Comparing the sound files byte
    // for byte also catches a time stamp or a path written into them.
    for (const char* name : {"a", "b"}) {
        const SProgramRun run = Render({"--out", Work(std::string(name) + ".wav"), "--set", "Gain=-13.37", "--set",
            "Delay=12.345", "--state-out", Work(std::string(name) + ".state")});
        ASSERT_EQ(0, run.exitCode) << run.err;
        EXPECT_TRUE(run.err.empty()) << run.err;
    }
    EXPECT_EQ(ReadFileText(Work("a.wav")), ReadFileText(Work("b.wav"))) << "byte for byte";
    const std::string state = ReadFileText(Work("a.state"));
    // Floats between 8 and 16 lie about 0.00000095 apart, so nine decimals tell this value from
    // its neighbours. A value rounded on its way through a shorter text would not match.
    EXPECT_NE(std::string::npos, state.find(">-13.369999886<")) << "the float nearest -13.37, not -13.4";
    EXPECT_NE(std::string::npos, state.find(">12.345000267<"));
    // Zero is reached once from the default and once after another value. The second list also
    // shows that of two "--set" for one parameter the later one holds.
    for (const std::vector<std::string>& sets :
        {std::vector<std::string>{"--set", "Gain=0"}, std::vector<std::string>{"--set", "Gain=5", "--set", "Gain=0"}}) {
        std::vector<std::string> extra = {"--out", Work("z.wav"), "--state-out", Work("z.state")};
        extra.insert(extra.end(), sets.begin(), sets.end());
        const SProgramRun zero = Render(extra);
        ASSERT_EQ(0, zero.exitCode) << zero.err;
        EXPECT_NE(std::string::npos, ReadFileText(Work("z.state")).find("<param0>0</param0>"))
            << "exactly 0, not 4.66e-09";
    }
    // umask can be read only by setting it, so it is set to 0 for a moment and put back at once.
    const mode_t mask = umask(0);
    umask(mask);
    struct stat status;
    ASSERT_EQ(0, stat(Work("a.wav").c_str(), &status));
    // With the common mask 0022 this is 0644. An output made as a temporary file with mkstemp has
    // 0600 and would fail here unless its permissions were set before it took its final name.
    EXPECT_EQ(0666 & ~mask, status.st_mode & 0777) << "the usual permissions of a new file";
}

TEST(PlugInFileCheckTest, CutFilesAreRefusedWholeFilesPass)
{
    // This test does not use the fixture, so it needs its own check before kPlugIn is opened.
    if (!kPlugIn)
        GTEST_SKIP() << "the deliverables are not part of this build";
    std::ifstream in(kPlugIn, std::ios::binary);
    // The extra parentheses around the first iterator keep the line from being read as the
    // declaration of a function.
    const std::string whole((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The whole file must pass, or a check that refuses everything would satisfy the loop below.
    EXPECT_NO_THROW(CheckPlugInFile(kPlugIn));
    CScratchFolder scratch;
    const std::string path = scratch.Path("cut.so");
    // From an empty file to one that lacks a single byte. The last length is the strictest, as
    // nearly the whole content is there and only the end shows the cut.
    for (size_t length :
        {size_t(0), size_t(4), size_t(63), size_t(64), size_t(5000), whole.size() / 2, whole.size() - 1}) {
        std::ofstream(path, std::ios::binary) << whole.substr(0, length);
        try {
            // A cut file must make this throw, so reaching the next line is the failure. It is
            // recorded without ending the loop, and the remaining lengths are still tried. Only
            // CPlugHostError is caught; an exception of another type fails the test.
            CheckPlugInFile(path);
            ADD_FAILURE() << "a file cut at " << length << " bytes passed";
        } catch (const CPlugHostError& error) {
            // The message must hold the path, so that the user learns which file was refused.
            EXPECT_NE(std::string::npos, std::string(error.what()).find(path)) << error.what();
        }
    }
}

// Runs without a plug-in, so it covers the command line in builds where the other tests are
// skipped.
TEST(PlugHostHelpTest, HelpPrintsUsage)
{
    CScratchFolder scratch;
    for (const char* command : {"info", "validate", "demo-signal", "render", "editor"}) {
        const SProgramRun run = RunPlugHostProgram(scratch, {command, "--help"});
        EXPECT_EQ(0, run.exitCode);
        // Position 0 means that the output begins with the usage of this very command. Help that
        // was asked for goes to stdout with exit code 0 and leaves stderr empty.
        EXPECT_EQ(0u, run.out.find(std::string("usage: plughost ") + command)) << run.out;
        EXPECT_TRUE(run.err.empty());
    }
    const SProgramRun run = RunPlugHostProgram(scratch, {"--help"});
    EXPECT_EQ(0, run.exitCode);
    // The number of lines in the general help is fixed here, so adding a line to it, for a new
    // command for example, means changing this number too.
    EXPECT_EQ(7, CountLines(run.out)) << run.out;
}

} // namespace
} // namespace PlugHost
