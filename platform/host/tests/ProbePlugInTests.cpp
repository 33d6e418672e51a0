// The host's render road on the probe plug-in (two inputs, two outputs times
// a "Level" from 0 to 4): port order, data block, whole-call and 32-frame
// calls, the fallback buffer, and the graph's removal.
#include "PlugHostRunner.h"
#include "TestPlugInFixture.h"

#include "platform/host/CPlugHostError.h"
#include "platform/host/CPlugInManagerHost.h"
#include "testsupport/core/CRenderThreadGuard.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <thread>
#include <vector>

namespace PlugHost {
namespace {

// Both builds of the probe answer to this one ID, so a test body runs unchanged on either of them.
constexpr uint32_t kProbeTypeID = FicFourCC("prb2");

struct SProbeVariant
{
    const char* path;
    // The answer expected from TakesCallFrameCount. It also picks the name suffix of the test, so
    // the two variants must differ in it.
    bool callFrames;
};

// Every TEST_P on this fixture runs once for each variant listed at INSTANTIATE_TEST_SUITE_P, with
// the module already opened by SetUp.
class ProbeRenderTest : public ::testing::TestWithParam<SProbeVariant>
{
protected:
    void SetUp() override { module.Open(GetParam().path); }

    // Renders a block of two distinct signals and checks both outputs are input x level.
    void ExpectLevel(CPlugInInstance& instance, int32_t frames, double level, int32_t start)
    {
        std::vector<float> left(static_cast<size_t>(frames)), right(static_cast<size_t>(frames));
        // One element more than the block, filled with 99, stands behind each output. The inputs
        // stay within 1 and the level ends at 4, so no rendered sample can be mistaken for it.
        std::vector<float> outLeft(size_t(frames) + 1, 99.0f), outRight(size_t(frames) + 1, 99.0f);
        // Passing the frames already rendered as start lets the signal run on from block to block.
        // The channels differ in frequency and amplitude, so swapped ports or a repeated stretch
        // of input would not match.
        for (int32_t i = 0; i < frames; ++i) {
            left[size_t(i)] = float(std::sin(0.01 * (start + i)));
            right[size_t(i)] = float(0.5 * std::cos(0.03 * (start + i)));
        }
        const float* in[] = {left.data(), right.data()};
        float* out[] = {outLeft.data(), outRight.data()};
        instance.Render(in, 2, out, 2, frames);
        for (int32_t i = 0; i < frames; ++i) {
            // A failing ASSERT ends this helper at the first wrong frame, but not the test that
            // called it.
            ASSERT_NEAR(left[size_t(i)] * level, outLeft[size_t(i)], 1e-6) << "left frame " << i;
            ASSERT_NEAR(right[size_t(i)] * level, outRight[size_t(i)], 1e-6) << "right frame " << i;
        }
        EXPECT_EQ(99.0f, outLeft[size_t(frames)]) << "nothing written past the block";
        EXPECT_EQ(99.0f, outRight[size_t(frames)]);
    }

    // The fixture outlives the test body, so the module is still there when the instances declared
    // in a test are destroyed.
    CPlugInModule module;
};

TEST_P(ProbeRenderTest, BlocksOfAnySizeComeOutTimesTheLevel)
{
    CPlugInInstance instance(module, kProbeTypeID);
    instance.SetStreamFormat(44100);
    instance.SetControlFromNumber(instance.FindControl("Level"), 0.5);
    // The refused call must also leave the instance usable, since the same one is connected and
    // rendered below.
    EXPECT_THROW(instance.Render(nullptr, 0, nullptr, 0, 32), CPlugHostError) << "ports not connected yet";
    instance.ConnectPorts();
    EXPECT_EQ(2, instance.GetInputPortCount());
    EXPECT_EQ(2, instance.GetOutputPortCount());
    EXPECT_EQ(GetParam().callFrames, instance.TakesCallFrameCount());
    int32_t start = 0;
    // The sizes lie around the 32-frame call: 512 is 16 whole calls, 100 is three and 4 frames
    // over, 7 and 1 are less than one, 32 is exactly one and 33 is one frame more. The starts
    // become 0, 512, 612, 619, 651 and 684.
    for (int32_t frames : {512, 100, 7, 32, 33, 1}) {
        SCOPED_TRACE(frames);
        ExpectLevel(instance, frames, 0.5, start);
        start += frames;
    }
}

TEST_P(ProbeRenderTest, AMissingConnectionGivesTheFallbackBuffer)
{
    CPlugInInstance instance(module, kProbeTypeID);
    instance.ConnectPorts();
    // Ports count from 1 here: detaching input 2 silences the right output and leaves the left one
    // alone. It comes after ConnectPorts so that there is a connection to take away.
    ASSERT_EQ(0, module.Call(kFicSelDetachInput, kProbeTypeID, instance.GetIndex(), int32_t(2)));
    // The outputs begin at 9, so a port that was never written cannot pass for silence. 0.25 times
    // 2 is exactly 0.5 in a float, which is why whole vectors can be compared for equality.
    std::vector<float> signal(64, 0.25f), left(64, 9.0f), right(64, 9.0f);
    const float* in[] = {signal.data(), signal.data()};
    float* out[] = {left.data(), right.data()};
    instance.Render(in, 2, out, 2, 64);
    EXPECT_EQ(std::vector<float>(64, 0.5f), left) << "level 2 by default";
    EXPECT_EQ(std::vector<float>(64, 0.0f), right) << "the silent fallback buffer";
    // A port without a buffer from the host gets silence; an output without one is skipped.
    const float* onlyLeft[] = {signal.data()};
    // Both arrays hold one pointer and the counts say 1, so a second entry must not be read for
    // the right port.
    float* onlyLeftOut[] = {left.data()};
    instance.Render(onlyLeft, 1, onlyLeftOut, 1, 64);
    EXPECT_EQ(std::vector<float>(64, 0.5f), left);
}

TEST_P(ProbeRenderTest, DeletingTheInstanceRemovesItsGraph)
{
    // The manager is shared by the whole process, so the test compares against the counts found at
    // its start instead of fixed numbers.
    const int32_t before = CPlugInManagerHost::Get().GetObjectCount();
    const int32_t refused = CPlugInManagerHost::Get().GetRefusedCount();
    {
        // The inner block makes both destructors run before the counts are compared again.
        CPlugInInstance first(module, kProbeTypeID);
        CPlugInInstance second(module, kProbeTypeID);
        // Seven objects for each instance, 14 in all, and they exist before any port is connected.
        EXPECT_EQ(before + 2 * 7, CPlugInManagerHost::Get().GetObjectCount()) << "plug-in, 4 ports, worker, data";
        first.ConnectPorts();
        second.ConnectPorts();
        // Different levels show whether the instances share a data block: with one block between
        // them, the first would render at 3 instead of 1.
        first.SetControlFromNumber(1, 1.0);
        second.SetControlFromNumber(1, 3.0);
        ExpectLevel(first, 512, 1.0, 0);
        ExpectLevel(second, 512, 3.0, 0);
        // The first instance goes while the second is still in use, and the second must keep its
        // level and its connections. The destructor of the first still runs at the end of the
        // block, after this explicit release.
        EXPECT_EQ(0, first.Release());
        ExpectLevel(second, 512, 3.0, 512);
    }
    EXPECT_EQ(before, CPlugInManagerHost::Get().GetObjectCount());
    EXPECT_EQ(refused, CPlugInManagerHost::Get().GetRefusedCount()) << "every message was understood";
}

// The host's render thread from its first block on, at every block size up to more than one call takes, and after
// the plug-in's data blocks changed (another instance made, or gone): neither the host's side of a block nor the
// probe's callback allocates, locks, waits or calls the system, and every block still comes out right.
TEST_P(ProbeRenderTest, TheRenderThreadNeverWaitsFromItsFirstBlock)
{
    using TestSupport::CRenderThreadGuard;
    if (!CRenderThreadGuard::IsAvailable())
        GTEST_SKIP() << "a sanitizer replaces the functions the guard watches";
    // What happens beside the render before each block.
    enum EBeside
    {
        kNothing,
        kInstanceMade, // another instance registers its data block
        kInstanceGone, // and releases it
    };
    const struct
    {
        const char* what;
        std::vector<int32_t> blocks;
        EBeside beside;
    } roads[] = {
        {"the first blocks", {512, 512}, kNothing},
        {"blocks of every size", {1, 7, 32, 33, 100, 4096, kFicMaxFrameCount, kFicMaxFrameCount + 1}, kNothing},
        {"another instance made before each", {512, 33, 512}, kInstanceMade},
        {"another instance gone before each", {512, 33, 512}, kInstanceGone},
    };
    // A new instance and a new thread for each road, so its first block really is the first for
    // both.
    for (const auto& road : roads) {
        SCOPED_TRACE(road.what);
        CPlugInInstance instance(module, kProbeTypeID);
        instance.SetControlFromNumber(instance.FindControl("Level"), 0.5);
        instance.ConnectPorts();
        std::vector<std::unique_ptr<CPlugInInstance>> others;
        // One spare instance for each block, made ahead on this thread, so that the loop can drop
        // one before every render and ends with none left.
        if (road.beside == kInstanceGone)
            for (size_t i = 0; i < road.blocks.size(); ++i)
                others.push_back(std::make_unique<CPlugInInstance>(module, kProbeTypeID));
        // Cleared after the setup, so that the count read after the join belongs to this road.
        CRenderThreadGuard::Clear();
        // The lambda works on this scope's locals by reference. That holds because this thread
        // does nothing but wait in join until the blocks are done, so the list of other instances
        // is never touched from two sides at once.
        std::thread render([&] {
            for (const int32_t frames : road.blocks) {
                if (road.beside == kInstanceMade)
                    others.push_back(std::make_unique<CPlugInInstance>(module, kProbeTypeID));
                if (road.beside == kInstanceGone)
                    others.pop_back();
                std::vector<float> left(size_t(frames), 0.25f), right(size_t(frames), -0.5f);
                std::vector<float> outLeft(size_t(frames), 0.0f), outRight(size_t(frames), 0.0f);
                const float* in[] = {left.data(), right.data()};
                float* out[] = {outLeft.data(), outRight.data()};
                // Just the render call is watched. Making or dropping an instance and filling the
                // vectors allocate or free memory, so they stay outside.
                CRenderThreadGuard::WhileRendering([&] { instance.Render(in, 2, out, 2, frames); });
                // Keeps the largest deviation of the block for a single check. At level 0.5 the
                // left 0.25 becomes 0.125 and the right -0.5 becomes -0.25, hence the plus sign
                // for the right channel.
                float apart = 0.0f;
                for (size_t i = 0; i < size_t(frames); ++i)
                    apart = std::max({apart, std::fabs(outLeft[i] - 0.125f), std::fabs(outRight[i] + 0.25f)});
                EXPECT_GT(1e-6f, apart) << "blocks of " << frames;
            }
        });
        render.join();
        EXPECT_EQ(0, CRenderThreadGuard::GetCount()) << CRenderThreadGuard::Describe();
    }
}

// The last argument names the variants, giving test names that end in CallFrames or FixedFrames
// instead of an index.
INSTANTIATE_TEST_SUITE_P(Variants, ProbeRenderTest,
    ::testing::Values(
        SProbeVariant{PLUGHOST_PROBE_CALL_FRAMES, true}, SProbeVariant{PLUGHOST_PROBE_FIXED_FRAMES, false}),
    [](const auto& info) { return info.param.callFrames ? "CallFrames" : "FixedFrames"; });

TEST(ProbeSideBySideTest, TwoDifferentPlugInsInOneHost)
{
    if (!kTestPlugIn)
        GTEST_SKIP() << "the library's test plug-in is not part of this build";
    CPlugInModule probe, gain;
    probe.Open(PLUGHOST_PROBE_FIXED_FRAMES);
    gain.Open(kTestPlugIn);
    EXPECT_EQ("Probe", CPlugInDescription(probe).GetName());
    EXPECT_EQ("Test Gain", CPlugInDescription(gain).GetName());
    {
        // The instances live in an inner block so that they are gone before their modules are
        // closed.
        CPlugInInstance probeInstance(probe, kProbeTypeID);
        CPlugInInstance gainInstance(gain, kTestTypeID);
        probeInstance.ConnectPorts();
        gainInstance.SetControlFromNumber(1, 0.5);
        std::vector<float> signal(512, 0.5f), out(512), out2(512);
        const float* in[] = {signal.data(), signal.data()};
        float* outs[] = {out.data(), out2.data()};
        probeInstance.Render(in, 2, outs, 2, 512);
        // The probe still renders at its default level, 0.5 times 2, although control 1 of the
        // other plug-in was just set to 0.5.
        EXPECT_EQ(std::vector<float>(512, 1.0f), out);
        EXPECT_EQ("0.50", gainInstance.GetValueText(1, gainInstance.GetControlValue(1)));
    }
    gain.Close();
    probe.Close();
}

TEST(ProbeProgramTest, RendersAStereoFileThroughThePlugIn)
{
    CScratchFolder scratch;
    std::vector<float> input(2 * 1000);
    // The samples are interleaved, even indexes left and odd ones right. The sine stays at or
    // above zero up to index 1999, so left is never negative and right never positive, and swapped
    // channels would show.
    for (size_t i = 0; i < input.size(); ++i)
        input[i] = float(std::sin(0.001 * double(i))) * (i % 2 ? -1.0f : 1.0f);
    WriteTestWav(scratch.Path("stereo.wav"), 44100, 2, input);
    WriteTestWav(scratch.Path("mono.wav"), 44100, 1, std::vector<float>(100, 0.1f));
    for (const char* plugIn : {PLUGHOST_PROBE_FIXED_FRAMES, PLUGHOST_PROBE_CALL_FRAMES}) {
        SCOPED_TRACE(plugIn);
        const SProgramRun run = RunPlugHostProgram(scratch,
            {"render", "--plugin", plugIn, "--in", scratch.Path("stereo.wav"), "--out", scratch.Path("out.wav"),
                "--set", "Level=0.25", "--block", "300"});
        ASSERT_EQ(0, run.exitCode) << run.err;
        EXPECT_TRUE(run.out.empty());
        // 1,000 frames in blocks of 300: idled at 600 and after the last 400.
        EXPECT_EQ("", run.err);
        int rate = 0, channels = 0;
        bool isFloat = false;
        std::vector<float> output;
        ASSERT_TRUE(ReadTestWav(scratch.Path("out.wav"), rate, channels, output, &isFloat));
        EXPECT_TRUE(isFloat);
        EXPECT_EQ(44100, rate);
        EXPECT_EQ(2, channels);
        // The loop below indexes the output by the input's length, so a differing size has to stop
        // the test here.
        ASSERT_EQ(input.size(), output.size());
        for (size_t i = 0; i < input.size(); ++i)
            ASSERT_NEAR(input[i] * 0.25f, output[i], 1e-6) << "sample " << i;
        // Whatever the blocks, the frames after the last idle are idled before the instance goes: 250 (idled at
        // 750, then a whole block), 64 (at 512, then 488), 1000 (one block, idled after it).
        for (const char* block : {"250", "64", "1000"}) {
            // No level is set in these runs, and the check is on the exit code and the error text,
            // not on the samples.
            const SProgramRun blocks = RunPlugHostProgram(scratch,
                {"render", "--plugin", plugIn, "--in", scratch.Path("stereo.wav"), "--out", scratch.Path("b.wav"),
                    "--block", block});
            EXPECT_EQ(0, blocks.exitCode) << block;
            EXPECT_EQ("", blocks.err) << block;
        }

        // Asking for a state file from a plug-in without a state chunk must fail the run with exit
        // code 1 and this one message.
        const SProgramRun noState = RunPlugHostProgram(scratch,
            {"render", "--plugin", plugIn, "--in", scratch.Path("stereo.wav"), "--out", scratch.Path("o.wav"),
                "--state-out", scratch.Path("s.state")});
        EXPECT_EQ(1, noState.exitCode);
        EXPECT_EQ("plughost: the plug-in has no state chunk of its own\n", noState.err);
        // The probe has two inputs and two outputs, so a file with one channel is refused instead
        // of being spread over both.
        const SProgramRun mono = RunPlugHostProgram(
            scratch, {"render", "--plugin", plugIn, "--in", scratch.Path("mono.wav"), "--out", scratch.Path("o.wav")});
        EXPECT_EQ(1, mono.exitCode);
        EXPECT_EQ("plughost: the plug-in has no type for 1 channels\n", mono.err);
    }
}

} // namespace
} // namespace PlugHost
