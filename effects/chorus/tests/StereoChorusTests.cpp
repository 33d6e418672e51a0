/*
 * Checks that a stereo chorus built from two mono choruses gives, sample for sample, what two
 * separate mono choruses give for the same input and parameter values. The comparisons run through
 * audio streams and through plain buffers, with channels in step, channels changed separately,
 * channels overlapping in memory and delay lines of unequal length. Filters keep their state
 * between blocks, so each stereo filter and its mono references must get the same calls in the
 * same order. The code also replaces the program's global new and delete, so that one test can
 * count the allocations made while audio is processed.
 */
#include "ChorusTestSupport.h"

#include "framework/audio/CFilterBypassManager.h"
#include "framework/audio/TStereoFromMonoFilter.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>

using namespace ChorusTestSupport;
using namespace Morvik::Audio::DSP;
using PluginsFilters::CChorus;

namespace {

// Allocations made by this program while counting is on.
std::atomic<long> g_allocations(0);
// Off except while a CAllocationCount lives, so what the test framework and the set-up code
// allocate is not counted. Both globals are atomic because operator new may run on any thread.
std::atomic<bool> g_counting(false);

// Counts the allocations of a scope.
class CAllocationCount
{
public:
    // All scopes share the one global counter, so they must not nest: an inner one would zero the
    // outer's count, and its end would stop the counting for both.
    CAllocationCount()
    {
        g_allocations = 0;
        g_counting = true;
    }
    ~CAllocationCount() { g_counting = false; }
    long Count() const { return g_allocations; }
};

typedef TStereoFromMonoFilter<CChorus> CStereoChorus;

// Two channels of n samples.
struct SStereoBlock
{
    // The vectors own the samples, and the streams below point into them, so the vectors must not
    // be resized once the constructor has run. The outputs start as zeros.
    std::vector<float> inL, inR, outL, outR;
    CAudioStream ins[2], outs[2];
    std::unique_ptr<CAudioStreams> inputs, outputs;
    SStereoBlock(int n, const std::vector<float>& left, const std::vector<float>& right)
        : inL(left), inR(right), outL(n), outR(n)
    {
        // The stream covers n samples even when the vector given is longer: a block of 256 made
        // from a 512-sample signal plays only its first half.
        ins[0].Set(inL.data(), n);
        ins[1].Set(inR.data(), n);
        outs[0].Set(outL.data(), n);
        outs[1].Set(outR.data(), n);
        inputs.reset(new CAudioStreams(2, ins, false));
        outputs.reset(new CAudioStreams(2, outs, false));
    }
};

} // namespace

// The replaced new allocates with malloc, so free is the matching release;
// GCC cannot see that through the replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

void* operator new(std::size_t size)
{
    // Array new is counted as well, since the standard new[] calls this function. Direct malloc
    // calls and over-aligned new do not come through here.
    if (g_counting)
        ++g_allocations;
    // malloc(0) may return null, which would look like a lack of memory, so a request for zero
    // bytes asks for one.
    if (void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    // free accepts null, as a delete of a null pointer requires.
    std::free(p);
}
void operator delete(void* p, std::size_t) noexcept
{
    // Compilers may call this sized form instead of the plain one, so both have to release with
    // free what malloc gave.
    std::free(p);
}

TEST(StereoChorus, Descriptions)
{
    CStereoChorus stereo;
    EXPECT_EQ(2, stereo.GetProcessInfo().GetInputInfos().GetCount());
    EXPECT_EQ(2, stereo.GetProcessInfo().GetOutputInfos().GetCount());
    EXPECT_STREQ("In", stereo.GetProcessInfo().GetInputInfos().GetAt(1).GetName());
    EXPECT_STREQ("Out", stereo.GetProcessInfo().GetOutputInfos().GetAt(0).GetName());
    // The stereo filter has twice the mono inputs and outputs but one set of parameters, which
    // serves both channels.
    EXPECT_EQ(CChorus::kParamCount, stereo.GetParamInfos().GetCount());
    EXPECT_EQ(1, stereo.GetSettingInfos().GetCount());
    EXPECT_STREQ("max delay", stereo.GetSettingInfos().GetAt(0).GetName());
    EXPECT_EQ(0, stereo.GetOutputParamInfos().GetCount());
    EXPECT_EQ(0, stereo.GetCurveInfos().GetCount());
    EXPECT_EQ(0, stereo.GetOutputParamsValues().GetCount());
    EXPECT_EQ(nullptr, stereo.GetOutputDataSync());
    EXPECT_EQ(10, stereo.GetLegacyPresets().GetCount());
    EXPECT_STREQ("Chorus", stereo.GetProductInfo().GetName());
}

TEST(StereoChorus, DualMonoEqualsTwoMonoChoruses)
{
    CStereoChorus stereo;
    stereo.Init(48000.0, nullptr, true);
    CChorus mono;
    mono.Init(48000.0, nullptr, true);
    const SParams params = {{-3, 100, 70, 15, 60, 1.5f, 20, 1}};
    stereo.SetParams(Values(params));
    mono.SetParams(Values(params));
    // The two channels get different signals, so an output built from the wrong input would show
    // up.
    std::vector<float> left = Signal(512, 1), right = Signal(512, 2), expected(512);
    SStereoBlock block(512, left, right);
    stereo.Process(*block.inputs, *block.outputs, 512, nullptr);
    RunBlock(mono, left.data(), expected.data(), 512);
    // The vectors are compared with exact float equality and no tolerance. A NaN sample would fail
    // too, since it never equals itself.
    EXPECT_EQ(expected, block.outL);
    // The right channel needs a reference of its own: the first mono chorus has already rendered a
    // block, so its state is no longer that of a fresh channel.
    CChorus monoRight;
    monoRight.Init(48000.0, nullptr, true);
    monoRight.SetParams(Values(params));
    RunBlock(monoRight, right.data(), expected.data(), 512);
    EXPECT_EQ(expected, block.outR);

    CStereoChorus fresh;
    fresh.Init(48000.0, nullptr, true);
    fresh.SetParams(Values(params));
    SStereoBlock equal(512, left, left);
    fresh.Process(*equal.inputs, *equal.outputs, 512, nullptr);
    EXPECT_EQ(equal.outL, equal.outR);
    EXPECT_EQ(4096, fresh.GetTailLength());

    // The clone is taken after a block has been rendered, so it can match the next block only if
    // it carries on from the running state and not from a fresh start.
    std::unique_ptr<IFilter> clone(fresh.Clone());
    SStereoBlock a(256, left, right), b(256, left, right);
    fresh.Process(*a.inputs, *a.outputs, 256, nullptr);
    clone->Process(*b.inputs, *b.outputs, 256, nullptr);
    EXPECT_EQ(a.outL, b.outL);
    EXPECT_EQ(a.outR, b.outR);
}

// Blocks of a ramp on Gain, Depth and Rate, then its end values.
std::vector<std::unique_ptr<CDynamicParamsVariations>> RampBlocks()
{
    // The three blocks bring two sets of values, none (a null pointer) and one set, so a filter
    // run through them in order meets each of these counts with the state left by the block
    // before.
    std::vector<std::unique_ptr<CDynamicParamsVariations>> blocks;
    blocks.push_back(Variations({{{-3, 100, 70, 15, 60, 1.5f, 20, 1}}, {{0.01f, 0, 0, 0, 0.05f, 0.001f, 0, 0}}}));
    blocks.push_back(nullptr);
    blocks.push_back(Variations({{{-3, 90, 70, 15, 80, 1.6f, 20, 1}}}));
    return blocks;
}

// A stereo chorus whose two channels were driven apart renders each as its
// own mono chorus would: the pair no longer shares its parameter work.
TEST(StereoChorus, ChannelsDrivenApartRenderEachOnItsOwn)
{
    const SParams params = {{-3, 100, 70, 15, 60, 1.5f, 20, 1}};
    // Static, so that the lambdas below can use it without capturing it; only lambdas without
    // captures convert to the plain function pointer in SCase.
    static const SParams other = {{2, 80, 50, 10, 30, 0.5f, 0, 0}};
    struct SCase
    {
        const char* name;
        // Applied once to the stereo filter's own two channels and once to the two mono
        // references, so that both sides go through the same change.
        void (*apart)(CChorus& left, CChorus& right);
    };
    const SCase cases[] = {
        {"other values", [](CChorus&, CChorus& right) { right.SetParams(Values(other)); }},
        {"the LFO moved on", [](CChorus&, CChorus& right) { right.SkipSamples(100); }},
        {"another sample rate", [](CChorus&, CChorus& right) { right.Init(44100.0, nullptr, false); }},
        {"restarted", [](CChorus&, CChorus& right) { right.ResetState(); }},
        {"left's values read",
            [](CChorus& left, CChorus&) {
                // Changes the left values without SetParams. The derived values are worked out
                // from the values read, so the update has to come second.
                left.ReadParamsValues(other.values, CChorus::kParamCount, 0);
                left.UpdateDerivedValues();
            }},
        {"left's LFO moved on", [](CChorus& left, CChorus&) { left.SkipSamples(1); }},
        {"a block alone",
            [](CChorus&, CChorus& right) {
                // Renders 64 samples on the right channel only, so its state runs ahead of the
                // left one's.
                std::vector<float> in = Signal(64, 3), out(64);
                RunBlock(right, in.data(), out.data(), 64);
            }},
    };
    const std::vector<float> left = Signal(512, 1), right = Signal(512, 2);
    for (const SCase& c : cases) {
        CStereoChorus stereo;
        stereo.Init(48000.0, nullptr, true);
        stereo.SetParams(Values(params));
        CChorus monoLeft, monoRight;
        for (CChorus* mono : {&monoLeft, &monoRight}) {
            mono->Init(48000.0, nullptr, true);
            mono->SetParams(Values(params));
        }
        // Both render a block first, so the LFOs have moved from their start.
        std::vector<float> expected(512);
        SStereoBlock first(512, left, right);
        stereo.Process(*first.inputs, *first.outputs, 512, nullptr);
        RunBlock(monoLeft, left.data(), expected.data(), 512);
        RunBlock(monoRight, right.data(), expected.data(), 512);
        c.apart(stereo.GetLeft(), stereo.GetRight());
        c.apart(monoLeft, monoRight);
        const auto blocks = RampBlocks();
        for (size_t b = 0; b < blocks.size(); ++b) {
            SStereoBlock block(512, left, right);
            // The plain-buffer road declines the pair and leaves everything as it was.
            const float* const ins[2] = {block.inL.data(), block.inR.data()};
            float* const outs[2] = {block.outL.data(), block.outR.data()};
            // The same block goes to Process next and must still equal the mono output, so a
            // declined call that had moved any state on would be caught there.
            EXPECT_FALSE(RunBuffers(stereo, ins, outs, 512, blocks[b].get())) << c.name << ", block " << b;
            EXPECT_EQ(std::vector<float>(512), block.outL) << c.name << ", block " << b;
            stereo.Process(*block.inputs, *block.outputs, 512, blocks[b].get());
            RunBlock(monoLeft, left.data(), expected.data(), 512, blocks[b].get());
            EXPECT_EQ(expected, block.outL) << c.name << ", block " << b;
            RunBlock(monoRight, right.data(), expected.data(), 512, blocks[b].get());
            EXPECT_EQ(expected, block.outR) << c.name << ", block " << b;
        }
    }
}

// When one channel's output is the other's input or output (a host reusing
// its buffers), the stereo chorus renders as its left chorus and then its
// right one over the same memory. Plain buffers (unit stride) are offered to
// the buffer road first, which takes them only when no channel's output
// meets the other's buffers, and else leaves the memory as it was.
TEST(StereoChorus, ChannelsSharingBuffersRenderAsLeftThenRight)
{
    const int n = 300;
    // Offsets into one buffer of the left input, left output, right input and
    // right output, the streams' stride (2: interleaved channels), and whether
    // the buffer road takes them (unit stride only).
    struct SCase
    {
        const char* name;
        int inL, outL, inR, outR, stride;
        bool buffersTaken;
    };
    // With n = 300, a left output at 300 covers samples 300 to 599. A right input at 2n - 1 = 599
    // shares just its first sample with it and is declined, while a right output at 300 beside a
    // left channel in place on 0 to 299 shares nothing and is taken. A channel in place meets only
    // its own buffers, which is allowed.
    const SCase cases[] = {
        {"apart", 0, n, 2 * n, 3 * n, 1, true},
        {"left output is right input", 0, n, n, 2 * n, 1, false},
        {"left output runs into right input", 0, n, n + 37, 3 * n, 1, false},
        {"right output is left input", 0, n, 2 * n, 0, 1, false},
        {"right output runs into left input", 40, 2 * n, 3 * n, 0, 1, false},
        {"left output's last sample is right input's first", 0, n, 2 * n - 1, 3 * n, 1, false},
        {"right output's last sample is left input's first", n - 1, 2 * n, 3 * n, 0, 1, false},
        {"outputs share one sample", 0, n, 3 * n, 2 * n - 1, 1, false},
        {"right input's last sample is left output's first", 0, 2 * n - 1, n, 3 * n, 1, false},
        {"left input's last sample is right output's first", 0, 2 * n, 3 * n, n - 1, 1, false},
        {"outputs share one sample, right first", 0, 2 * n - 1, 3 * n, n, 1, false},
        {"both outputs the same", 0, n, 2 * n, n, 1, false},
        {"each in place", 0, 0, n, n, 1, true},
        {"left in place, right output just past it", 0, 0, 2 * n, n, 1, true},
        {"interleaved, apart", 0, 2 * n, 1, 2 * n + 1, 2, false},
        {"interleaved, in place", 0, 0, 1, 1, 2, false},
        {"interleaved, channels swapped", 0, 1, 1, 0, 2, false},
        {"interleaved, left output runs into right input", 0, 1, 75, 2 * n, 2, false},
    };
    // Four times n holds the furthest layout: an interleaved right output starts at 601 and its
    // last sample is at 601 + 2 * 299 = 1199, the end of the buffer.
    const std::vector<float> signal = Signal(4 * n, 5);
    for (const SCase& c : cases) {
        CStereoChorus stereo;
        stereo.Init(48000.0, nullptr, true);
        CChorus monoLeft, monoRight;
        monoLeft.Init(48000.0, nullptr, true);
        monoRight.Init(48000.0, nullptr, true);
        // Both copies live through all three blocks, so where an output lies over an input, later
        // blocks read what earlier ones wrote.
        std::vector<float> memory = signal, expected = signal;
        const auto blocks = RampBlocks();
        for (size_t b = 0; b < blocks.size(); ++b) {
            // The channels' input and output streams over the memory given.
            const auto bind = [&](std::vector<float>& over, CAudioStream(&ins)[2], CAudioStream(&outs)[2]) {
                const int inputs[2] = {c.inL, c.inR}, outputs[2] = {c.outL, c.outR};
                for (int channel = 0; channel < 2; ++channel) {
                    // n samples a stride apart span n * stride floats, so 300 samples at stride 2
                    // are given as 600.
                    ins[channel].Set(over.data() + inputs[channel], n * c.stride, c.stride);
                    outs[channel].Set(over.data() + outputs[channel], n * c.stride, c.stride);
                }
            };
            CAudioStream ins[2], outs[2];
            bind(memory, ins, outs);
            bool taken = false;
            if (c.stride == 1) {
                const float* const buffersIn[2] = {memory.data() + c.inL, memory.data() + c.inR};
                float* const buffersOut[2] = {memory.data() + c.outL, memory.data() + c.outR};
                const std::vector<float> before = memory;
                taken = RunBuffers(stereo, buffersIn, buffersOut, n, blocks[b].get());
                EXPECT_EQ(c.buffersTaken, taken) << c.name << ", block " << b;
                if (!taken) {
                    ASSERT_EQ(before, memory) << c.name << ", block " << b;
                }
            }
            CAudioStreams inputs(2, ins, false), outputs(2, outs, false);
            // A block the buffer road has taken is already rendered. Running it again would move
            // the filter on twice and process its own output.
            if (!taken)
                stereo.Process(inputs, outputs, n, blocks[b].get());
            CAudioStream monoIns[2], monoOuts[2];
            bind(expected, monoIns, monoOuts);
            // The left channel is finished before the right one starts. Where the left output is
            // the right input, the right chorus therefore reads the samples the left one has just
            // written.
            for (int channel = 0; channel < 2; ++channel) {
                CAudioStreams in(1, &monoIns[channel], false), out(1, &monoOuts[channel], false);
                (channel == 0 ? monoLeft : monoRight).Process(in, out, n, blocks[b].get());
            }
            // Stops at the first mismatch, because every later block would start from memory that
            // already differs.
            ASSERT_EQ(expected, memory) << c.name << ", block " << b;
        }
    }
}

TEST(ChorusAllocation, ProcessAllocatesNothing)
{
    CChorus chorus;
    chorus.Init(44100.0, nullptr, true);
    CStereoChorus stereo;
    stereo.Init(44100.0, nullptr, true);
    const SParams step = {{0.001f, 0, 0, 0.001f, 0, 0.001f, 0, 0}};
    auto ramp = Variations({{{0, 100, 70, 20, 70, 0.4f, 0, 0}}, step});
    std::vector<float> in = Signal(512, 3), out(512);
    SStereoBlock block(512, in, in);
    CFilterBypassManager manager;
    manager.SetSampleRate(44100.0);
    manager.SetFadeTime(10.0f);
    // First blocks may size the manager's temporary streams.
    manager.SetBypass(true);
    manager.Process(stereo, *block.inputs, *block.outputs, 512, ramp.get());
    manager.SetBypass(false);
    manager.Process(stereo, *block.inputs, *block.outputs, 512, ramp.get());

    {
        // Proves that the counter works before a zero is relied on: the vector object is one
        // allocation and its four floats are the second, while the delete adds nothing. The
        // volatile pointer keeps the compiler from dropping the new and delete as a pair.
        CAllocationCount probe;
        std::vector<float>* volatile probed = new std::vector<float>(4);
        delete probed;
        EXPECT_EQ(2, probe.Count());
    }
    // Starts again from zero. The mono chorus has only been initialised so far, so its very first
    // block must not allocate either.
    CAllocationCount count;
    RunBlock(chorus, in.data(), out.data(), 512);
    RunBlock(chorus, in.data(), out.data(), 512, ramp.get());
    stereo.Process(*block.inputs, *block.outputs, 512, ramp.get());
    stereo.ProcessNoInput(*block.outputs, 512, nullptr);
    chorus.SkipSamples(100);
    // Bypass was left off, so each of the three rounds begins with a switch, and the blocks after
    // it cover the change as well as the settled state.
    for (bool bypass : {true, false, true}) {
        manager.SetBypass(bypass);
        for (int i = 0; i < 3; ++i)
            manager.Process(stereo, *block.inputs, *block.outputs, 512, ramp.get());
        manager.ProcessNoInput(stereo, *block.outputs, 512, nullptr);
    }
    EXPECT_EQ(0, count.Count());
}

// A pair works its delays out once for both channels; each channel reads them
// from its own delay line, here of another length and so another write index.
TEST(StereoChorus, PairWithDelayLinesOfTwoLengthsEqualsTwoMonoChoruses)
{
    const float maxDelays[2] = {60.0f, 40.0f};
    // The pair is rendered together by ProcessDualMono; the other two, set up alike, run one by
    // one as the reference.
    CChorus pair[2], alone[2];
    for (int k = 0; k < 2; ++k)
        for (CChorus* chorus : {&pair[k], &alone[k]}) {
            const CParamsValues settings(1, &maxDelays[k]);
            chorus->Init(48000.0, &settings, true);
            chorus->SetParams(Values({{-3, 100, 70, 15, 60, 1.5f, 20, 0}}));
        }
    // Guards the premise: with equal line lengths the rest would pass without testing anything
    // new.
    ASSERT_NE(pair[0].GetDelayLine().GetSize(), pair[1].GetDelayLine().GetSize());
    std::vector<std::unique_ptr<CDynamicParamsVariations>> ramps = RampBlocks();
    // Blocks past both lines' lengths, a ramp among them, and lengths that are no multiple of four.
    for (int block = 0; block < 30; ++block) {
        // Lengths go 301, 302, 303 and round again, leaving 1, 2 and 3 samples over after groups
        // of four.
        const int n = 301 + block % 3;
        // Blocks 0 to 2, 10 to 12 and 20 to 22 take the ramp's entries. The middle entry is null,
        // so only blocks 0, 2, 10, 12, 20 and 22 carry values, and the others run on what was last
        // set.
        const CDynamicParamsVariations* variations = block % 10 < 3 ? ramps[block % 10].get() : nullptr;
        // The seeds run from 3 to 32 on the left and from 50 to 79 on the right, so no two signals
        // share a seed.
        const std::vector<float> left = Signal(n, 3 + block), right = Signal(n, 50 + block);
        std::vector<float> outL(n), outR(n), expectedL(n), expectedR(n);
        const float* const ins[2] = {left.data(), right.data()};
        float* const outs[2] = {outL.data(), outR.data()};
        // Three slots are enough, since RampBlocks gives at most two sets to a block.
        const float* sets[3] = {};
        int count = CChorus::kParamCount;
        const int setCount = variations ? variations->GetCount() : 0;
        for (int k = 0; k < setCount; ++k)
            sets[k] = variations->GetValues(k, count);
        // The pair has to accept the block: after a refusal, the outputs would not hold a rendered
        // block to compare.
        ASSERT_TRUE(pair[0].ProcessDualMono(pair[1], ins, outs, n, sets, setCount, count)) << "block " << block;
        RunBlock(alone[0], left.data(), expectedL.data(), n, variations);
        RunBlock(alone[1], right.data(), expectedR.data(), n, variations);
        ASSERT_EQ(expectedL, outL) << "block " << block;
        ASSERT_EQ(expectedR, outR) << "block " << block;
    }
}
