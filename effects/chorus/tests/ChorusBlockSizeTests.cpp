// A host may hand the chorus any block size and cut blocks wherever its
// automation lands. For a given automation (steps to new settings, ramps
// whose values are exact at every cut), the output must be the same sample
// for sample whatever the block size.
#include "ChorusTestSupport.h"

#include "framework/audio/TStereoFromMonoFilter.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <memory>
#include <vector>

using namespace ChorusTestSupport;
using PluginsFilters::CChorus;

namespace {

const int kFrames = 6144;

// From frame `first` on: either a step to `values` (one set) or, over
// `length` frames, a ramp from `values` by `increments` per frame.
struct SEvent
{
    int first;
    SParams values;
    SParams increments;
    int length;
};

struct SPattern
{
    const char* name;
    std::vector<SEvent> events;
};

const SParams kStart = {{-3, 100, 70, 20, 70, 0.5f, 0, 0}};
const SParams kNone = {{0, 0, 0, 0, 0, 0, 0, 0}};

// Gain and Rate take their values unscaled, so ramps of powers of two stay exact at any cut.
std::vector<SPattern> Patterns()
{
    return {
        {"constant", {}},
        {"steps on every parameter",
            {{1000, {{6, 50, 90, 12, 40, 2, 25, 1}}, kNone, 0},
                {3000, {{-12, 80, 30, 28, 90, 0.25f, 75, 0}}, kNone, 0}}},
        {"a step that keeps some values (not a number)",
            {{2048, {{kNaN, 20, kNaN, 8, kNaN, kNaN, 50, kNaN}}, kNone, 0}}},
        {"a gain ramp", {{1024, kStart, {{1.0f / 256, 0, 0, 0, 0, 0, 0, 0}}, 2048}}},
        {"gain and rate ramps, then a step",
            {{512, kStart, {{-1.0f / 512, 0, 0, 0, 0, 1.0f / 1024, 0, 0}}, 3072},
                {4096, {{2, 100, 50, 10, 50, 1, 0, 1}}, kNone, 0}}},
    };
}

// What the host sends for the block starting at frame `at`, and in limit the
// frame that block must not cross.
std::unique_ptr<Morvik::Audio::DSP::CDynamicParamsVariations> SetsAt(const SPattern& pattern, int at, int& limit)
{
    limit = kFrames;
    std::unique_ptr<Morvik::Audio::DSP::CDynamicParamsVariations> sets;
    for (const SEvent& e : pattern.events) {
        if (e.first > at)
            limit = std::min(limit, e.first);
        const int end = e.first + e.length;
        if (e.length > 0 && at > e.first && at < end)
            limit = std::min(limit, end);
        if (e.first == at && e.length == 0) {
            sets = Variations({e.values});
        } else if (e.length > 0 && at >= e.first && at < end) {
            // The ramp's value at this frame, exact by choice of the values.
            SParams now = e.values;
            for (int i = 0; i < CChorus::kParamCount; ++i)
                now.values[i] += e.increments.values[i] * static_cast<float>(at - e.first);
            sets = Variations({now, e.increments});
            limit = std::min(limit, end);
        } else if (e.length > 0 && at == end) {
            // The block after a ramp hands over its final values once.
            SParams last = e.values;
            for (int i = 0; i < CChorus::kParamCount; ++i)
                last.values[i] += e.increments.values[i] * static_cast<float>(e.length);
            sets = Variations({last});
        }
    }
    return sets;
}

// Renders one block of frames from at of the channels' inputs into their outputs.
typedef void (*BlockRenderer)(Morvik::Audio::DSP::IFilter& filter, const std::vector<std::vector<float>>& in,
    std::vector<std::vector<float>>& out, int at, int frames, const Morvik::Audio::DSP::IParamsVariations* sets);

void MonoBlock(Morvik::Audio::DSP::IFilter& filter, const std::vector<std::vector<float>>& in,
    std::vector<std::vector<float>>& out, int at, int frames, const Morvik::Audio::DSP::IParamsVariations* sets)
{
    RunBlock(filter, in[0].data() + at, out[0].data() + at, frames, sets);
}

void StereoBlock(Morvik::Audio::DSP::IFilter& filter, const std::vector<std::vector<float>>& in,
    std::vector<std::vector<float>>& out, int at, int frames, const Morvik::Audio::DSP::IParamsVariations* sets)
{
    Morvik::Audio::DSP::CAudioStream ins[2], outs[2];
    for (int c = 0; c < 2; ++c) {
        ins[c].Set(const_cast<float*>(in[static_cast<size_t>(c)].data()) + at, frames);
        outs[c].Set(out[static_cast<size_t>(c)].data() + at, frames);
    }
    Morvik::Audio::DSP::CAudioStreams inputs(2, ins, false), outputs(2, outs, false);
    filter.Process(inputs, outputs, frames, sets);
}

// The same through the buffer road, which the chorus must take.
void MonoBuffers(Morvik::Audio::DSP::IFilter& filter, const std::vector<std::vector<float>>& in,
    std::vector<std::vector<float>>& out, int at, int frames, const Morvik::Audio::DSP::IParamsVariations* sets)
{
    const float* const ins[1] = {in[0].data() + at};
    float* const outs[1] = {out[0].data() + at};
    EXPECT_TRUE(RunBuffers(filter, ins, outs, frames, sets));
}

void StereoBuffers(Morvik::Audio::DSP::IFilter& filter, const std::vector<std::vector<float>>& in,
    std::vector<std::vector<float>>& out, int at, int frames, const Morvik::Audio::DSP::IParamsVariations* sets)
{
    const float* const ins[2] = {in[0].data() + at, in[1].data() + at};
    float* const outs[2] = {out[0].data() + at, out[1].data() + at};
    EXPECT_TRUE(RunBuffers(filter, ins, outs, frames, sets));
}

struct SRoad
{
    const char* name;
    BlockRenderer block;
};

// The pattern rendered through filter (its channels fed by in) in blocks of
// at most n frames, cut where its events start and end.
std::vector<std::vector<float>> Render(Morvik::Audio::DSP::IFilter& filter, BlockRenderer block,
    const std::vector<std::vector<float>>& in, const SPattern& pattern, int n)
{
    filter.Init(48000.0, nullptr, true);
    filter.SetParams(Values(kStart));
    std::vector<std::vector<float>> out(in.size(), std::vector<float>(kFrames));
    for (int at = 0; at < kFrames;) {
        int limit = kFrames;
        const auto sets = SetsAt(pattern, at, limit);
        const int frames = std::min(n, limit - at);
        block(filter, in, out, at, frames, sets.get());
        at += frames;
    }
    return out;
}

// One channel through the mono chorus.
std::vector<float> Render(const SPattern& pattern, int n, unsigned seed = 7, BlockRenderer block = MonoBlock)
{
    CChorus chorus;
    return Render(chorus, block, {Signal(kFrames, seed)}, pattern, n)[0];
}

} // namespace

TEST(ChorusBlockSize, AutomationGivesTheSameOutputWhateverTheBlockSize)
{
    for (const SRoad& road : {SRoad{"streams", MonoBlock}, SRoad{"plain buffers", MonoBuffers}}) {
        for (const SPattern& pattern : Patterns()) {
            const std::vector<float> whole = Render(pattern, kFrames);
            for (int n : {1, 3, 32, 64, 100, 128, 129, 512, 1000, 4096}) {
                const std::vector<float> blocks = Render(pattern, n, 7, road.block);
                for (int i = 0; i < kFrames; ++i)
                    ASSERT_EQ(whole[static_cast<size_t>(i)], blocks[static_cast<size_t>(i)])
                        << road.name << ", " << pattern.name << ", blocks of " << n << ", frame " << i;
            }
        }
    }
}

// The stereo build renders its two channels together; each must still be the
// mono chorus's output for its own input, whatever the block size.
TEST(ChorusBlockSize, StereoChannelsThatDifferEachGiveTheMonoOutputWhateverTheBlockSize)
{
    const std::vector<std::vector<float>> in = {Signal(kFrames, 7), Signal(kFrames, 11)};
    for (const SRoad& road : {SRoad{"streams", StereoBlock}, SRoad{"plain buffers", StereoBuffers}}) {
        for (const SPattern& pattern : Patterns()) {
            const std::vector<float> left = Render(pattern, kFrames, 7);
            const std::vector<float> right = Render(pattern, kFrames, 11);
            for (int n : {1, 3, 32, 100, 129, 512, 4096}) {
                Morvik::Audio::DSP::TStereoFromMonoFilter<CChorus> stereo;
                const auto out = Render(stereo, road.block, in, pattern, n);
                for (int i = 0; i < kFrames; ++i) {
                    ASSERT_EQ(left[static_cast<size_t>(i)], out[0][static_cast<size_t>(i)])
                        << road.name << ", " << pattern.name << ", blocks of " << n << ", left frame " << i;
                    ASSERT_EQ(right[static_cast<size_t>(i)], out[1][static_cast<size_t>(i)])
                        << road.name << ", " << pattern.name << ", blocks of " << n << ", right frame " << i;
                }
            }
        }
    }
}
