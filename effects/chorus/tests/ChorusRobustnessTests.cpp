/*
 * Puts the chorus through rate changes, malformed parameter lists, values that are out of range or
 * not numbers, odd block sizes and absent buffers. The usual method is a pair of choruses prepared
 * alike: one gets the unusual input, the other gets nothing or an equivalent regular input, and
 * both must then render identical samples. A further block is often rendered after the unusual
 * one, because a change in the delay line, the LFO or the stored values may be heard only then.
 * Where no exact result is defined, the output must at least stay finite.
 */
#include "ChorusReference.h"
#include "ChorusTestSupport.h"

#include "effects/chorus/ChorusParameters.h"
#include "framework/audio/CEmptyStreams.h"
#include "framework/foundation/core/Limits.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>

using namespace ChorusTestSupport;
using PluginsFilters::CChorus;

namespace {

const float kInf = std::numeric_limits<float>::infinity();
// Gain, Phase and the other entries up to Rate are nonzero, so a value that is lost or reset
// changes the sound. Delay is 20 ms, the figure used in the expected sample counts below.
const SParams kSettings = {{-3, 100, 70, 20, 70, 0.4f, 10, 0}};

bool AllFinite(const std::vector<float>& samples)
{
    for (float s : samples)
        if (!std::isfinite(s))
            return false;
    return true;
}

// ProcessDualMono of the pair over streams of the two buffers of each side.
bool DualMonoOfStreams(CChorus (&pair)[2], const float* const (&in)[2], float* const (&out)[2], int n,
    const Morvik::Audio::DSP::IParamsVariations& sets)
{
    // The stream type takes a pointer to writable samples, hence the cast; the input streams are
    // then handed on through pointers to const.
    Morvik::Audio::DSP::CAudioStream ins[2] = {{const_cast<float*>(in[0]), n}, {const_cast<float*>(in[1]), n}};
    Morvik::Audio::DSP::CAudioStream outs[2] = {{out[0], n}, {out[1], n}};
    const Morvik::Audio::DSP::IAudioStream* const inputs[2] = {&ins[0], &ins[1]};
    Morvik::Audio::DSP::IAudioStream* const outputs[2] = {&outs[0], &outs[1]};
    return pair[0].ProcessDualMono(pair[1], inputs, outputs, n, &sets);
}

} // namespace

// The fault mended: values counted in samples follow a new sample rate even
// when no new parameter values arrive.
TEST(ChorusSampleRate, DelayAndLFOFollowANewRate)
{
    // The two loops try all 36 ordered pairs, including a rate followed by itself.
    const double rates[] = {8000, 22050, 44100, 48000, 96000, 192000};
    for (double first : rates)
        for (double second : rates) {
            CChorus changed;
            changed.Init(first, nullptr, false);
            changed.SetParams(Values(kSettings));
            std::vector<float> in = Signal(1024, 11), out(1024), expected(1024);
            RunBlock(changed, in.data(), out.data(), 1024);
            // Init comes again without a SetParams after it. The 20 ms must be converted anew from
            // the stored parameters: 160 samples at 8000 Hz, 882 at 44100 Hz.
            changed.Init(second, nullptr, false);
            EXPECT_EQ(static_cast<float>(0.001 * second * 20.0f), changed.GetDelay()) << first << " -> " << second;
            EXPECT_EQ(4096.0 * double(0.4f) / second, changed.GetCurrentLFO().GetIncrement());

            // This chorus has known nothing but the second rate. The other one has already played
            // a block, so equal output also means that Init started its delay line and LFO afresh.
            CChorus fresh;
            fresh.Init(second, nullptr, false);
            fresh.SetParams(Values(kSettings));
            RunBlock(changed, in.data(), out.data(), 1024);
            RunBlock(fresh, in.data(), expected.data(), 1024);
            ASSERT_EQ(expected, out) << first << " -> " << second;
        }
}

TEST(ChorusSampleRate, RampEndValuesFollowTooAndCloneKeepsTheLFO)
{
    CChorus chorus;
    chorus.Init(44100.0, nullptr, true);
    // Delay grows by 0.01 ms a sample, so 100 samples take it from 20 to 21 ms. At 88200 Hz that
    // is 1852.2 samples, with a small tolerance for the hundred additions.
    SParams step = {{0, 0, 0, 0.01f, 0, 0, 0, 0}};
    auto variations = Variations({kSettings, step});
    std::vector<float> in = Signal(100, 4), out(100);
    RunBlock(chorus, in.data(), out.data(), 100, variations.get());
    chorus.Init(88200.0, nullptr, false);
    EXPECT_NEAR(0.001 * 88200 * 21.0, chorus.GetDelay(), 0.01);

    // A clone goes on exactly as the original would.
    std::unique_ptr<Morvik::Audio::DSP::IFilter> clone(chorus.Clone());
    // Clone returns a new filter that the caller owns. It is made after the ramp and the change of
    // rate, so both must be carried over.
    std::vector<float> a(512), b(512);
    RunBlock(chorus, in.data(), a.data(), 100);
    RunBlock(*clone, in.data(), b.data(), 100);
    EXPECT_EQ(a, b);
    // The cast to a reference throws if the clone is not a CChorus, which would fail the test.
    EXPECT_EQ(chorus.GetCurrentLFO().GetPosition(), dynamic_cast<CChorus&>(*clone).GetCurrentLFO().GetPosition());

    // And it reads a new Delay at the rate it took over.
    SParams longer = kSettings;
    longer.values[CChorus::kDelay] = 25.0f;
    auto next = Variations({longer});
    RunBlock(chorus, in.data(), a.data(), 100, next.get());
    RunBlock(*clone, in.data(), b.data(), 100, next.get());
    EXPECT_EQ(a, b);
    // 25 ms at 88200 Hz is 2205 samples. A clone that had lost its rate could not convert the new
    // value.
    EXPECT_EQ(static_cast<float>(0.001 * 88200 * 25.0f), dynamic_cast<CChorus&>(*clone).GetDelay());
}

TEST(ChorusSampleRate, ADelayRampAtARateTheChorusCannotRunAtStillEndsOnItsValue)
{
    // The delay counts no samples at such a rate, but the ms it ramps to must come through.
    for (double unusable : {0.0, 5.0e6}) {
        // The block is run while the rate is unusable: it moves Delay from 20 to 21 ms although
        // nothing can be counted in samples. The later Init at 88200 Hz must then start from 21
        // ms.
        CChorus chorus;
        chorus.Init(unusable, nullptr, true);
        SParams step = {{0, 0, 0, 0.01f, 0, 0, 0, 0}};
        auto variations = Variations({kSettings, step});
        std::vector<float> in = Signal(100, 4), out(100);
        RunBlock(chorus, in.data(), out.data(), 100, variations.get());
        chorus.Init(88200.0, nullptr, false);
        EXPECT_NEAR(0.001 * 88200 * 21.0, chorus.GetDelay(), 0.01) << unusable;
    }
}

// Values read directly come as many as there are parameters, into one of the three sets: any other count or set is
// refused and changes nothing of what the chorus plays.
TEST(ChorusBadInput, ValuesOfAnotherCountOrSetAreRefused)
{
    // The first row is the regular case. The others are wrong in one respect, a count one off,
    // zero or negative, or a set below 0 or past the last index 2.
    const struct
    {
        int count;
        int set;
        bool taken;
    } cases[]
        = {{CChorus::kParamCount, 0, true}, {CChorus::kParamCount - 1, 0, false}, {CChorus::kParamCount + 1, 0, false},
            {0, 0, false}, {-1, 0, false}, {CChorus::kParamCount, -1, false}, {CChorus::kParamCount, 3, false}};
    // One more than the chorus has, so that a count too large reads only what is there.
    const float other[CChorus::kParamCount + 1] = {-12, 40, 90, 5, 20, 3, 0, 1, 0};
    const std::vector<float> in = Signal(256, 7);
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message() << "count " << c.count << ", set " << c.set);
        CChorus read, untouched;
        for (CChorus* chorus : {&read, &untouched}) {
            chorus->Init(48000.0, nullptr, true);
            chorus->SetParams(Values(kSettings));
        }
        // Reading stores the values without deriving gains, delay or LFO step from them, so
        // UpdateDerivedValues has to follow before they can be heard. It is called for refused
        // rows as well, where it must find the old values.
        EXPECT_EQ(c.taken, read.ReadParamsValues(other, c.count, c.set));
        read.UpdateDerivedValues();
        std::vector<float> out(256), expected(256);
        RunBlock(read, in.data(), out.data(), 256);
        RunBlock(untouched, in.data(), expected.data(), 256);
        // Works in both directions: a refused list must leave the sound equal, and the accepted
        // one must change it, which proves that these values are audible at all.
        EXPECT_EQ(!c.taken, out == expected);
    }
}

// Whichever way values reach the chorus, a list longer than its parameters is refused, not read for its first
// entries: the chorus plays on as one that was given nothing, in the block that brought the list and after it.
TEST(ChorusBadInput, AListLongerThanTheParametersIsRefusedWhereverItComes)
{
    using Morvik::Audio::DSP::CDynamicParamsVariations;
    using Morvik::Audio::DSP::CParamsValues;
    constexpr int kLonger = CChorus::kParamCount + 1;
    // Values the chorus would play differently, one entry too many.
    static const float longValues[kLonger] = {2, 80, 50, 10, 30, 0.5f, 0, 1, 0};
    static const float* const longSets[1] = {longValues};
    static CDynamicParamsVariations longSet(1, kLonger);
    for (int i = 0; i < kLonger; ++i)
        longSet.GetSet(0).SetAt(i, longValues[i]);
    // The values played, then increments one entry too long.
    static const auto longIncrements = Variations({kSettings, {{1, 1, 1, 1, 1, 0.1f, 1, 0}}});
    // Set 0 keeps its proper length and only the increments are one entry too long. Its values
    // equal the settings already in use, so if the increments are ignored the block sounds as if
    // no sets had come.
    longIncrements->GetSet(1).Resize(kLonger);
    for (int i = 0; i < kLonger; ++i)
        longIncrements->GetSet(1).SetAt(i, 0.5f);

    typedef CChorus TPair[2];
    typedef const float* const TIns[2];
    typedef float* const TOuts[2];
    // Tells which channels of the pair a call renders. The output of a channel that is not
    // rendered stays at the zeros it was created with.
    enum ERendered
    {
        eNoBlock,
        eLeft,
        eBoth
    };
    const struct
    {
        const char* road;
        ERendered rendered;
        bool taken; // what the road answers
        // Hands the overlong list to the first chorus, or to the pair, by one particular call.
        bool (*give)(TPair& pair, TIns& in, TOuts& out, int n);
    } cases[] = {
        {"SetParams", eNoBlock, false,
            [](TPair& pair, TIns&, TOuts&, int) {
                // SetParams reports a wrong length by throwing, which is turned into false here so
                // that it can be compared with the other calls.
                try {
                    pair[0].SetParams(CParamsValues(kLonger, longValues));
                } catch (const std::invalid_argument&) {
                    return false;
                }
                return true;
            }},
        {"ReadParamsValues of a vector", eNoBlock, false,
            [](TPair& pair, TIns&, TOuts&, int) {
                return pair[0].ReadParamsValues(CParamsValues(kLonger, longValues), 0);
            }},
        {"ReadParamsValues of floats", eNoBlock, false,
            [](TPair& pair, TIns&, TOuts&, int) { return pair[0].ReadParamsValues(longValues, kLonger, 0); }},
        {"Process", eLeft, true,
            [](TPair& pair, TIns& in, TOuts& out, int n) {
                // This call refuses the list without refusing the block, so the lambda answers
                // true and the refusal shows in the samples alone.
                RunBlock(pair[0], in[0], out[0], n, &longSet);
                return true;
            }},
        {"Process, increments too long", eLeft, true,
            [](TPair& pair, TIns& in, TOuts& out, int n) {
                RunBlock(pair[0], in[0], out[0], n, longIncrements.get());
                return true;
            }},
        {"ProcessBuffers", eLeft, true,
            [](TPair& pair, TIns& in, TOuts& out, int n) {
                return pair[0].ProcessBuffers(in, out, n, longSets, 1, kLonger);
            }},
        {"ProcessDualMono of buffers", eBoth, true,
            [](TPair& pair, TIns& in, TOuts& out, int n) {
                return pair[0].ProcessDualMono(pair[1], in, out, n, longSets, 1, kLonger);
            }},
        {"ProcessDualMono of streams", eBoth, true,
            [](TPair& pair, TIns& in, TOuts& out, int n) { return DualMonoOfStreams(pair, in, out, n, longSet); }},
        {"ProcessDualMono of streams, increments too long", eBoth, true,
            [](TPair& pair, TIns& in, TOuts& out, int n) {
                return DualMonoOfStreams(pair, in, out, n, *longIncrements);
            }},
    };
    const int n = 256;
    const std::vector<float> in[2] = {Signal(n, 5), Signal(n, 6)};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.road);
        TPair given, untouched;
        // Four choruses start out alike, a left and a right one for the list and the same again
        // for comparison.
        for (CChorus* chorus : {&given[0], &given[1], &untouched[0], &untouched[1]}) {
            chorus->Init(48000.0, nullptr, true);
            chorus->SetParams(Values(kSettings));
        }
        std::vector<float> out[2] = {std::vector<float>(n), std::vector<float>(n)};
        std::vector<float> expected[2] = {std::vector<float>(n), std::vector<float>(n)};
        TIns ins = {in[0].data(), in[1].data()};
        TOuts outs = {out[0].data(), out[1].data()};
        EXPECT_EQ(c.taken, c.give(given, ins, outs, n));
        for (int k = 0; k < 2; ++k) {
            // The comparison chorus renders without sets, and only where the tested call rendered
            // too. Otherwise its LFO and delay line would run ahead and the next block would
            // differ for no fault of the list.
            if (c.rendered == eBoth || (c.rendered == eLeft && k == 0))
                RunBlock(untouched[k], in[k].data(), expected[k].data(), n);
            EXPECT_EQ(expected[k], out[k]) << "channel " << k << ", the block given the list";
            // Both channels now play an ordinary block. A list that was refused but partly stored
            // would be heard here.
            RunBlock(given[k], in[k].data(), out[k].data(), n);
            RunBlock(untouched[k], in[k].data(), expected[k].data(), n);
            EXPECT_EQ(expected[k], out[k]) << "channel " << k << ", the next block";
        }
    }
}

TEST(ChorusBadInput, StaleIncrementsAreNotReapplied)
{
    CChorus chorus;
    chorus.Init(44100.0, nullptr, true);
    // Gain rises 0.01 dB a sample, so after 64 samples it has gone from -3 to about -2.36.
    SParams step = {{0.01f, 0, 0, 0, 0, 0, 0, 0}};
    auto ramp = Variations({kSettings, step});
    std::vector<float> in = Signal(64, 4), out(64);
    RunBlock(chorus, in.data(), out.data(), 64, ramp.get());
    const float gain = chorus.GetValue(0, 0);
    // A block whose increment set is malformed runs on the values alone.
    Morvik::Audio::DSP::CDynamicParamsVariations broken(2, CChorus::kParamCount);
    for (int i = 0; i < CChorus::kParamCount; ++i)
        broken.GetSet(0).SetAt(i, kSettings.values[i]);
    // The block starts from the gain the ramp ended on, so the value should come out unchanged.
    broken.GetSet(0).SetAt(0, gain);
    // Seven entries make the increment set unusable. If the increments of the block before were
    // still applied, Gain would rise by another 0.64.
    broken.GetSet(1).Resize(CChorus::kParamCount - 1);
    RunBlock(chorus, in.data(), out.data(), 64, &broken);
    EXPECT_EQ(gain, chorus.GetValue(0, 0));
}

TEST(ChorusBadInput, ValuesOutOfRangeOrNotANumber)
{
    struct SCase
    {
        const char* what;
        SParams values;
        SParams increments;
    } cases[] = {
        {"NaN everywhere", {{kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}}, {{0, 0, 0, 0, 0, 0, 0, 0}}},
        {"huge", {{1e30f, 1e30f, 1e30f, 1e30f, 1e30f, 1e30f, 1e30f, 1e30f}}, {{0, 0, 0, 0, 0, 0, 0, 0}}},
        {"negative huge", {{-1e30f, -1e30f, -1e30f, -1e30f, -1e30f, -1e30f, -1e30f, -1e30f}},
            {{0, 0, 0, 0, 0, 0, 0, 0}}},
        {"infinite", {{kInf, kInf, kInf, kInf, kInf, kInf, kInf, kInf}}, {{0, 0, 0, 0, 0, 0, 0, 0}}},
        {"NaN increments", kSettings, {{kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN, kNaN}}},
        {"runaway increments", kSettings, {{1e35f, -1e35f, 1e35f, 1e35f, -1e35f, 1e35f, 1e35f, 3.0f}}},
        {"infinite increments", kSettings, {{kInf, -kInf, kInf, kInf, -kInf, kInf, kInf, kInf}}},
        {"delay beyond the ring", {{0, 100, 100, 30, 100, 20, 0, 1}}, {{0, 0, 0, 0, 0, 0, 0, 0}}},
    };
    for (const SCase& c : cases) {
        CChorus chorus;
        // A max delay of 0 gives a ring of two samples at this rate, while the rows ask for delays
        // such as 30 ms, or 1323 samples. The delay must be held within that ring for the reads to
        // stay inside it.
        const float maxDelay = 0.0f;
        Morvik::Audio::DSP::CParamsValues settings(1, &maxDelay);
        chorus.Init(44100.0, &settings, true);
        chorus.SetParams(Values(c.values));
        std::vector<float> in = Signal(333, 8), out(333);
        // The first block has no sets and tests the values given to SetParams by themselves.
        RunBlock(chorus, in.data(), out.data(), 333);
        EXPECT_TRUE(AllFinite(out)) << c.what;
        // The increments serve as set 1 and again as set 2, so they grow within the block: 1e35
        // added over and over would exceed what a float can hold well before 333 samples are done.
        auto variations = Variations({c.values, c.increments, c.increments});
        // Several blocks in a row, because a bad number left in the LFO position or the delay line
        // would come out later.
        for (int block = 0; block < 4; ++block) {
            RunBlock(chorus, in.data(), out.data(), 333, variations.get());
            EXPECT_TRUE(AllFinite(out)) << c.what << " block " << block;
        }
    }
}

// Each entry of a block's sets on its own: one that is not a number keeps the
// value in use, an increment that is not a number holds its entry still.
TEST(ChorusBadInput, NotANumberInABlocksSetsTouchesOnlyItsEntry)
{
    for (int nan = 0; nan < CChorus::kParamCount; ++nan) {
        CChorus chorus;
        chorus.Init(44100.0, nullptr, true);
        chorus.SetParams(Values(kSettings));
        float before[CChorus::kParamCount];
        // The values in internal units before the block, which an entry that is not a number must
        // keep.
        for (int i = 0; i < CChorus::kParamCount; ++i)
            before[i] = chorus.GetValue(0, i);
        SParams start = {{-6, 50, 40, 10, 30, 2, 20, 1}};
        SParams step = {{0.1f, 0.2f, 0.3f, 0.4f, 0.5f, 0.6f, 0.7f, 0.8f}};
        start.values[nan] = kNaN;
        step.values[nan] = kNaN;
        auto variations = Variations({start, step});
        // A block of no frames reads its sets but does not advance them, so both sets can be
        // inspected as they were taken in. No buffers are needed for that.
        RunBlock(chorus, nullptr, nullptr, 0, variations.get());
        CChorus expected;
        expected.Init(44100.0, nullptr, true);
        // The comparison chorus gets 0 in place of the two bad entries. For the increment that is
        // the expected result, since the entry holds still; for the value the saved one is used
        // instead.
        start.values[nan] = 0.0f;
        step.values[nan] = 0.0f;
        expected.SetParams(Values(start));
        RunBlock(expected, nullptr, nullptr, 0, Variations({start, step}).get());
        for (int i = 0; i < CChorus::kParamCount; ++i) {
            // The bad entry must equal its old value and the remaining seven the new ones, so one
            // bad number neither spreads nor makes the whole set void.
            EXPECT_EQ(i == nan ? before[i] : expected.GetValue(0, i), chorus.GetValue(0, i)) << nan << " " << i;
            EXPECT_EQ(expected.GetValue(1, i), chorus.GetValue(1, i)) << nan << " " << i;
        }
    }
}

TEST(ChorusBadInput, BlockSizesAndRates)
{
    const double rates[] = {8000, 11025, 22050, 32000, 44100, 48000, 88200, 96000, 176400, 192000};
    const int sizes[] = {0, 1, 2, 3, 17, 63, 64, 511, 1001, 4096, 9999};
    for (double rate : rates) {
        CChorus chorus;
        chorus.Init(rate, nullptr, true);
        // These settings are demanding: 30 ms at full depth swings up to 60 ms, which is 11520
        // samples at 192000 Hz, with the highest gain and the fastest LFO.
        chorus.SetParams(Values({{20, 100, 100, 30, 100, 20, 50, 1}}));
        for (int n : sizes) {
            // The buffers are one sample longer than the block, so they are not empty even for a
            // block of 0. The spare sample is removed before the check.
            std::vector<float> in = Signal(n + 1, n), out(n + 1, 42.0f);
            RunBlock(chorus, in.data(), out.data(), n);
            out.pop_back();
            ASSERT_TRUE(AllFinite(out)) << rate << " " << n;
        }
        std::vector<float> tail(5, 7.0f);
        // Input and output are the same buffer here. With a negative frame count nothing is
        // written, and the first sample keeps its 7.
        RunBlock(chorus, tail.data(), tail.data(), -5);
        EXPECT_EQ(7.0f, tail[0]);
    }
}

TEST(ChorusBadInput, SampleRatesAndSettingsOutsideTheirRanges)
{
    // Zero, negative, tiny, huge and non-finite rates are combined with settings of the same
    // kinds, since rate and max delay together determine the size of the delay line.
    const double rates[]
        = {0.0, -44100.0, 1.0, 1e12, std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()};
    const float settings[] = {-10.0f, 0.0f, 1e9f, kNaN, kInf};
    for (double rate : rates)
        for (float setting : settings) {
            CChorus chorus;
            Morvik::Audio::DSP::CParamsValues values(1, &setting);
            chorus.Init(rate, &values, true);
            chorus.SetParams(Values(kSettings));
            std::vector<float> in = Signal(256, 1), out(256);
            RunBlock(chorus, in.data(), out.data(), 256);
            EXPECT_TRUE(AllFinite(out)) << rate << " " << setting;
            // 1 << 30 is the largest power of two an int can hold, and the ring size is an int.
            EXPECT_LE(chorus.GetDelayLine().GetSize(), 1 << 30);
        }
    CChorus noSettings;
    // A settings vector without entries counts as no settings: the default of 40 ms gives a ring
    // of 4096 at 44100 Hz.
    Morvik::Audio::DSP::CParamsValues empty(0);
    noSettings.Init(44100.0, &empty, true);
    EXPECT_EQ(4096, noSettings.GetTailLength());
}

// The parameter table owns the ranges: a value a tenth of its row's range beyond either end renders as that end
// does, held or ramping on beyond it, and a continuous value a thousandth of it inside an end renders otherwise (the
// render follows its row to the end, however far the row reaches).
TEST(ChorusBadInput, ValuesBeyondTheirRowsRangeRenderAsItsEnd)
{
    using PluginsFilters::ChorusParameters::kParameters;
    constexpr int kFrames = 2048;
    const std::vector<float> in = Signal(kFrames, 5);
    // The entries not under test stay at their defaults, which keeps the chorus audible while one
    // entry is moved.
    SParams defaults;
    for (int e = 0; e < CChorus::kParamCount; ++e)
        defaults.values[e] = kParameters[e].defaultValue;
    // The render with entry e at value, held, then ramping away from the range by a tenth of it over a block.
    const auto render = [&](int e, float value, float away) {
        CChorus chorus;
        chorus.Init(44100.0, nullptr, true);
        SParams start = defaults;
        start.values[e] = value;
        chorus.SetParams(Values(start));
        std::vector<float> out(2 * kFrames);
        RunBlock(chorus, in.data(), out.data(), kFrames);
        SParams step = {};
        step.values[e] = away / kFrames;
        RunBlock(chorus, in.data(), out.data() + kFrames, kFrames, Variations({start, step}).get());
        return out;
    };
    for (int e = 0; e < CChorus::kParamCount; ++e) {
        const PluginsFilters::ChorusParameters::SParameter& p = kParameters[e];
        // For Gain the range is 40 dB and a tenth of it 4 dB, so 24 dB must render as 20 dB, and
        // so must a ramp that climbs on from 24.
        const float tenth = 0.1f * (p.max - p.min);
        for (const bool top : {false, true}) {
            SCOPED_TRACE(std::string(p.name) + (top ? " above its maximum" : " below its minimum"));
            const float end = top ? p.max : p.min;
            const float away = top ? tenth : -tenth;
            const std::vector<float> atTheEnd = render(e, end, away);
            EXPECT_TRUE(render(e, end + away, away) == atTheEnd);
            // Rows with choices are left out: a Shape between the two waveforms selects neither,
            // so it need not sound different from the end.
            if (!p.choices) {
                // Dividing by 100 leaves a thousandth of the range, 0.04 dB for Gain. 19.96 dB
                // must sound different from 20 dB, or the limit would lie inside the range the
                // table states.
                EXPECT_FALSE(render(e, end - away / 100, 0.0f) == render(e, end, 0.0f)) << "the end is not reached";
            }
        }
    }
}

// Up to the highest rate the chorus runs, its delay line holding twice the longest max delay there (a setting past
// the longest takes no more); one past that rate it keeps still, with a line of next to nothing.
TEST(ChorusBadInput, TheSampleRateAndMaxDelayBoundsHoldAtTheirEnds)
{
    const double top = Morvik::Limits::kChorusSampleRate;
    const float longest = static_cast<float>(Morvik::Limits::kChorusMaxDelayMilliseconds);
    const struct
    {
        const char* what;
        double rate;
        float setting;
        bool runs;
    } cases[] = {
        {"the highest rate, the longest max delay", top, longest, true},
        {"the highest rate, a max delay past the longest", top, std::nextafter(longest, 2 * longest), true},
        {"the highest rate, a max delay of 1e9 ms", top, 1e9f, true},
        {"a rate past the highest", std::nextafter(top, 2 * top), longest, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        CChorus chorus;
        const Morvik::Audio::DSP::CParamsValues settings(1, &c.setting);
        chorus.Init(c.rate, &settings, true);
        chorus.SetParams(Values(kSettings));
        std::vector<float> in = Signal(4096, 2), out(4096);
        RunBlock(chorus, in.data(), out.data(), 4096);
        EXPECT_TRUE(AllFinite(out));
        const int size = chorus.GetDelayLine().GetSize();
        // The rows that run share one set of expectations, so a setting past the longest max delay
        // must lead to the same bounds as the longest itself.
        if (c.runs) {
            EXPECT_EQ(static_cast<float>(0.001 * top * 20.0f), chorus.GetDelay());
            EXPECT_GT(chorus.GetCurrentLFO().GetIncrement(), 0.0);
            // 0.002 is milliseconds to seconds, doubled. The ring must hold twice the longest
            // delay and, being rounded up to a power of two, stays within twice that amount.
            EXPECT_GE(size, 0.002 * longest * top);
            EXPECT_LE(size, 2 * 0.002 * longest * top);
        } else {
            // Past the limit the chorus counts no samples: SetParams leaves the delay and the LFO
            // step at 0, and the ring is no larger than that of a max delay of 0.
            EXPECT_EQ(0.0f, chorus.GetDelay());
            EXPECT_EQ(0.0, chorus.GetCurrentLFO().GetIncrement());
            EXPECT_LE(size, 2);
        }
    }
}

TEST(ChorusBadInput, MissingStreamsAndUninitialised)
{
    CChorus never;
    // The output starts at 5, so the zeros checked below must have been written by the chorus,
    // which had no Init.
    std::vector<float> in = Signal(16, 1), out(16, 5.0f);
    RunBlock(never, in.data(), out.data(), 16);
    EXPECT_EQ(std::vector<float>(16, 0.0f), out);

    CChorus chorus;
    chorus.Init(44100.0, nullptr, true);
    // A list of no streams is used first as input and then as output, with a regular stream on the
    // other side.
    Morvik::Audio::DSP::CAudioStreams none(0, nullptr, false);
    Morvik::Audio::DSP::CAudioStream stream(out.data(), 16);
    Morvik::Audio::DSP::CAudioStreams one(1, &stream, false);
    chorus.Process(none, one, 16, nullptr);
    chorus.Process(one, none, 16, nullptr);
    // Silence in, nothing writable out: the state still moves on.
    Morvik::Audio::DSP::CEmptyStreams silence(1, 16);
    const int before = chorus.GetDelayLine().GetWriteIndex();
    chorus.Process(silence, silence, 16, nullptr);
    // The write index has moved on by 16, wrapped with the ring's mask in case it passed the end.
    EXPECT_EQ((before + 16) & chorus.GetDelayLine().GetMask(), chorus.GetDelayLine().GetWriteIndex());
}

// The plain-buffer road takes what the stream road takes and renders it the
// same: a set count past three follows three sets, sets of another size or
// missing follow none, a negative frame count renders nothing; a missing
// buffer array or buffer is declined, nothing written.
TEST(ChorusBadInput, PlainBufferRoadArguments)
{
    // These values differ from the settings both choruses start with, so it is audible whether a
    // row's sets were followed or ignored.
    const SParams start = {{-3, 90, 60, 15, 50, 1, 0, 1}}, step = {{0.01f, 0, 0, 0, 0.02f, 0, 0, 0}};
    const SParams zeros = {{0, 0, 0, 0, 0, 0, 0, 0}};
    // The third set is zero, so following three sets gives a straight ramp. The fourth and fifth
    // are not, and would bend it if they were followed as well.
    const auto five = Variations({start, step, zeros, step, step});
    const float* fiveSets[5] = {};
    int count = CChorus::kParamCount;
    for (int k = 0; k < 5; ++k)
        fiveSets[k] = five->GetValues(k, count);
    // Sets of seven values, one too few, on which both ways of calling must play as if no sets had
    // come.
    const Morvik::Audio::DSP::CDynamicParamsVariations shortValues(2, CChorus::kParamCount - 1);
    const float* shortSets[2] = {shortValues.GetValues(0, count), shortValues.GetValues(1, count)};
    struct SCase
    {
        const char* name;
        const float* const* sets;
        int setCount;
        int count;
        // The sets for the stream call whose render the row must match. It is null where the sets
        // are missing, and in the declined rows, where no stream block is rendered.
        const Morvik::Audio::DSP::IParamsVariations* streamSets;
        int n;
        bool inputArray;
        bool outputBuffer;
        bool taken;
    };
    const SCase cases[] = {
        {"five sets", fiveSets, 5, CChorus::kParamCount, five.get(), 64, true, true, true},
        {"sets of a value too few", shortSets, 2, CChorus::kParamCount - 1, &shortValues, 64, true, true, true},
        {"sets counted but missing", nullptr, 2, CChorus::kParamCount, nullptr, 64, true, true, true},
        {"a negative frame count", fiveSets, 2, CChorus::kParamCount, five.get(), -5, true, true, true},
        {"no input array", fiveSets, 2, CChorus::kParamCount, nullptr, 64, false, true, false},
        {"no output buffer", fiveSets, 2, CChorus::kParamCount, nullptr, 64, true, false, false},
    };
    for (const SCase& c : cases) {
        CChorus buffers, streams;
        for (CChorus* chorus : {&buffers, &streams}) {
            chorus->Init(48000.0, nullptr, true);
            chorus->SetParams(Values(kSettings));
        }
        const std::vector<float> in = Signal(64, 3);
        // Both outputs start at 5. A declined or negative block must leave that filling untouched,
        // and silence written by mistake would be noticed.
        std::vector<float> out(64, 5.0f), expected(64, 5.0f);
        const float* const ins[1] = {in.data()};
        float* const outs[1] = {c.outputBuffer ? out.data() : nullptr};
        EXPECT_EQ(c.taken, buffers.ProcessBuffers(c.inputArray ? ins : nullptr, outs, c.n, c.sets, c.setCount, c.count))
            << c.name;
        // In a declined row the stream chorus skips the block too, so the two stay in step for the
        // block that follows.
        if (c.taken)
            RunBlock(streams, in.data(), expected.data(), c.n, c.streamSets);
        EXPECT_EQ(expected, out) << c.name;
        // Both go on alike: a declined block changed nothing.
        RunBlock(buffers, in.data(), out.data(), 64);
        RunBlock(streams, in.data(), expected.data(), 64);
        EXPECT_EQ(expected, out) << c.name << ", the next block";
    }

    CChorus never;
    std::vector<float> in = Signal(16, 1), out(16, 5.0f);
    const float* const ins[1] = {in.data()};
    float* const outs[1] = {out.data()};
    // Without Init the block is still accepted, and the output is filled with zeros just as on the
    // stream road.
    EXPECT_TRUE(never.ProcessBuffers(ins, outs, 16, nullptr, 0, CChorus::kParamCount));
    EXPECT_EQ(std::vector<float>(16, 0.0f), out);
}
