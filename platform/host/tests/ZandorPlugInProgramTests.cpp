// The plughost program on the two deliverables: the parameter listing,
// rendering both builds, control changes by MIDI and the validator.
#include "PlugHostRunner.h"
#include "platform/host/CHostMIDI.h"
#include "platform/host/CPlugHostError.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>

namespace PlugHost {
namespace {

#ifdef PLUGHOST_ZANDOR_STEREO
// Both paths are baked in by the build, and the stereo macro alone decides this branch, so a build
// that defines one must define the other too.
const char* const kStereo = PLUGHOST_ZANDOR_STEREO;
const char* const kMono = PLUGHOST_ZANDOR_MONO;
#else
// Null means the plug-ins were not built. The fixture tests kStereo alone, so the two pointers
// have to be null together.
const char* const kStereo = nullptr;
const char* const kMono = nullptr;
#endif

// Channel c runs at c + 1 times the base step of 0.02 radians a frame, about 140 Hz and 281 Hz at
// 44100, so the two stereo channels differ. The result depends on the arguments alone, which lets
// a test build the input again to compare with a render.
std::vector<float> Tone(int frames, int channels)
{
    std::vector<float> samples(static_cast<size_t>(frames * channels));
    for (int i = 0; i < frames; ++i)
        for (int c = 0; c < channels; ++c)
            samples[static_cast<size_t>(i * channels + c)] = 0.5f * std::sin(0.02f * float(i) * float(c + 1));
    return samples;
}

// The start index counts interleaved samples, not frames: 2048 is frame 1024 in a stereo file but
// frame 2048 in a mono one. It must lie below the sample count, since the mean divides by what
// remains after it.
double RMS(const std::vector<float>& samples, size_t from)
{
    double sum = 0;
    for (size_t i = from; i < samples.size(); ++i)
        sum += double(samples[i]) * samples[i];
    return std::sqrt(sum / double(samples.size() - from));
}

// Each test gets a fresh scratch folder with a mono and a stereo input of 8192 frames, so files
// written by one test cannot reach another.
class ZandorProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // A skip in SetUp also keeps the test body from running, so no test of this fixture passes
        // a null path on.
        if (!kStereo)
            GTEST_SKIP() << "the deliverables are not part of this build";
        WriteTestWav(scratch.Path("mono.wav"), 44100, 1, Tone(8192, 1));
        WriteTestWav(scratch.Path("stereo.wav"), 44100, 2, Tone(8192, 2));
    }
    CScratchFolder scratch;
};

TEST_F(ZandorProgramTest, InfoListsParametersWithRangesAndDefaults)
{
    for (const char* plugIn : {kStereo, kMono}) {
        const SProgramRun run = RunPlugHostProgram(scratch, {"info", "--plugin", plugIn});
        ASSERT_EQ(0, run.exitCode) << run.err;
        EXPECT_NE(std::string::npos, run.out.find("manufacturer 'zndr'"));
        EXPECT_NE(std::string::npos, run.out.find("controls: 9"));
        // The listing numbers controls from 1, while the state and model tests below use names and
        // indices that count differently: Gain is 2 here, setting1 in the MIDI settings.
        EXPECT_NE(std::string::npos, run.out.find("1 \"Bypass\" steps 2 range \"Off\" to \"On\" default \"Off\""));
        EXPECT_NE(std::string::npos, run.out.find("2 \"Gain\" steps -1 range \"-20.0\" to \"+20.0\" default \"+0.0\""));
        EXPECT_NE(
            std::string::npos, run.out.find("9 \"Shape\" steps 2 range \"Sine\" to \"Triangle\" default \"Sine\""));
    }
    const SProgramRun stereo = RunPlugHostProgram(scratch, {"info", "--plugin", kStereo});
    // The search is for literal text, so the dots in the id must appear as dots; they are no
    // wildcard.
    EXPECT_NE(std::string::npos,
        stereo.out.find("\"Zandor's Chorus S\" id '....' manufacturer 'zndr' product '1s63' "
                        "inputs 2 outputs 2 stem formats in 1 out 1"));
    const SProgramRun mono = RunPlugHostProgram(scratch, {"info", "--plugin", kMono});
    EXPECT_NE(std::string::npos, mono.out.find("product '1148' inputs 1 outputs 1 stem formats in 0 out 0"));
}

TEST_F(ZandorProgramTest, RendersBothBuilds)
{
    const struct
    {
        const char* plugIn;
        const char* file;
        int channels;
    } cases[] = {{kStereo, "stereo.wav", 2}, {kMono, "mono.wav", 1}};
    for (const auto& c : cases) {
        // The output name carries the input's name, so the second render does not overwrite the
        // first.
        const std::string out = scratch.Path(std::string("out-") + c.file);
        const SProgramRun run = RunPlugHostProgram(
            scratch, {"render", "--plugin", c.plugIn, "--in", scratch.Path(c.file), "--out", out, "--set", "Wet=100"});
        ASSERT_EQ(0, run.exitCode) << run.err;
        int rate = 0, channels = 0;
        std::vector<float> samples;
        ASSERT_TRUE(ReadTestWav(out, rate, channels, samples));
        EXPECT_EQ(44100, rate);
        EXPECT_EQ(c.channels, channels);
        // The render must keep the input's length, with no tail added: 8192 frames give 16384
        // samples in stereo and 8192 in mono.
        EXPECT_EQ(static_cast<size_t>(8192 * c.channels), samples.size());
        // The start is left out of the measurement. The input's own level is about 0.35 (0.5 over
        // the square root of 2), so 0.1 rules out silence or a nearly lost signal without pinning
        // the effect's exact level.
        EXPECT_GT(RMS(samples, 2048), 0.1);
        EXPECT_NE(Tone(8192, c.channels), samples) << "the chorus changes the signal";
    }
}

TEST_F(ZandorProgramTest, RenderAndValidateLeaveTheOpenGLRendererUnopened)
{
    // Mesa's renderer brings the whole LLVM compiler with it: only a 3D view drawing may open it.
    for (const char* plugIn : {kStereo, kMono}) {
        // Comparing pointers is enough here, because the loop takes its values from these same two
        // constants.
        const std::string in = scratch.Path(plugIn == kStereo ? "stereo.wav" : "mono.wav");
        const std::vector<std::vector<std::string>> commands
            = {{"render", "--plugin", plugIn, "--in", in, "--out", scratch.Path("out.wav")},
                {"validate", "--plugin", plugIn}};
        for (const auto& command : commands) {
            // Started and collected in two steps because the start takes extra variables.
            // LD_DEBUG=files makes the dynamic loader report on stderr each library it loads,
            // including those opened while running.
            const SProgramRun run
                = CollectPlugHostProgram(scratch, StartPlugHostProgram(scratch, command, {"LD_DEBUG=files"}));
            ASSERT_EQ(0, run.exitCode) << run.err;
            // This proves the loader's report was captured; without it, an empty stderr would let
            // the next check pass for nothing.
            ASSERT_NE(std::string::npos, run.err.find(plugIn)) << "the loader lists the files it opens";
            EXPECT_EQ(std::string::npos, run.err.find("libOSMesa")) << command[0] << " " << plugIn;
        }
    }
}

TEST_F(ZandorProgramTest, ControlChangesByMIDI)
{
    // A state whose MIDI input setting for Gain answers controller 7 on any channel, -20 to +20 dB.
    const std::string state = scratch.Path("state.bin");
    // This one run supplies both the unmodified sound to compare with and the saved state that is
    // edited below.
    SProgramRun run = RunPlugHostProgram(scratch,
        {"render", "--plugin", kMono, "--in", scratch.Path("mono.wav"), "--out", scratch.Path("plain.wav"),
            "--state-out", state});
    ASSERT_EQ(0, run.exitCode) << run.err;
    std::ifstream in(state, std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The first 56 bytes are kept untouched and the last byte is dropped, hence 57; a zero byte is
    // put back at the end when the state is joined again.
    std::string text = bytes.substr(56, bytes.size() - 57);
    std::string settings = "<MIDIInputDefault>0</MIDIInputDefault><MIDIInputSettings><settingCount>9</settingCount>";
    // All nine controls get a setting for controller 7, but only index 1, Gain, is enabled, so a
    // change in the sound comes from the gain alone.
    for (int p = 0; p < 9; ++p)
        settings += "<setting" + std::to_string(p)
            + "><channel>0</channel><version>1</version><number>7</number>"
              "<enabled>"
            + std::string(p == 1 ? "1" : "0")
            + "</enabled><curve>Linear</curve>"
              "<min>-20</min><max>20</max></setting"
            + std::to_string(p) + ">";
    settings += "</MIDIInputSettings>";
    const size_t at = text.find("<MIDIInputDefault>1</MIDIInputDefault>");
    ASSERT_NE(std::string::npos, at) << text;
    text.replace(at, std::strlen("<MIDIInputDefault>1</MIDIInputDefault>"), settings);
    bytes = bytes.substr(0, 56) + text + std::string(1, '\0');
    // The edit changed the length, so the state's first four bytes are rewritten with the new
    // total size, in the machine's own byte order.
    const int32_t size = int32_t(bytes.size());
    std::memcpy(&bytes[0], &size, sizeof size);
    // The temporary stream closes at the end of this statement, so the file is complete before the
    // next program reads it.
    std::ofstream(scratch.Path("midi-state.bin"), std::ios::binary) << bytes;

    // The option reads channel 3, controller 7, value 0, at frame 1000. On the linear curve from
    // -20 to 20, value 0 gives -20 dB.
    run = RunPlugHostProgram(scratch,
        {"render", "--plugin", kMono, "--in", scratch.Path("mono.wav"), "--out", scratch.Path("quiet.wav"),
            "--state-in", scratch.Path("midi-state.bin"), "--midi-cc", "3:7:0@1000"});
    ASSERT_EQ(0, run.exitCode) << run.err;
    EXPECT_EQ("", run.err) << "a mapped controller that moves its control gets no note";
    int rate = 0, channels = 0;
    std::vector<float> plain, quiet;
    ASSERT_TRUE(ReadTestWav(scratch.Path("plain.wav"), rate, channels, plain));
    ASSERT_TRUE(ReadTestWav(scratch.Path("quiet.wav"), rate, channels, quiet));
    // Samples equal frames in mono, so these 512 all lie before frame 1000 and must match exactly.
    for (size_t i = 0; i < 512; ++i)
        ASSERT_EQ(plain[i], quiet[i]) << "before the control change the output is the same, sample " << i;
    // A drop of 20 dB is a factor of 0.1; the limit of 0.2 leaves room for the effect, and
    // starting at 4096 skips the change itself.
    EXPECT_LT(RMS(quiet, 4096), RMS(plain, 4096) * 0.2) << "the gain went down to -20 dB";

    // A controller without a mapping is no error: the render succeeds and only leaves a note.
    run = RunPlugHostProgram(scratch,
        {"render", "--plugin", kMono, "--in", scratch.Path("mono.wav"), "--out", scratch.Path("x.wav"), "--state-in",
            scratch.Path("midi-state.bin"), "--midi-cc", "3:20:0@1000"});
    EXPECT_EQ(0, run.exitCode);
    EXPECT_EQ("plughost: --midi-cc 3:20:0@1000 changed no control: controller 20 on channel 3 is mapped to none, or "
              "its control already had that value\n",
        run.err);

    // In order: channel below 1 and above 16, controller and value above 127, no frame, no value,
    // no numbers, and a negative frame.
    const char* bad[] = {"0:7:1@0", "17:7:1@0", "1:128:1@0", "1:7:128@0", "1:7:1", "1:7@3", "a:b:c@d", "1:7:1@-4"};
    for (const char* text : bad) {
        run = RunPlugHostProgram(scratch,
            {"render", "--plugin", kMono, "--in", scratch.Path("mono.wav"), "--out", scratch.Path("x.wav"), "--midi-cc",
                text});
        EXPECT_NE(0, run.exitCode) << text;
        // The message must name the option, so a run failing for some other reason does not count
        // as a refusal.
        EXPECT_NE(std::string::npos, run.err.find("--midi-cc")) << run.err;
    }
}

// Channel and controller are at their upper limits here, so a bound set one too low would show.
TEST(HostMIDIParse, Fields)
{
    const SMIDIControlChange change = CHostMIDI::Parse("16:127:64@44100");
    EXPECT_EQ(16, change.channel);
    EXPECT_EQ(127, change.number);
    EXPECT_EQ(64, change.value);
    EXPECT_EQ(44100, change.frame);
    EXPECT_THROW(CHostMIDI::Parse(""), CPlugHostError);
}

TEST_F(ZandorProgramTest, ValidatePassesBothBuilds)
{
    for (const char* plugIn : {kStereo, kMono}) {
        const SProgramRun run = RunPlugHostProgram(scratch, {"validate", "--plugin", plugIn});
        EXPECT_EQ(0, run.exitCode) << run.out << run.err;
        EXPECT_EQ(std::string::npos, run.out.find("FAIL")) << run.out;
        EXPECT_NE(std::string::npos, run.out.find("PASS type 1 malformed chunks"));
        EXPECT_NE(std::string::npos, run.out.find("9 passed, 0 failed"));
        // Nine result lines and the summary make ten, so a stray extra line fails the test too.
        EXPECT_EQ(10, CountLines(run.out));
    }
    const SProgramRun missing = RunPlugHostProgram(scratch, {"validate", "--plugin", scratch.Path("none.so")});
    EXPECT_NE(0, missing.exitCode);
}

TEST_F(ZandorProgramTest, ASkinShowsTheShippedPlugInModelsValues)
{
    // The shipped model's "sweep_ms" is the delay times the depth: 20 ms x 70 % at the defaults.
    std::ofstream(scratch.Path("sweep.xml")) << "<SKIN><MODEL><PARAM id=\"seen\" max=\"30\" persistent=\"true\"/>"
                                                "<PARAM_LINK from=\"chorus.sweep_ms\" to=\"seen\"/></MODEL>"
                                                "<PARAM_TEXT param_id=\"chorus.sweep_ms\" width=\"100\"/></SKIN>";
    // The plug-in model takes the instance's defaults on its own thread's 50 ms timer, in real time:
    // a session that ends before that first tick still sees 0. A few sessions are allowed for it.
    const int kSessions = 5;
    // Only a missing value leads to another session; a failed exit ends the test at once. The link
    // copies the sweep into the persistent "seen", which is how it reaches the saved state as 20 x
    // 0.7 = 14.
    for (const char* plugIn : {kStereo, kMono}) {
        bool shown = false;
        for (int session = 0; session < kSessions && !shown; ++session) {
            const std::string state = scratch.Path("state.xml");
            const SProgramRun run = RunPlugHostProgram(
                scratch, {"editor", "--plugin", plugIn, "--skin", scratch.Path("sweep.xml"), "--state-out", state});
            ASSERT_EQ(0, run.exitCode) << run.err;
            EXPECT_EQ(std::string::npos, run.err.find("[alert")) << run.err;
            shown = ReadFileText(state).find("<name>seen</name><value>14</value>") != std::string::npos;
        }
        EXPECT_TRUE(shown) << plugIn;
    }
}

TEST_F(ZandorProgramTest, APlugInModelsLinkSetsItsParameterOnceTheInstanceStarts)
{
    // A copy of the deliverable whose data folder holds a model linking a value of its own to Gain.
    const std::string plugIn = scratch.Path("ZandorChorusStereo.so");
    // The copy lets a data folder be placed beside the plug-in, named after its file without the
    // extension, while the built plug-in stays unchanged.
    std::filesystem::copy_file(kStereo, plugIn);
    std::filesystem::create_directories(scratch.Path("ZandorChorusStereo data/Model"));
    std::ofstream(scratch.Path("ZandorChorusStereo data/Model/model.model"))
        << "<MODEL id=\"mine\"><PARAM id=\"knob\" min=\"-20\" max=\"20\" default=\"5\" persistent=\"true\"/>"
           "<PARAM_LINK from=\"knob\" to=\"dsp.input1\"/></MODEL>";
    const std::string state = scratch.Path("state.xml");
    const SProgramRun run = RunPlugHostProgram(scratch,
        {"render", "--plugin", plugIn, "--in", scratch.Path("stereo.wav"), "--out", scratch.Path("out.wav"),
            "--state-out", state});
    ASSERT_EQ(0, run.exitCode) << run.err;
    const std::string saved = ReadFileText(state);
    // Checked apart from the value, so a failure tells a model that was not loaded from a link
    // that did not act.
    EXPECT_NE(std::string::npos, saved.find("<mine>")) << "the model was loaded";
    // The knob's default of 5 must arrive in Gain, whose own default is 0. The model's input1 is
    // param0 in the saved list.
    EXPECT_NE(std::string::npos, saved.find("<inputParams><paramCount>8</paramCount><param0>5</param0>"));
}

} // namespace
} // namespace PlugHost

namespace PlugHost {
namespace {

// A plain test with its own folder, as it needs no plug-in and so also runs in builds where the
// fixture above skips.
TEST(DemoSignalProgram, WritesFourSecondsOrRefuses)
{
    CScratchFolder scratch;
    for (int channels : {1, 2}) {
        const std::string path = scratch.Path("demo" + std::to_string(channels) + ".wav");
        const SProgramRun run
            = RunPlugHostProgram(scratch, {"demo-signal", "--out", path, "--channels", std::to_string(channels)});
        ASSERT_EQ(0, run.exitCode) << run.err;
        int rate = 0, read = 0;
        std::vector<float> samples;
        ASSERT_TRUE(ReadTestWav(path, rate, read, samples));
        EXPECT_EQ(channels, read);
        // Four seconds at 44100 are 176400 samples in mono and 352800 in stereo.
        EXPECT_EQ(static_cast<size_t>(4 * 44100 * channels), samples.size());
        EXPECT_GT(*std::max_element(samples.begin(), samples.end()), 0.1f);
    }
    const SProgramRun bad
        = RunPlugHostProgram(scratch, {"demo-signal", "--out", scratch.Path("x.wav"), "--channels", "3"});
    EXPECT_NE(0, bad.exitCode);
}

} // namespace
} // namespace PlugHost
