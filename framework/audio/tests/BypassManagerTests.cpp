/*
 * Checks how a bypass manager cross-fades between a filter's output and its dry input, and what it
 * asks of the filter meanwhile. Blocks of constant 1.0 go through a fake filter computing 2 x
 * input + 3, so a mixed sample is 1 + 4 x gain and the gain can be read off the output: 5 is fully
 * processed, 1 fully dry. The sample rate is set before the fade time, and then blocks are fed,
 * because a fade advances with the samples processed and not with the clock. The last test covers
 * plain buffers, using a filter that logs its calls.
 */
#include "FakeFilter.h"

#include "framework/audio/CAudioStreams.h"
#include "framework/audio/CFilterBypassManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Morvik::Audio::DSP;
using AudioTestSupport::CFakeFilter;

namespace {

// One block of n samples of 1.0 through the manager; the output is returned.
struct SBlock
{
    // Declared before the streams, which are built from these buffers' data: members are
    // initialised in declaration order, so below them the streams would get pointers from vectors
    // not yet constructed. The output starts at -9, a value no test expects, so a sample the
    // manager leaves unwritten shows up.
    std::vector<float> in, out;
    CAudioStream inStream, outStream;
    CAudioStreams inputs, outputs;
    explicit SBlock(int n)
        : in(n, 1.0f)
        , out(n, -9.0f)
        , inStream(in.data(), n)
        , outStream(out.data(), n)
        , inputs(1, &inStream, false)
        , outputs(1, &outStream, false)
    {
    }
};

} // namespace

TEST(BypassManager, FadeTimeGivesTheIncrement)
{
    CFilterBypassManager manager;
    EXPECT_TRUE(manager.IsEnabled());
    // A new manager is enabled although its gain is still 0; the gain reads 1 once the rate and
    // fade time are set.
    EXPECT_EQ(0.0f, manager.GetGain());
    manager.SetSampleRate(44100.0);
    manager.SetFadeTime(10.0f);
    // The increment is the gain step per sample: about 1000 / (10 ms x 44100 Hz) = 0.0022676, a
    // full fade in 441 samples. The exact comparison also pins the constant and the rounding from
    // double to float.
    EXPECT_EQ(static_cast<float>(999.999952502551 / (10.0 * 44100.0)), manager.GetIncrement());
    EXPECT_NEAR(0.0022676f, manager.GetIncrement(), 1e-7f);
    EXPECT_EQ(1.0f, manager.GetGain());
    manager.SetFadeTime(0.0f);
    EXPECT_EQ(0.0f, manager.GetIncrement());
    // A negative time counts as zero, the value for no fade, instead of giving a negative step.
    manager.SetFadeTime(-3.0f);
    EXPECT_EQ(0.0f, manager.GetIncrement());
}

TEST(BypassManager, FadesOutOver480SamplesAt48k)
{
    CFakeFilter filter; // output = 2 x input + 3
    filter.Init(48000.0, nullptr, true);
    CFilterBypassManager manager;
    manager.SetSampleRate(48000.0);
    manager.SetFadeTime(10.0f);
    EXPECT_NEAR(0.0020833f, manager.GetIncrement(), 1e-7f);

    SBlock active(64);
    manager.Process(filter, active.inputs, active.outputs, 64, nullptr);
    EXPECT_EQ(5.0f, active.out[63]);

    manager.SetBypass(true);
    EXPECT_TRUE(manager.IsFading());
    int samples = 0;
    std::vector<float> all;
    // The gain moves by 1/480 a sample, so ten blocks of 48 finish the fade. The bound of 4800
    // ends the loop if the fade never does.
    while (manager.IsFading() && samples < 4800) {
        SBlock block(48);
        manager.Process(filter, block.inputs, block.outputs, 48, nullptr);
        all.insert(all.end(), block.out.begin(), block.out.end());
        samples += 48;
    }
    EXPECT_EQ(480, samples);
    EXPECT_FALSE(manager.IsEnabled());
    EXPECT_EQ(0.0f, manager.GetGain());
    // Linear from processed (5) towards dry (1).
    EXPECT_EQ(5.0f, all[0]);
    // Halfway the gain is 1 - 240/480 = 0.5, giving 1 + 4 x 0.5 = 3. The last sample still has a
    // gain of 1/480, about 1.008, because the first one was mixed at the full gain of 1.
    EXPECT_NEAR(3.0f, all[240], 0.01f);
    EXPECT_LT(all[479], 1.01f);

    SBlock bypassed(32);
    // Once bypassed, the filter must still account for all 32 samples, whether it processes or
    // skips them.
    filter.processed = 0;
    manager.Process(filter, bypassed.inputs, bypassed.outputs, 32, nullptr);
    EXPECT_EQ(std::vector<float>(32, 1.0f), bypassed.out);
    EXPECT_EQ(32, filter.processed + filter.skipped);
}

TEST(BypassManager, ZeroFadeSwitchesAtOnce)
{
    CFakeFilter filter;
    filter.Init(44100.0, nullptr, true);
    CFilterBypassManager manager;
    manager.SetSampleRate(44100.0);
    manager.SetFadeTime(0.0f);
    manager.SetBypass(true);
    // Without a fade the gain jumps to its target, so the very next block is wholly dry, and
    // wholly processed again after the switch back.
    EXPECT_FALSE(manager.IsFading());
    SBlock block(8);
    manager.Process(filter, block.inputs, block.outputs, 8, nullptr);
    EXPECT_EQ(std::vector<float>(8, 1.0f), block.out);
    manager.SetBypass(false);
    SBlock again(8);
    manager.Process(filter, again.inputs, again.outputs, 8, nullptr);
    EXPECT_EQ(std::vector<float>(8, 5.0f), again.out);
}

TEST(BypassManager, ReversalAndSampleRateChange)
{
    CFakeFilter filter;
    filter.Init(1000.0, nullptr, true);
    CFilterBypassManager manager;
    manager.SetSampleRate(1000.0);
    manager.SetFadeTime(10.0f); // 10 samples
    manager.SetBypass(true);
    SBlock first(4);
    manager.Process(filter, first.inputs, first.outputs, 4, nullptr);
    // 10 ms at 1000 Hz is a step of 0.1 a sample, so four samples bring the gain from 1 to 0.6.
    const float halfway = manager.GetGain();
    EXPECT_NEAR(0.6f, halfway, 1e-5f);
    // Switching to and fro between blocks must leave the gain where it was; only the direction of
    // the last call counts.
    manager.SetBypass(false);
    manager.SetBypass(true);
    manager.SetBypass(false);
    EXPECT_TRUE(manager.IsFading());
    // The remaining 0.4 needs four of these ten samples; the gain must then stop at exactly 1 and
    // not overshoot.
    SBlock second(10);
    manager.Process(filter, second.inputs, second.outputs, 10, nullptr);
    EXPECT_EQ(1.0f, manager.GetGain());
    EXPECT_FALSE(manager.IsFading());
    // The fade in resumes at the gain reached, 1 + 4 x 0.6 = 3.4, so there is no jump in the
    // signal.
    EXPECT_NEAR(1.0f + 4.0f * halfway, second.out[0], 1e-5f);

    manager.SetBypass(true);
    SBlock third(3);
    manager.Process(filter, third.inputs, third.outputs, 3, nullptr);
    EXPECT_TRUE(manager.IsFading());
    // Setting the rate ends a running fade at its target, here 0, even when the rate is unchanged.
    manager.SetSampleRate(1000.0);
    EXPECT_FALSE(manager.IsFading());
    EXPECT_EQ(0.0f, manager.GetGain());
    // Asking for the state already reached starts no new fade.
    manager.SetBypass(true);
    EXPECT_FALSE(manager.IsFading());
}

TEST(BypassManager, NoInputWhileBypassedGivesSilence)
{
    CFakeFilter filter;
    filter.tail = 100;
    filter.Init(1000.0, nullptr, true);
    CFilterBypassManager manager;
    manager.SetSampleRate(1000.0);
    manager.SetFadeTime(0.0f);
    manager.SetBypass(true);
    SBlock block(16);
    EXPECT_TRUE(manager.ProcessNoInput(filter, block.outputs, 16, nullptr));
    EXPECT_EQ(std::vector<float>(16, 0.0f), block.out);
    // The filter is run although its output is replaced by silence, so its tail moves on during
    // the bypass.
    EXPECT_EQ(16, filter.processed);

    manager.SetBypass(false);
    SBlock active(16);
    EXPECT_TRUE(manager.ProcessNoInput(filter, active.outputs, 16, nullptr));
    // With no input the filter gives 2 x 0 + 3 = 3.
    EXPECT_EQ(3.0f, active.out[0]);
}

TEST(BypassManager, FadeWithoutInput)
{
    CFakeFilter filter;
    filter.tail = 1000;
    filter.Init(1000.0, nullptr, true);
    CFilterBypassManager manager;
    manager.SetSampleRate(1000.0);
    manager.SetFadeTime(4.0f);
    manager.SetBypass(true);
    SBlock block(4);
    EXPECT_TRUE(manager.ProcessNoInput(filter, block.outputs, 4, nullptr));
    // From the filter's tail (3) towards silence.
    EXPECT_EQ(3.0f, block.out[0]);
    // 4 ms at 1000 Hz is a step of 0.25. With no dry signal the output is 3 x gain, so the second
    // sample is 3 x 0.75 = 2.25.
    EXPECT_NEAR(2.25f, block.out[1], 1e-5f);
    SBlock next(4);
    EXPECT_TRUE(manager.ProcessNoInput(filter, next.outputs, 4, nullptr));
    EXPECT_FALSE(manager.IsFading());
    EXPECT_EQ(0.0f, next.out[3]);
}

namespace {

// A filter that takes plain buffers or declines them as told, noting its calls.
class CBufferFilter : public CFakeFilter
{
public:
    bool ProcessBuffers(const float* const*, float* const*, int n, const float* const*, int, int) override
    {
        calls.push_back("ProcessBuffers");
        // Declined samples are not counted as processed.
        processed += accept ? n : 0;
        return accept;
    }
    void ResetTailCounter() override
    {
        calls.push_back("ResetTailCounter");
        CFakeFilter::ResetTailCounter();
    }

    bool accept = true;
};

} // namespace

// Plain buffers reach the filter only while it is active and no fade runs,
// its tail count restarted first as for streams; otherwise the manager
// declines them and the filter is not called.
TEST(BypassManager, PlainBuffersOnlyWhileActiveAndSteady)
{
    // switches: the bypass switched on (1), or on and off again (2), before the block.
    struct SCase
    {
        const char* name;
        int switches;
        // At 0 each switch takes effect at once, so the manager is steady again before the block.
        float fadeMs;
        bool accept;
        bool taken;
    };
    // No block runs between the two switches of the last two cases. With a 10 ms fade the manager
    // still counts as fading and declines, while with 0 it is back to active and passes the
    // buffers on.
    const SCase cases[] = {
        {"active", 0, 10.0f, true, true},
        {"active, the filter declines", 0, 10.0f, false, false},
        {"fading out", 1, 10.0f, true, false},
        {"bypassed", 1, 0.0f, true, false},
        {"fading back in", 2, 10.0f, true, false},
        {"back at once", 2, 0.0f, true, true},
    };
    for (const SCase& c : cases) {
        CBufferFilter filter;
        filter.Init(1000.0, nullptr, true);
        filter.accept = c.accept;
        CFilterBypassManager manager;
        manager.SetSampleRate(1000.0);
        manager.SetFadeTime(c.fadeMs);
        for (int k = 0; k < c.switches; ++k)
            manager.SetBypass(k == 0);
        // Drops whatever the setup logged, leaving only the calls made for the block.
        filter.calls.clear();
        float in[4] = {1, 1, 1, 1}, out[4] = {};
        const float* const ins[1] = {in};
        float* const outs[1] = {out};
        EXPECT_EQ(c.taken, manager.ProcessBuffers(filter, ins, outs, 4, nullptr, 0, 1)) << c.name;
        std::vector<std::string> calls(filter.calls.begin(), filter.calls.end());
        const std::vector<std::string> asked = {"ResetTailCounter", "ProcessBuffers"};
        // Taken from the manager and not from the expected result: a filter that declines is still
        // asked, with both calls in this order, though the manager returns false.
        const bool steady = manager.IsEnabled() && !manager.IsFading();
        EXPECT_EQ(steady ? asked : std::vector<std::string>(), calls) << c.name;
    }
}
