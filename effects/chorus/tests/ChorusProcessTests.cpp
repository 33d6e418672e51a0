/*
 * Runs the chorus on generated signals and compares its samples and inner state with values worked
 * out independently. Most comparisons are for exact equality, so the reference has to do its float
 * and double steps in the same order as the filter. Tests call Init first, since it fixes the rate
 * and the delay line's size, then set parameters either through SetParams or through the sets that
 * come with a block, and then render. The last test uses no reference and recovers the delay from
 * the output itself.
 */
#include "ChorusReference.h"
#include "ChorusTestSupport.h"

#include "framework/foundation/containers/TLinearInterpolator.h"
#include "framework/foundation/containers/TLookupTable.h"
#include "framework/math/FunctionsLibrary.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <stdexcept>

using namespace ChorusTestSupport;
using PluginsFilters::CChorus;

namespace {

// Delay 20 ms, Depth 70 % and Rate 0.4 Hz with Wet at 70 %, the same numbers the parameter
// descriptions give as defaults.
const SParams kDefaults = {{0, 100, 70, 20, 70, 0.4f, 0, 0}};

// The gain table's value at x computed from its definition.
float TableGain(float x)
{
    // The table has 1024 points over 120 dB, one every 120 / 1023 or about 0.117 dB, joined by
    // straight lines.
    const int n = 1024;
    const float min = -60.0f, max = 60.0f;
    const float inv = 1.0f / float(n - 1);
    // Index n lies one past the last regular point and repeats the top value. At x = 60, t comes
    // to about 1023, so i + 1 can reach 1024.
    auto point = [&](int i) {
        return i == n ? Morvik::Math::FunctionsLibrary::FromdB(max)
                      : Morvik::Math::FunctionsLibrary::FromdB(((max - min) * inv) * float(i) + min);
    };
    const float scale = float(n - 1) / (max - min);
    // Clamping comes before the index is formed: -1000 dB would otherwise give a negative one.
    x = x > max ? max : (x < min ? min : x);
    const float t = (x - min) * scale;
    const int i = static_cast<int>(t);
    return point(i) + (point(i + 1) - point(i)) * (t - float(i));
}

} // namespace

TEST(ChorusGain, TableValues)
{
    EXPECT_NEAR(0.1f, CChorus::LookupGain(-20.0f), 1e-6f);
    EXPECT_NEAR(10.0f, CChorus::LookupGain(20.0f), 1e-4f);
    // 0 dB falls halfway between two points, t = 60 x 8.525 = 511.5. A straight line between two
    // points of an exponential runs above the curve, so the result is about 1.00002 and not 1.
    // Tests that expect unity gain therefore multiply by LookupGain(0).
    EXPECT_NEAR(1.00002f, CChorus::LookupGain(0.0f), 5e-6f);
    EXPECT_NE(1.0f, CChorus::LookupGain(0.0f));
    EXPECT_EQ(CChorus::LookupGain(60.0f), CChorus::LookupGain(75.0f));
    EXPECT_EQ(CChorus::LookupGain(-60.0f), CChorus::LookupGain(-1000.0f));
    // Both ends, a value about one table step above 0 and one inside the last interval are among
    // the points.
    const float points[] = {-60.0f, -20.0f, -6.0f, -3.0f, 0.0f, 0.1173f, 3.0f, 12.5f, 20.0f, 59.99f, 60.0f};
    for (float x : points)
        EXPECT_EQ(TableGain(x), CChorus::LookupGain(x)) << x;
}

// The ring is a power of two above twice the longest delay in samples, since full depth swings the
// delay up to double its average. At 44100 Hz and 40 ms that is 2 x 1764 = 3528, so 4096. An exact
// 4, at 1000 Hz and 2 ms, still goes up to 8.
TEST(ChorusSetting, RingSizing)
{
    struct SCase
    {
        double rate;
        float maxDelay;
        int ring;
    } cases[] = {{44100, 40, 4096}, {48000, 40, 4096}, {96000, 40, 8192}, {8000, 40, 1024}, {192000, 60, 32768},
        {44100, 0, 2}, {1000, 2, 8}};
    for (const SCase& c : cases) {
        CChorus chorus;
        Morvik::Audio::DSP::CParamsValues settings(1, &c.maxDelay);
        chorus.Init(c.rate, &settings, true);
        EXPECT_EQ(c.ring, chorus.GetDelayLine().GetSize()) << c.rate << " " << c.maxDelay;
        EXPECT_EQ(c.ring, chorus.GetTailLength());
    }
    CChorus chorus;
    // With no settings the default max delay of 40 ms applies, which gives the same 4096 as the
    // first row.
    chorus.Init(44100.0, nullptr, true);
    EXPECT_EQ(4096, chorus.GetTailLength());
    // 1 ms at 8000 Hz is 8 samples and needs far less, but a second Init keeps the larger ring it
    // already has, and the tail length follows the ring.
    const float small = 1.0f;
    Morvik::Audio::DSP::CParamsValues settings(1, &small);
    chorus.Init(8000.0, &settings, true);
    EXPECT_EQ(4096, chorus.GetDelayLine().GetSize());
    EXPECT_EQ(4096, chorus.GetTailLength());
}

TEST(ChorusProcess, DryOnlyIsTheGainAtZeroDecibels)
{
    CChorus chorus;
    chorus.Init(44100.0, nullptr, true);
    // Dry at 100 % and Wet at 0 leave the input times the gain, without a trace of the delayed
    // signal.
    chorus.SetParams(Values({{0, 100, 0, 20, 70, 0.4f, 0, 0}}));
    std::vector<float> in = Signal(256), out(256);
    RunBlock(chorus, in.data(), out.data(), 256);
    for (int i = 0; i < 256; ++i)
        ASSERT_EQ(in[i] * CChorus::LookupGain(0.0f), out[i]) << i;
}

TEST(ChorusProcess, ImpulseResponses)
{
    // At 1000 Hz one millisecond is one sample, and Depth 0 keeps the delay constant. A delay of
    // 2.5 ms therefore splits the impulse evenly between samples 2 and 3, and a delay of 0 returns
    // it in the sample it came in.
    struct SCase
    {
        float delayMs;
        int first;
        float firstPart;
        float secondPart;
    } cases[] = {{2.0f, 2, 1.0f, 0.0f}, {2.5f, 2, 0.5f, 0.5f}, {0.0f, 0, 1.0f, 0.0f}};
    for (const SCase& c : cases) {
        CChorus chorus;
        const float maxDelay = 40.0f;
        Morvik::Audio::DSP::CParamsValues settings(1, &maxDelay);
        chorus.Init(1000.0, &settings, false);
        chorus.SetParams(Values({{0, 0, 100, c.delayMs, 0, 0.4f, 0, 0}}));
        std::vector<float> in(16, 0.0f), out(16);
        in[0] = 1.0f;
        RunBlock(chorus, in.data(), out.data(), 16);
        const float g = CChorus::LookupGain(0.0f);
        for (int i = 0; i < 16; ++i) {
            float expected = 0.0f;
            if (i == c.first)
                expected = c.firstPart * g;
            else if (i == c.first + 1)
                expected = c.secondPart * g;
            EXPECT_EQ(expected, out[i]) << c.delayMs << " sample " << i;
        }
    }
}

TEST(ChorusProcess, MatchesTheFormulasSampleBySample)
{
    struct SCase
    {
        double rate;
        SParams params;
        // Block lengths such as 37 and 333 do not divide the 6000 samples, so the last block is
        // shorter than the others.
        int block;
    } cases[] = {
        {44100, kDefaults, 512},
        {48000, {{-6, 100, 100, 15, 50, 0.6f, 0, 0}}, 64},
        {44100, {{-3, 100, 100, 20, 75, 3, 0, 1}}, 4096},
        {96000, {{0, 0, 100, 6, 42, 4.5f, 25, 0}}, 37},
        {8000, {{20, 50, 50, 30, 100, 20, 90, 1}}, 1},
        {192000, {{-20, 100, 100, 30, 100, 10, 50, 0}}, 333},
    };
    for (const SCase& c : cases) {
        CChorus chorus;
        chorus.Init(c.rate, nullptr, false);
        chorus.SetParams(Values(c.params));
        // The reference needs the ring's size, which is known only after Init.
        CReference reference(c.rate, chorus.GetDelayLine().GetSize());
        reference.Read(c.params.values, 0);
        reference.Update();
        const int total = 6000;
        std::vector<float> in = Signal(total, 7), out(total), expected(total);
        // Both sides get the same block boundaries. The LFO position is folded back into one cycle
        // at the end of a block, so other boundaries could change its rounding and spoil the exact
        // comparison.
        for (int done = 0; done < total; done += c.block) {
            const int n = std::min(c.block, total - done);
            RunBlock(chorus, in.data() + done, out.data() + done, n);
            reference.Block(in.data() + done, expected.data() + done, n, 1);
        }
        for (int i = 0; i < total; ++i)
            ASSERT_EQ(expected[i], out[i]) << c.rate << " sample " << i;
        EXPECT_EQ(reference.Position(), chorus.GetCurrentLFO().GetPosition());
    }
}

TEST(ChorusProcess, RampsFollowTheValueSets)
{
    // Set 0 holds the starting values, set 1 what is added to them after a sample, and set 2 what
    // is added to set 1. Two sets give a straight ramp and three a curved one.
    const SParams start = {{-6, 100, 50, 10, 30, 0.5f, 0, 0}};
    const SParams step = {{0.01f, -0.05f, 0.05f, 0.005f, 0.02f, 0.001f, 0.01f, 0.0f}};
    const SParams curve = {{0.00001f, 0, 0, 0.00001f, 0, 0.00001f, 0, 0}};
    for (int sets = 2; sets <= 3; ++sets) {
        CChorus chorus;
        chorus.Init(44100.0, nullptr, true);
        CReference reference(44100.0, chorus.GetDelayLine().GetSize());
        std::vector<SParams> list = {start, step};
        if (sets == 3)
            list.push_back(curve);
        auto variations = Variations(list);
        for (int k = 0; k < sets; ++k)
            reference.Read(list[k].values, k);
        reference.Update();
        const int n = 700;
        std::vector<float> in = Signal(n, 3), out(n), expected(n);
        RunBlock(chorus, in.data(), out.data(), n, variations.get());
        reference.Block(in.data(), expected.data(), n, sets);
        for (int i = 0; i < n; ++i)
            ASSERT_EQ(expected[i], out[i]) << sets << " sets, sample " << i;
        // Values are compared in internal units, Delay in samples and percentages as fractions, as
        // the reference stores them.
        for (int e = 0; e < CChorus::kParamCount; ++e)
            EXPECT_EQ(reference.Set(0, e), chorus.GetValue(0, e));
    }

    // Entry 0 ends at value + n x increment after the block.
    CChorus chorus;
    chorus.Init(44100.0, nullptr, true);
    SParams flat = kDefaults;
    // Eight samples of 0.25 dB take Gain from 0 to 2. Both numbers are exact in binary, so
    // equality holds.
    SParams inc = {{0.25f, 0, 0, 0, 0, 0, 0, 0}};
    auto variations = Variations({flat, inc});
    std::vector<float> in(8, 0.0f), out(8);
    RunBlock(chorus, in.data(), out.data(), 8, variations.get());
    EXPECT_EQ(2.0f, chorus.GetValue(0, 0));
}

// A block whose set 0 moves one entry leaves the chorus where SetParams with the same values would.
TEST(ChorusProcess, EachEntryOfSetZeroReachesItsDerivedValues)
{
    // Row k of the targets below differs from this base in entry k alone. A derived value that was
    // not refreshed for that entry would show up as a difference between the two choruses.
    const SParams base = {{-6, 80, 40, 12, 30, 0.5f, 10, 0}};
    const SParams moved[] = {
        {{3, 80, 40, 12, 30, 0.5f, 10, 0}},
        {{-6, 20, 40, 12, 30, 0.5f, 10, 0}},
        {{-6, 80, 90, 12, 30, 0.5f, 10, 0}},
        {{-6, 80, 40, 25, 30, 0.5f, 10, 0}},
        {{-6, 80, 40, 12, 75, 0.5f, 10, 0}},
        {{-6, 80, 40, 12, 30, 4.0f, 10, 0}},
        {{-6, 80, 40, 12, 30, 0.5f, 60, 0}},
        {{-6, 80, 40, 12, 30, 0.5f, 10, 1}},
    };
    for (const SParams& target : moved) {
        CChorus viaBlock, viaSet;
        for (CChorus* chorus : {&viaBlock, &viaSet}) {
            chorus->Init(44100.0, nullptr, false);
            chorus->SetParams(Values(base));
        }
        std::vector<float> in = Signal(64, 9), a(64), b(64);
        // A single set carries values without increments, so nothing moves during the block and
        // the derived values can be compared afterwards.
        auto variations = Variations({target});
        RunBlock(viaBlock, in.data(), a.data(), 64, variations.get());
        viaSet.SetParams(Values(target));
        RunBlock(viaSet, in.data(), b.data(), 64);
        EXPECT_EQ(viaSet.GetDryGain(), viaBlock.GetDryGain());
        EXPECT_EQ(viaSet.GetWetGain(), viaBlock.GetWetGain());
        EXPECT_EQ(viaSet.GetDelay(), viaBlock.GetDelay());
        EXPECT_EQ(viaSet.GetDepth(), viaBlock.GetDepth());
        EXPECT_EQ(viaSet.IsTriangle(), viaBlock.IsTriangle());
        EXPECT_EQ(viaSet.GetCurrentLFO().GetIncrement(), viaBlock.GetCurrentLFO().GetIncrement());
        // The samples must agree too, which also covers Phase, whose derived value has no getter
        // among the checks above.
        EXPECT_EQ(b, a);
    }
}

TEST(ChorusProcess, ShapesPhaseAndLFOPosition)
{
    std::vector<float> in = Signal(2048, 5), a(2048), b(2048);
    CChorus zero, full;
    zero.Init(44100.0, nullptr, false);
    full.Init(44100.0, nullptr, false);
    zero.SetParams(Values({{0, 100, 70, 20, 70, 2, 0, 0}}));
    // Phase 100 % shifts the LFO by its whole table, which lands on the same entries as 0 %.
    full.SetParams(Values({{0, 100, 70, 20, 70, 2, 100, 0}}));
    RunBlock(zero, in.data(), a.data(), 2048);
    RunBlock(full, in.data(), b.data(), 2048);
    EXPECT_EQ(a, b);

    // Rate 0: the LFO stands still.
    CChorus still;
    still.Init(44100.0, nullptr, false);
    // Phase 25 % is an offset added when the table is read and is not part of the position, so the
    // position stays at 0.
    still.SetParams(Values({{0, 100, 70, 20, 70, 0, 25, 0}}));
    RunBlock(still, in.data(), a.data(), 512);
    EXPECT_EQ(0.0, still.GetCurrentLFO().GetPosition());

    // A shape change keeps the position; values in between keep the LFO.
    CChorus shape;
    shape.Init(44100.0, nullptr, false);
    shape.SetParams(Values(kDefaults));
    RunBlock(shape, in.data(), a.data(), 1000);
    const double position = shape.GetCurrentLFO().GetPosition();
    SParams triangle = kDefaults;
    triangle.values[7] = 1.0f;
    shape.SetParams(Values(triangle));
    EXPECT_TRUE(shape.IsTriangle());
    EXPECT_EQ(position, shape.GetCurrentLFO().GetPosition());
    // 0.5 is neither of the two shapes, so the triangle chosen before stays in use.
    triangle.values[7] = 0.5f;
    shape.SetParams(Values(triangle));
    EXPECT_TRUE(shape.IsTriangle());
}

TEST(ChorusProcess, SkipSamplesMatchesProcessingSilence)
{
    CChorus processed, skipped;
    for (CChorus* chorus : {&processed, &skipped}) {
        chorus->Init(44100.0, nullptr, true);
        // Both choruses first take in the same signal, so that the delay line holds something the
        // silence must overwrite.
        std::vector<float> in = Signal(1000, 9), out(1000);
        RunBlock(*chorus, in.data(), out.data(), 1000);
    }
    std::vector<float> zeros(512, 0.0f), out(512);
    const double before = skipped.GetCurrentLFO().GetPosition();
    RunBlock(processed, zeros.data(), out.data(), 512);
    skipped.SkipSamples(512);
    // The LFO moves 4096 x 0.4 / 44100 table entries a sample, about 19 over 512 samples. Starting
    // near 37, it stays below 4096, so the difference of positions is not disturbed by folding.
    EXPECT_NEAR(512 * 4096 * double(0.4f) / 44100, skipped.GetCurrentLFO().GetPosition() - before, 1e-9);
    EXPECT_NEAR(processed.GetCurrentLFO().GetPosition(), skipped.GetCurrentLFO().GetPosition(), 1e-9);
    EXPECT_EQ(processed.GetDelayLine().GetWriteIndex(), skipped.GetDelayLine().GetWriteIndex());
    // The whole ring of 4096 is compared, both the part overwritten with zeros and the older
    // samples beyond it.
    for (int i = 0; i < 4096; ++i)
        ASSERT_EQ(processed.GetDelayLine().GetData()[i], skipped.GetDelayLine().GetData()[i]) << i;
    skipped.SkipSamples(0);
    skipped.SkipSamples(-10);
}

TEST(ChorusProcess, TailThenSilence)
{
    CChorus chorus;
    chorus.Init(44100.0, nullptr, true);
    std::vector<float> in = Signal(512, 2), out(512);
    RunBlock(chorus, in.data(), out.data(), 512);
    Morvik::Audio::DSP::CAudioStream stream(out.data(), 512);
    Morvik::Audio::DSP::CAudioStreams outputs(1, &stream, false);
    // The tail is as long as the ring, 4096 samples or eight blocks of 512. The ninth call reports
    // that nothing is left, and its block must be zeros.
    for (int block = 0; block < 8; ++block)
        EXPECT_TRUE(chorus.ProcessNoInput(outputs, 512, nullptr)) << block;
    EXPECT_FALSE(chorus.ProcessNoInput(outputs, 512, nullptr));
    for (float sample : out)
        ASSERT_EQ(0.0f, sample);
}

// A vector of another length is a caller's fault: refused loudly, the chorus left as it was, whether or not it
// knows its rate (which alone drops a vector of the right length).
TEST(ChorusProcess, ParameterVectorsOfTheWrongLengthAreRefused)
{
    CChorus uninitialised;
    uninitialised.SetParams(Values(kDefaults));
    // The vector has the right length but there is no rate to turn milliseconds into samples, so
    // it is dropped without an exception.
    EXPECT_EQ(0.0f, uninitialised.GetDelay());
    EXPECT_THROW(
        uninitialised.SetParams(Morvik::Audio::DSP::CParamsValues(CChorus::kParamCount - 1)), std::invalid_argument);

    CChorus chorus;
    chorus.Init(44100.0, nullptr, true);
    const float delay = chorus.GetDelay();
    // The 1 stands at Delay. If the vector were taken after all, the delay would fall from 882
    // samples to about 44 and the check below would see it.
    const float shorter[CChorus::kParamCount - 1] = {0, 0, 0, 1};
    const float longer[CChorus::kParamCount + 1] = {0, 0, 0, 1};
    EXPECT_THROW(
        chorus.SetParams(Morvik::Audio::DSP::CParamsValues(CChorus::kParamCount - 1, shorter)), std::invalid_argument);
    EXPECT_THROW(
        chorus.SetParams(Morvik::Audio::DSP::CParamsValues(CChorus::kParamCount + 1, longer)), std::invalid_argument);
    EXPECT_THROW(chorus.SetParams(Morvik::Audio::DSP::CParamsValues(0)), std::invalid_argument);
    EXPECT_EQ(delay, chorus.GetDelay());
    EXPECT_EQ(static_cast<float>(0.001 * 44100.0 * 20.0f), delay);
}

// A check that shares nothing with the filter's tables: through a pure wet
// path a ramp input comes out as (n - delay), so the output shows the delay
// line's modulation, and its period must be one LFO cycle (rate / Rate samples).
TEST(ChorusProcess, TheDelayMeasuredFromTheOutputCyclesOncePerLfoPeriod)
{
    struct SCase
    {
        double rate;
        float lfo;
        float shape;
    } cases[] = {{44100, 2.0f, 0}, {44100, 0.5f, 1}, {48000, 7.3f, 0}, {96000, 11.0f, 1}};
    for (const SCase& c : cases) {
        CChorus chorus;
        chorus.Init(c.rate, nullptr, false);
        const SParams params = {{0, 0, 100, 10, 50, c.lfo, 0, c.shape}};
        chorus.SetParams(Values(params));
        // One LFO cycle in samples, for example 44100 / 2 = 22050.
        const int period = static_cast<int>(std::lround(c.rate / c.lfo));
        const int total = 4 * period;
        const float scale = 1.0f / 64.0f; // keeps every ramp value exact in a float
        std::vector<float> in(total), out(total);
        for (int i = 0; i < total; ++i)
            in[i] = static_cast<float>(i) * scale;
        for (int done = 0; done < total; done += 512) {
            const int n = std::min(512, total - done);
            RunBlock(chorus, in.data() + done, out.data() + done, n);
        }
        const float wet = CChorus::LookupGain(0.0f);
        std::vector<double> delay(total);
        double low = 1e9, high = -1e9;
        // The first cycle is left out, because the delay line still returns the silence from
        // before the ramp.
        for (int i = period; i < total; ++i) {
            // The output is (i - delay) x scale x wet, so dividing by both factors and subtracting
            // from i leaves the delay in samples.
            delay[i] = i - out[i] / wet / scale;
            low = std::min(low, delay[i]);
            high = std::max(high, delay[i]);
        }
        // 10 ms, 50 % depth: the delay swings between 5 and 15 ms.
        EXPECT_NEAR(0.005 * c.rate, low, 2.0) << c.lfo;
        EXPECT_NEAR(0.015 * c.rate, high, 2.0) << c.lfo;
        // Upward crossings of the middle, one per cycle.
        const double middle = (low + high) / 2;
        std::vector<int> crossings;
        for (int i = period + 1; i < total; ++i)
            if (delay[i - 1] < middle && delay[i] >= middle)
                crossings.push_back(i);
        // Two crossings are the least that give a distance; with fewer the loop below would
        // compare nothing.
        ASSERT_GE(crossings.size(), 2u) << c.lfo;
        for (size_t k = 1; k < crossings.size(); ++k)
            EXPECT_NEAR(period, crossings[k] - crossings[k - 1], 2) << c.lfo;
    }
}
