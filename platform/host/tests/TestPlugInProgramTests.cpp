// The plughost program on the library's test plug-in: the info listing,
// refused input that needs a plug-in, and WAV rendering with state files.
#include "PlugHostRunner.h"
#include "TestPlugInFixture.h"

#include <cstring>
#include <fstream>
#include <iterator>

namespace PlugHost {
namespace {

// Drives the whole command-line program as a user would and judges it by exit code, output text
// and the files it leaves. SetUp writes a mono and a stereo input into the scratch folder, Render
// prepends the arguments common to mono runs, and each test adds its own. The refusal test expects
// exit code 1 with a one-line message, while the rendering test feeds the state file written by
// one run into a second run and compares the two sound files.
class TestPlugInProgramTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        if (!kTestPlugIn)
            GTEST_SKIP() << "the library's test plug-in is not part of this build";
        // The mono input is a ramp repeating every 200 frames from -0.5 to 0.495, so a wrong gain
        // or shifted frames show up. The stereo input stays silent, 3000 samples making 1500
        // frames, because only its channel count matters.
        std::vector<float> mono(1500), stereo(3000);
        for (size_t i = 0; i < mono.size(); ++i)
            mono[i] = float(i % 200) / 200.0f - 0.5f;
        WriteTestWav(scratch.Path("mono.wav"), 48000, 1, mono);
        WriteTestWav(scratch.Path("stereo.wav"), 48000, 2, stereo);
    }

    SProgramRun Render(std::vector<std::string> extra)
    {
        std::vector<std::string> arguments = {"render", "--plugin", kTestPlugIn, "--in", scratch.Path("mono.wav")};
        arguments.insert(arguments.end(), extra.begin(), extra.end());
        return RunPlugHostProgram(scratch, arguments);
    }

    CScratchFolder scratch;
};

TEST_F(TestPlugInProgramTest, InfoListsNamesTypesStemsAndControls)
{
    const SProgramRun run = RunPlugHostProgram(scratch, {"info", "--plugin", kTestPlugIn});
    EXPECT_EQ(0, run.exitCode) << run.err;
    EXPECT_TRUE(run.err.empty()) << run.err;
    // The listing is compared whole, so any change of wording or spacing fails here. The 201 steps
    // are 0.00 to 2.00 in hundredths: 200 intervals and one more for the end value.
    EXPECT_EQ("plug-in: \"Test Gain\"\n"
              "short names: \"Gain\"\n"
              "type 1: \"Test Gain\" id 'tgn1' manufacturer 'Mrvk' product 'TGan' inputs 1 outputs 1 "
              "stem formats in 0 out 0 extra 0\n"
              "  controls: 1\n"
              "  1 \"Gain\" steps 201 range \"0.00\" to \"2.00\" default \"1.00\" unit \"\"\n",
        run.out);
}

TEST_F(TestPlugInProgramTest, RefusedInputNeedingThePlugIn)
{
    std::ofstream(scratch.Path("tiny.state"), std::ios::binary) << "tiny";
    // The size field agrees with the 60 bytes written, so only the chunk ID is left as a reason to
    // refuse this state.
    std::vector<unsigned char> foreign(60, 0);
    SFicPlugInChunk header{};
    header.fSize = 60;
    header.fChunkID = FicFourCC("zzzz");
    std::memcpy(foreign.data(), &header, sizeof(header));
    // The temporary stream closes at the end of the statement, so the file is complete before the
    // program reads it.
    std::ofstream(scratch.Path("foreign.state"), std::ios::binary)
        .write(reinterpret_cast<const char*>(foreign.data()), std::streamsize(foreign.size()));
    const struct
    {
        const char* what;
        std::vector<std::string> arguments;
        const char* message;
    } cases[] = {
        {"unknown control", {"--out", scratch.Path("o.wav"), "--set", "Volume=1"}, "unknown control name: Volume"},
        {"value out of range", {"--out", scratch.Path("o.wav"), "--set", "Gain=3"}, "outside the range"},
        {"truncated state", {"--out", scratch.Path("o.wav"), "--state-in", scratch.Path("tiny.state")}, "shorter"},
        {"foreign state", {"--out", scratch.Path("o.wav"), "--state-in", scratch.Path("foreign.state")},
            "is of chunk 'zzzz', which the plug-in does not have"},
        {"output not writable", {"--out", scratch.Path("absent/o.wav")}, "cannot write sound file"},
        {"state not writable", {"--out", scratch.Path("o.wav"), "--state-out", scratch.Path("absent/s.state")},
            "cannot write state file"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const SProgramRun run = Render(c.arguments);
        EXPECT_EQ(1, run.exitCode);
        EXPECT_EQ(1, CountLines(run.err)) << run.err;
        EXPECT_NE(std::string::npos, run.err.find(c.message)) << run.err;
    }
    const SProgramRun stereo = RunPlugHostProgram(scratch,
        {"render", "--plugin", kTestPlugIn, "--in", scratch.Path("stereo.wav"), "--out", scratch.Path("o.wav")});
    EXPECT_EQ(1, stereo.exitCode);
    EXPECT_EQ("plughost: the plug-in has no type for 2 channels\n", stereo.err);
}

TEST_F(TestPlugInProgramTest, RendersThroughThePlugInAndKeepsItsState)
{
    const SProgramRun first = Render({"--out", scratch.Path("half.wav"), "--set", "Gain=0.5", "--state-out",
        scratch.Path("half.state"), "--block", "100"});
    // Must come before the exit code is asserted, or a plug-in without a graph would fail the test
    // instead of skipping it.
    if (first.err.find("no processing graph") != std::string::npos)
        GTEST_SKIP() << "the test plug-in publishes no processing graph";
    ASSERT_EQ(0, first.exitCode) << first.err;
    int rate = 0, channels = 0;
    bool isFloat = false;
    std::vector<float> input, half, restored;
    ASSERT_TRUE(ReadTestWav(scratch.Path("mono.wav"), rate, channels, input));
    // Overwrites the rate and channel count read from the input, so the checks below are about the
    // rendered file.
    ASSERT_TRUE(ReadTestWav(scratch.Path("half.wav"), rate, channels, half, &isFloat));
    EXPECT_TRUE(isFloat);
    EXPECT_EQ(48000, rate);
    EXPECT_EQ(1, channels);
    ASSERT_EQ(input.size(), half.size());
    for (size_t i = 0; i < input.size(); ++i)
        ASSERT_NEAR(input[i] * 0.5f, half[i], 1e-6) << "frame " << i;

    std::ifstream state(scratch.Path("half.state"), std::ios::binary);
    // The extra parentheses keep this from being parsed as a function declaration.
    std::vector<char> bytes((std::istreambuf_iterator<char>(state)), std::istreambuf_iterator<char>());
    ASSERT_EQ(60u, bytes.size()) << "header and data as the host receives them";
    SFicPlugInChunk header;
    std::memcpy(&header, bytes.data(), sizeof(header));
    EXPECT_EQ(kTestChunkID, header.fChunkID);

    // No gain is given here, so 0.5 can come only from the state file. The block size is left out
    // too, where the first run used 100.
    const SProgramRun second
        = Render({"--out", scratch.Path("restored.wav"), "--state-in", scratch.Path("half.state")});
    ASSERT_EQ(0, second.exitCode) << second.err;
    ASSERT_TRUE(ReadTestWav(scratch.Path("restored.wav"), rate, channels, restored));
    // Exact equality, not a tolerance: the restored control value must give the very same samples.
    EXPECT_EQ(half, restored) << "the state brings the gain back, whatever the block size";
}

} // namespace
} // namespace PlugHost
