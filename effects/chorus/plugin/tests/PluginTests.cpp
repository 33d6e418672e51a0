/*
 * Drives the plug-in through the calls a host makes and checks what it reports, renders, saves and
 * loads, for the stereo or the mono build. NewInstance appends an index to indices, so
 * indices.back() means the newest instance and has to be copied before another one is made.
 * Numbering differs by level: Gain is host control 2, adapter 1 and parameter 0 of the filter,
 * because Bypass takes the first place in the first two and the filter does not have it. Rendering
 * is compared with a bare filter, fed the same values in the same blocks.
 */
#include "effects/chorus/plugin/tests/PluginTestFixture.h"

#include "effects/chorus/CChorus.h"
#include "effects/chorus/plugin/ZandorChorusDefinition.h"
#include "framework/audio/CAudioStream.h"
#include "framework/audio/CAudioStreams.h"
#include "framework/audio/CDynamicParamsVariations.h"
#include "framework/audio/TStereoFromMonoFilter.h"
#include "host/adapter/CEffectType.h"
#include "host/library/HostValueConversions.h"

#include "effects/chorus/plugin/tests/PluginMIDIHost.h"

#include <cmath>
#include <cstring>
#include <dlfcn.h>
#include <random>

using MorvikExt::RTASPlugin::CRTASEffectProcess;

// What this build must report.
#if ZANDOR_CHORUS_STEREO
#define ZANDOR_EXPECTED_NAME "Zandor's Chorus S"
// Exactly 16 characters, the most that Identity accepts for this length.
#define ZANDOR_EXPECTED_NAME16 "ZDChorus(Stereo)"
#define ZANDOR_EXPECTED_NAME8 "ZDC(Str)"
// The bytes 0x31, 0x73, 0x36 and 0x33 spell '1s63', the stereo identifier.
#define ZANDOR_EXPECTED_PRODUCT 0x31733633u
// One less than the channel count: the tests add 1 to size their buffers, so 1 stands for two
// channels and the mono build's 0 for one.
#define ZANDOR_EXPECTED_STEM 1
// Not the type name above: the MIDI input node is named after this text, followed by the instance
// number.
#define ZANDOR_PRODUCT_NAME "Zandor's Chorus (Stereo)"
#else
#define ZANDOR_EXPECTED_NAME "Zandor's Chorus M"
#define ZANDOR_EXPECTED_NAME16 "ZD Chorus (Mono)"
#define ZANDOR_EXPECTED_NAME8 "ZDCs(Mn)"
#define ZANDOR_EXPECTED_PRODUCT 0x31313438u
#define ZANDOR_EXPECTED_STEM 0
#define ZANDOR_PRODUCT_NAME "Zandor's Chorus (Mono)"
#endif

namespace {

// The latency of a fresh filter of this build.
int32_t CreatePluginFilterLatency()
{
    std::unique_ptr<Morvik::Audio::DSP::IFilter> filter(CreatePluginFilter());
    // The rate is NewInstance's default, so this latency and the instance's are measured under the
    // same conditions.
    filter->Init(44100.0, nullptr, true);
    return filter->GetLatency();
}

// Reads a length-prefixed string: the first byte is the count, and no terminator is needed. The
// count goes through uint8_t because a plain char above 127 could turn negative and then become a
// huge size.
std::string Pascal(const char* text)
{
    return std::string(text + 1, size_t(uint8_t(text[0])));
}

// Views the start of the buffer as the chunk header; the contents begin at byte 56. The pointer
// dies when the vector reallocates, so callers ask for it again at each use.
SFicPlugInChunk* Header(std::vector<unsigned char>& chunk)
{
    return reinterpret_cast<SFicPlugInChunk*>(chunk.data());
}

// A test signal: a few sines and a little noise, different per channel.
std::vector<float> Signal(int channel, int frames)
{
    std::vector<float> out(static_cast<size_t>(frames));
    // A fixed seed per channel, 7 for the first and 8 for the second, makes repeated calls return
    // identical samples, which the comparisons between renders rely on.
    std::mt19937 random(unsigned(7 + channel));
    std::uniform_real_distribution<float> noise(-0.05f, 0.05f);
    // The second channel runs at twice the first one's frequency, so swapped channels would show.
    // The peak stays within 0.4 + 0.05 = 0.45.
    for (int i = 0; i < frames; ++i)
        out[static_cast<size_t>(i)] = 0.4f * std::sin(0.031f * float(i) * float(channel + 1)) + noise(random);
    return out;
}

TEST_F(PluginTest, Identity)
{
    char text[256] = {};
    group->GetName(31, text);
    EXPECT_EQ("Zandor", Pascal(text));
    // Type starts at 9 so that the 0 expected below can come only from the call.
    uint32_t manufacturer = 0, product = 0, type = 9;
    // The identifiers are asked for with index 1, while the name, format and support calls below
    // address the same type as 0.
    ASSERT_EQ(0, group->GetTypeIDs(1, &manufacturer, &product, &type));
    // The state chunk carries this same number as its identifier; StateChunkRoundTrip checks it
    // there.
    EXPECT_EQ(0x7a6e6472u, manufacturer);
    EXPECT_EQ(0u, type);
    int16_t types = 0;
    group->GetNumEnabledTypes(&types);
    EXPECT_EQ(1, types);
    const struct
    {
        int32_t length;
        const char* name;
        int unused;
    } names[] = {{31, ZANDOR_EXPECTED_NAME, 0}, {16, ZANDOR_EXPECTED_NAME16, 0}, {8, ZANDOR_EXPECTED_NAME8, 0}};
    // The shorter names are texts of their own, not the longest one cut off, so each length has
    // its own expectation.
    for (const auto& n : names) {
        group->GetTypeName(0, n.length, text);
        EXPECT_EQ(n.name, Pascal(text)) << n.length;
        EXPECT_LE(int32_t(Pascal(text).size()), n.length);
    }
    EXPECT_EQ(ZANDOR_EXPECTED_PRODUCT, product);
    SFicPlugInStemFormats formats{};
    group->GetPlugInSpecRecord(0, -1, &formats);
    EXPECT_EQ(ZANDOR_EXPECTED_STEM, formats.fInputFormat);
    EXPECT_EQ(ZANDOR_EXPECTED_STEM, formats.fOutputFormat);
    // The format told to the host and the filter's channel layout come from different calls and
    // have to agree: format 1 goes with two channels.
    EXPECT_EQ(ZANDOR_EXPECTED_STEM + 1, GetStaticProcessInfo()->GetInputInfos().GetCount());
    EXPECT_STREQ("3.63", GetPluginProductInfo()->GetVersion());
    const int32_t keys[] = {7, 8, 29, 48, 55, 60};
    for (int32_t key : keys) {
        // Reset for every key, so a key left unanswered reads 0 and fails instead of inheriting
        // the previous answer.
        int32_t answer = 0;
        group->GetTypeSupport(0, key, &answer);
        EXPECT_EQ(1, answer) << key;
    }
    int32_t answer = 0;
    group->GetTypeSupport(0, 32, &answer);
    EXPECT_EQ(6, answer);
    CRTASEffectProcess* process = NewInstance();
    char path[256] = {};
    process->GetSettingsFolderPath(path);
    EXPECT_EQ(std::string("Plug-Ins/Zandor/") + ZANDOR_EXPECTED_NAME + "/1", path);
}

TEST_F(PluginTest, HostCallsNeverTakeTheGroupLock)
{
    // The level the dispatcher reads before every host call; 0 skips the lock.
    EXPECT_EQ(0, HostCallLockLevel);
}

// The expected number comes from a separately made filter instead of a constant, so the test still
// holds when the filter's latency changes.
TEST_F(PluginTest, LatencyIsTheFiltersThroughTheInstance)
{
    CProcess* process = NewInstance();
    int32_t samples = -1;
    EXPECT_EQ(0, process->GetLatency(&samples));
    EXPECT_EQ(CreatePluginFilterLatency(), samples);
}

TEST_F(PluginTest, Controls)
{
    CRTASEffectProcess* process = NewInstance();
    ASSERT_NE(nullptr, process);
    const int32_t index = indices.back();
    int16_t count = 0;
    group->GetNumControls(0, index, &count);
    ASSERT_EQ(9, count);
    const char* expected[] = {"Bypass", "Gain", "Dry", "Wet", "Delay", "Depth", "Rate", "Phase", "Shape"};
    // Host controls count from 1, the table of names from 0.
    for (int32_t control = 1; control <= 9; ++control) {
        char name[256] = {};
        group->GetControlName(0, index, control, name);
        EXPECT_EQ(expected[control - 1], std::string(name)) << control;
        // The two start out different, so calls that write nothing cannot pass as equal.
        int32_t value = 0, defaultValue = 1;
        group->GetControlValue(0, index, control, &value);
        group->GetControlDefaultValue(0, index, control, &defaultValue);
        EXPECT_EQ(defaultValue, value) << "control " << control << " starts at its default";
    }
    int32_t steps = 0;
    group->GetControlNumSteps(0, index, 1, &steps);
    // The two switches, Bypass and Shape, report 2 steps; Gain, which is continuous, reports -1.
    EXPECT_EQ(2, steps);
    group->GetControlNumSteps(0, index, 2, &steps);
    EXPECT_EQ(-1, steps);
    group->GetControlNumSteps(0, index, 9, &steps);
    EXPECT_EQ(2, steps);
    // Nothing has been rendered yet, so no value set has been handed to the filter.
    EXPECT_EQ(0, process->GetLastSetCount());

    // Host automation reaches the adapter, and control 5 the filter's "Delay".
    const auto& delay = process->GetCore().GetInputParamInfos().GetAt(4);
    EXPECT_STREQ("Delay", delay.GetName());
    // The top of the host's integer range has to land exactly on the parameter's maximum, without
    // a rounding remainder.
    group->SetControlValue(0, index, 5, INT32_MAX);
    EXPECT_EQ(delay.GetMax(), process->GetInputAdapters().GetAt(4).GetValue());
    // The host range of a two-step control is split at zero, and zero itself belongs to the upper
    // half: 1 and 0 switch Bypass on, -1 switches it off.
    group->SetControlValue(0, index, 1, 1);
    EXPECT_TRUE(process->IsBypassed()) << "a positive host value";
    group->SetControlValue(0, index, 1, 0);
    EXPECT_TRUE(process->IsBypassed()) << "any host value from 0 up";
    EXPECT_EQ(1.0f, process->GetInputAdapters().GetAt(0).GetValue()) << "the step \"On\" shows";
    group->SetControlValue(0, index, 1, -1);
    EXPECT_FALSE(process->IsBypassed());
    EXPECT_EQ(0.0f, process->GetInputAdapters().GetAt(0).GetValue()) << "the step \"Off\" shows";

    // The framework side: clamped, NaN ignored.
    auto& gain = process->GetInputAdapters().Adapter(1);
    // Gain has not been moved so far, so the 0 expected is its default. NaN fails every ordering
    // comparison, so a clamp built on comparisons alone would let it through.
    gain.SetValue(NAN);
    EXPECT_EQ(0.0f, gain.GetValue());
    gain.SetValue(1000.0f);
    EXPECT_EQ(process->GetCore().GetInputParamInfos().GetAt(1).GetMax(), gain.GetValue());
    // The clamped value has to reach the host side too: Gain at its maximum reads as the top of
    // the host range.
    int32_t hostValue = 0;
    group->GetControlValue(0, index, 2, &hostValue);
    EXPECT_EQ(INT32_MAX, hostValue);
}

// Follows one change through the hand-over to the filter. The set count tells the form: 1 is a
// plain set of values, 2 a ramp made of start values and increments per frame, and 0 means nothing
// new. The sequence here is 1, 0, then 2, 1, 0 after Gain moves.
TEST_F(PluginTest, RampsPerBlock)
{
    CRTASEffectProcess* process = NewInstance();
    // Two buffers serve both builds; the mono build has one channel.
    std::vector<float> left(64, 0.1f), right(64, 0.1f), outLeft(64), outRight(64);
    float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    process->Render(inputs, outputs, 64);
    EXPECT_EQ(1, process->GetLastSetCount()) << "the first block hands over the full value set once";
    process->Render(inputs, outputs, 64);
    EXPECT_EQ(0, process->GetLastSetCount());
    process->GetInputAdapters().Adapter(1).SetValue(6.0f);
    // A ramp over no frames would divide by zero, and taking the new value as reached would lose
    // the ramp. The change has to wait for the next block that has frames.
    process->Render(inputs, outputs, 0);
    EXPECT_EQ(0.0f, process->GetLastValue(0)) << "an empty block changes no last value";
    process->Render(inputs, outputs, 64);
    // An ASSERT, because the lines below read sets 0 and 1.
    ASSERT_EQ(2, process->GetLastSetCount());
    EXPECT_EQ(0.0f, process->GetRamp().GetAt(0).GetAt(0));
    // 6 dB over 64 frames is 6 / 64 = 0.09375, which a float holds exactly, so plain equality
    // works.
    EXPECT_EQ(0.09375f, process->GetRamp().GetAt(1).GetAt(0));
    EXPECT_EQ(6.0f, process->GetLastValue(0));
    // After a ramp the value reached is handed over once as a plain set; the block after that
    // hands over nothing.
    process->Render(inputs, outputs, 64);
    EXPECT_EQ(1, process->GetLastSetCount());
    process->Render(inputs, outputs, 64);
    EXPECT_EQ(0, process->GetLastSetCount());
}

// Whichever parameters the host moves, each ramps from its last value by its
// own increment; the others hand over their values and hold still.
TEST_F(PluginTest, EachMovedParameterRampsAloneFromItsLastValue)
{
    std::vector<float> left(64, 0.1f), right(64, 0.1f), outLeft(64), outRight(64);
    float* inputs[] = {left.data(), right.data()};
    float* outputs[] = {outLeft.data(), outRight.data()};
    // The filter's own count leaves Bypass out, which is why the adapter of parameter p is p + 1
    // throughout this test.
    const int count = NewInstance()->GetCore().GetFilter()->GetParamInfos().GetCount();
    // The groups of parameters to move together: each one alone, then a pair, then all. With the
    // eight parameters beside Bypass the pair is {1, 6} and there are ten cases.
    std::vector<std::vector<int>> moves;
    for (int p = 0; p < count; ++p)
        moves.push_back({p});
    moves.push_back({1, count - 2});
    std::vector<int> all;
    for (int p = 0; p < count; ++p)
        all.push_back(p);
    moves.push_back(all);
    for (const std::vector<int>& moved : moves) {
        // A new instance for each case, so that no value or pending ramp carries over from the
        // case before.
        CRTASEffectProcess* process = NewInstance();
        // Uses up the full value set of the first block; without it the moved values would apply
        // at once and no ramp would be seen.
        process->Render(inputs, outputs, 64);
        std::vector<float> before, after;
        for (int p = 0; p < count; ++p) {
            before.push_back(process->GetInputAdapters().Adapter(p + 1).GetValue());
            after.push_back(before.back());
        }
        for (int p : moved) {
            const auto& info = process->GetCore().GetInputParamInfos().GetAt(p + 1);
            auto& adapter = process->GetInputAdapters().Adapter(p + 1);
            // Goes to the maximum, or to the minimum if the parameter already stands at the
            // maximum, so that the value really moves.
            adapter.SetValue(before[size_t(p)] != info.GetMax() ? info.GetMax() : info.GetMin());
            // The target is read back from the adapter instead of being taken as equal to the
            // value set.
            after[size_t(p)] = adapter.GetValue();
        }
        process->Render(inputs, outputs, 64);
        ASSERT_EQ(2, process->GetLastSetCount()) << "moved " << moved.size() << " from " << moved[0];
        for (int p = 0; p < count; ++p) {
            const bool moves = after[size_t(p)] != before[size_t(p)];
            // The difference is taken in float, divided in double and rounded to float once. The
            // comparison below is exact, so another order of these steps could fail in the last
            // bit.
            const float step = moves ? float(double(after[size_t(p)] - before[size_t(p)]) / 64.0) : 0.0f;
            EXPECT_EQ(before[size_t(p)], process->GetRamp().GetAt(0).GetAt(p)) << "parameter " << p;
            // Parameters that were not moved have an increment of exactly zero, though the ramp
            // carries their values too.
            EXPECT_EQ(step, process->GetRamp().GetAt(1).GetAt(p)) << "parameter " << p;
            EXPECT_EQ(after[size_t(p)], process->GetLastValue(p)) << "parameter " << p;
        }
    }
}

// A restored session plays at its own settings from the first frame, whatever
// the host's block size; later changes still ramp.
TEST_F(PluginTest, ValuesInPlaceBeforeTheFirstBlockApplyFromItsFirstFrame)
{
    const int channels = ZANDOR_EXPECTED_STEM + 1, frames = 4096;
    std::vector<std::vector<float>> in;
    for (int c = 0; c < channels; ++c)
        in.push_back(Signal(c, frames));
    // Renders the whole signal in blocks of n after moving a few controls away from their defaults.
    auto renderInBlocksOf = [&](int n) {
        CRTASEffectProcess* process = NewInstance(48000);
        // Controls 2 to 5 get one to four fifths of INT32_MAX. Dividing first keeps the product in
        // range: 429496729 * 4 = 1717986916 still fits an int32_t, while INT32_MAX * 4 would not.
        for (int32_t control = 2; control <= 5; ++control)
            group->SetControlValue(0, indices.back(), control, INT32_MAX / 5 * (control - 1));
        std::vector<std::vector<float>> out(
            static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(frames)));
        // The block size has to divide 4096, as 1, 64 and 4096 do; otherwise the last block would
        // run past the end of the buffers.
        for (int first = 0; first < frames; first += n) {
            std::vector<float*> inputs, outputs;
            for (int c = 0; c < channels; ++c) {
                inputs.push_back(in[size_t(c)].data() + first);
                outputs.push_back(out[size_t(c)].data() + first);
            }
            process->Render(inputs.data(), outputs.data(), n);
            if (first == 0) {
                EXPECT_EQ(1, process->GetLastSetCount()) << "block size " << n << ": no ramp from the defaults";
            }
        }
        return out;
    };
    // One single block is the reference. A ramp from the defaults would last 4096 frames here but
    // one frame at block size 1, so the outputs would drift apart.
    const std::vector<std::vector<float>> whole = renderInBlocksOf(frames);
    for (int n : {1, 64}) {
        const std::vector<std::vector<float>> blocks = renderInBlocksOf(n);
        for (int c = 0; c < channels; ++c) {
            for (int i = 0; i < frames; ++i) {
                // Different block sizes have to agree within 1e-5; the exact comparison is left to
                // RenderLikeTheFilter, where both sides use the same blocks.
                ASSERT_NEAR(whole[size_t(c)][size_t(i)], blocks[size_t(c)][size_t(i)], 1e-5f)
                    << "block size " << n << " channel " << c << " frame " << i;
            }
        }
    }
}

// Blocks with parameters moving rendered through a new instance and through
// the filter alone, fed the same value sequence, must be equal.
void RenderLikeTheFilter(CProcessGroup& group, int32_t index, CRTASEffectProcess* process, const char* name,
    bool inPlace, bool lastOutputMissing)
{
    const int channels = ZANDOR_EXPECTED_STEM + 1;
    std::unique_ptr<Morvik::Audio::DSP::IFilter> reference(CreatePluginFilter());
    // Has to be the rate at which the caller made its instance, or the two would not compute the
    // same samples.
    reference->Init(48000.0, nullptr, true);
    const int paramCount = reference->GetParamInfos().GetCount();
    // Room for the three forms of hand-over: one plain set, a ramp of two sets, and none at all.
    Morvik::Audio::DSP::CDynamicParamsVariations sets(1, paramCount), ramp(2, paramCount), none(0, paramCount);
    std::vector<float> last(static_cast<size_t>(paramCount));
    // Starts from the instance's present values, so the first block sees no change and no ramp.
    for (int i = 0; i < paramCount; ++i) {
        last[static_cast<size_t>(i)] = process->GetInputAdapters().GetAt(i + 1).GetValue();
        sets.GetSet(0).SetAt(i, last[static_cast<size_t>(i)]);
    }
    const int blocks = 40, n = 96;
    std::vector<std::vector<float>> in;
    for (int c = 0; c < channels; ++c)
        in.push_back(Signal(c, blocks * n));
    std::mt19937 random(3);
    // Starts as true so that the first block gets the plain set of values, as the instance gives
    // its own filter.
    bool rampSent = true;
    for (int b = 0; b < blocks; ++b) {
        // Blocks 2, 7, 12 and so on up to 37 move one of the controls 2 to 9. Bypass, control 1,
        // is left alone because the bare filter has no counterpart to it.
        if (b % 5 == 2) {
            const int control = 2 + int(random() % 8);
            // The generator yields 32 random bits, so as a signed number the host value may fall
            // anywhere in the range, negative ones included.
            group.SetControlValue(0, index, control, int32_t(random()));
        }
        const Morvik::Audio::DSP::IParamsVariations* variations = &none;
        bool changed = false;
        // Every parameter is first entered as holding still, with an increment of zero; one that
        // changed then has its start replaced by the last value and gets its increment.
        for (int i = 0; i < paramCount; ++i) {
            const float now = process->GetInputAdapters().GetAt(i + 1).GetValue();
            ramp.GetSet(0).SetAt(i, now);
            ramp.GetSet(1).SetAt(i, 0.0f);
            sets.GetSet(0).SetAt(i, now);
            if (now != last[static_cast<size_t>(i)]) {
                ramp.GetSet(0).SetAt(i, last[static_cast<size_t>(i)]);
                // The same order of float difference, double division and rounding that the ramp
                // tests expect of the instance; the samples are compared exactly.
                ramp.GetSet(1).SetAt(i, float(double(now - last[static_cast<size_t>(i)]) / n));
                last[static_cast<size_t>(i)] = now;
                changed = true;
            }
        }
        // Repeats the instance's sequence: a change in block 2 sends the ramp there, the plain set
        // in block 3 and nothing in block 4.
        if (changed) {
            variations = &ramp;
            rampSent = true;
        } else {
            variations = rampSent ? &sets : &none;
            rampSent = false;
        }
        std::vector<float*> inputs, outputs;
        std::vector<Morvik::Audio::DSP::CAudioStream> streamsIn(static_cast<size_t>(channels)),
            streamsOut(static_cast<size_t>(channels));
        std::vector<std::vector<float>> block(
            static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(n)));
        std::vector<std::vector<float>> referenceOut(
            static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(n)));
        for (int c = 0; c < channels; ++c) {
            // Each block works on a copy, because rendering in place overwrites its input.
            std::copy(in[static_cast<size_t>(c)].begin() + b * n, in[static_cast<size_t>(c)].begin() + (b + 1) * n,
                block[static_cast<size_t>(c)].begin());
            inputs.push_back(block[static_cast<size_t>(c)].data());
            streamsIn[static_cast<size_t>(c)].Set(block[static_cast<size_t>(c)].data(), n);
            streamsOut[static_cast<size_t>(c)].Set(referenceOut[static_cast<size_t>(c)].data(), n);
        }
        std::vector<std::vector<float>> pluginOut(
            static_cast<size_t>(channels), std::vector<float>(static_cast<size_t>(n)));
        for (int c = 0; c < channels; ++c)
            outputs.push_back(
                inPlace ? block[static_cast<size_t>(c)].data() : pluginOut[static_cast<size_t>(c)].data());
        // Stands for a host that gives no buffer for the last channel; the channels before it must
        // come out unchanged by that.
        if (lastOutputMissing)
            outputs.back() = nullptr;
        Morvik::Audio::DSP::CAudioStreams ins(channels, streamsIn.data(), false),
            outs(channels, streamsOut.data(), false);
        // The reference has to run first: in place, the instance writes its output over the very
        // samples the reference reads.
        reference->Process(ins, outs, n, variations);
        process->Render(inputs.data(), outputs.data(), n);
        // The channel without a buffer is left out. In the mono build that is the only one, so
        // this layout compares no samples there and shows just that the render gets through.
        for (int c = 0; c < channels - (lastOutputMissing ? 1 : 0); ++c)
            for (int i = 0; i < n; ++i)
                ASSERT_EQ(referenceOut[static_cast<size_t>(c)][static_cast<size_t>(i)],
                    outputs[static_cast<size_t>(c)][static_cast<size_t>(i)])
                    << name << ", block " << b << " channel " << c << " sample " << i;
    }
}

// The reference: the filter alone, fed the same value sequence; whether the
// host hands separate buffers, renders in place or leaves the last output out.
TEST_F(PluginTest, RendersWhatTheFilterComputes)
{
    struct SLayout
    {
        const char* name;
        bool inPlace;
        bool lastOutputMissing;
    };
    for (const SLayout& layout : {SLayout{"separate buffers", false, false}, SLayout{"in place", true, false},
             SLayout{"last output missing", false, true}}) {
        // The reference filter starts fresh for each layout, so the instance has to as well; its
        // delay line and moved controls would otherwise carry over.
        CRTASEffectProcess* process = NewInstance(48000);
        RenderLikeTheFilter(*group, indices.back(), process, layout.name, layout.inPlace, layout.lastOutputMissing);
    }
}

TEST_F(PluginTest, BypassCrossFadesToTheInput)
{
    CRTASEffectProcess* process = NewInstance();
    const int channels = ZANDOR_EXPECTED_STEM + 1;
    group->SetControlValue(0, indices.back(), 1, INT32_MAX);
    std::vector<std::vector<float>> in, out(static_cast<size_t>(channels), std::vector<float>(4410));
    std::vector<float*> inputs, outputs;
    for (int c = 0; c < channels; ++c) {
        in.push_back(Signal(c, 4410));
        inputs.push_back(in.back().data());
        outputs.push_back(out[static_cast<size_t>(c)].data());
    }
    // The fade happens in this first block of a tenth of a second. The second render overwrites
    // the output, so the comparison sees what comes after the fade, and it is exact.
    process->Render(inputs.data(), outputs.data(), 4410);
    process->Render(inputs.data(), outputs.data(), 4410);
    for (int c = 0; c < channels; ++c)
        EXPECT_EQ(in[static_cast<size_t>(c)], out[static_cast<size_t>(c)])
            << "after the fade the input passes unchanged";
}

// Feeds a constant signal, then silence, and expects sound in the silent part. A render that
// skipped its work on silent input would fail here.
TEST_F(PluginTest, SilentInputStillRingsOut)
{
    CRTASEffectProcess* process = NewInstance();
    const int channels = ZANDOR_EXPECTED_STEM + 1;
    std::vector<std::vector<float>> in(static_cast<size_t>(channels), std::vector<float>(4096, 0.5f)),
        out(static_cast<size_t>(channels), std::vector<float>(4096));
    std::vector<float*> inputs, outputs;
    for (int c = 0; c < channels; ++c) {
        inputs.push_back(in[static_cast<size_t>(c)].data());
        outputs.push_back(out[static_cast<size_t>(c)].data());
    }
    // Fills the delay line with 1024 frames of signal, which is what can still be heard once the
    // input is silent.
    process->Render(inputs.data(), outputs.data(), 1024);
    for (auto& channel : in)
        std::fill(channel.begin(), channel.end(), 0.0f);
    process->Render(inputs.data(), outputs.data(), 4096);
    float energy = 0;
    // Magnitudes are summed, since positive and negative samples could cancel out in a plain sum.
    for (float x : out[0])
        energy += std::fabs(x);
    EXPECT_GT(energy, 0.0f) << "the delay line's tail plays on";
    std::vector<float*> none(static_cast<size_t>(channels), nullptr);
    process->Render(none.data(), none.data(), 256); // no host buffers at all: nothing read or written
}

// Saves the state of one instance, loads it into a second and compares values, program name,
// bypass and finally the sound. CompareChunk is asked before and after the load, and again after a
// change, so both of its answers are seen.
TEST_F(PluginTest, StateChunkRoundTrip)
{
    CRTASEffectProcess* first = NewInstance();
    // Copied now, because the second NewInstance makes indices.back() mean the other instance.
    const int32_t a = indices.back();
    // A value at neither end nor middle of the range, so the saved text has to carry its
    // precision.
    group->SetControlValue(0, a, 3, 12345678);
    group->SetControlValue(0, a, 9, INT32_MAX);
    group->SetControlValue(0, a, 1, INT32_MAX);
    std::vector<unsigned char> state = GetChunk(a, CRTASEffectProcess::kStateChunkID);
    const SFicPlugInChunk* header = Header(state);
    const std::string text(reinterpret_cast<const char*>(state.data() + 56));
    // The size counts 56 header bytes, the text and its closing zero: a text of 1000 characters
    // reports 1057.
    EXPECT_EQ(int32_t(text.size()) + 57, header->fSize);
    EXPECT_EQ(0, state.back());
    EXPECT_NE(std::string::npos, text.find("<Preset"));
    EXPECT_EQ(0x7a6e6472u, header->fChunkID);
    uint8_t equal = 0;
    EXPECT_EQ(0, group->CompareChunk(0, a, Header(state), &equal));
    EXPECT_NE(0, equal);

    CRTASEffectProcess* second = NewInstance();
    const int32_t b = indices.back();
    // The second instance still has its defaults and must differ here, or the equality after the
    // load would prove nothing.
    EXPECT_EQ(0, group->CompareChunk(0, b, Header(state), &equal));
    EXPECT_EQ(0, equal);
    EXPECT_EQ(0, group->SetChunk(0, b, CRTASEffectProcess::kStateChunkID, Header(state)));
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(first->GetInputAdapters().GetAt(i).GetValue(), second->GetInputAdapters().GetAt(i).GetValue()) << i;
    EXPECT_STREQ(first->GetCore().GetProgramName(), second->GetCore().GetProgramName());
    EXPECT_TRUE(second->IsBypassed());
    EXPECT_EQ(0, group->CompareChunk(0, b, Header(state), &equal));
    EXPECT_NE(0, equal);

    // Identical output afterwards.
    const int channels = ZANDOR_EXPECTED_STEM + 1;
    // Bypass was saved as on. Left on, both instances would pass the input through and sound alike
    // whatever their parameters.
    group->SetControlValue(0, a, 1, INT32_MIN);
    group->SetControlValue(0, b, 1, INT32_MIN);
    std::vector<std::vector<float>> in, outA(static_cast<size_t>(channels), std::vector<float>(512)), outB = outA;
    std::vector<float*> inputs, pa, pb;
    for (int c = 0; c < channels; ++c) {
        in.push_back(Signal(c, 512));
        inputs.push_back(in.back().data());
        pa.push_back(outA[static_cast<size_t>(c)].data());
        pb.push_back(outB[static_cast<size_t>(c)].data());
    }
    // Each round overwrites the outputs, so the comparison below sees the fourth block, frames
    // 1536 to 2047.
    for (int k = 0; k < 4; ++k) {
        first->Render(inputs.data(), pa.data(), 512);
        second->Render(inputs.data(), pb.data(), 512);
    }
    EXPECT_EQ(outA, outB);

    group->SetControlValue(0, b, 4, 0);
    EXPECT_EQ(0, group->CompareChunk(0, b, Header(state), &equal));
    EXPECT_EQ(0, equal) << "a changed parameter";
    std::vector<unsigned char> unterminated = state;
    unterminated.back() = ' ';
    EXPECT_EQ(0, group->CompareChunk(0, a, Header(unterminated), &equal));
    EXPECT_EQ(0, equal);
}

TEST_F(PluginTest, LibraryChunks)
{
    CRTASEffectProcess* process = NewInstance();
    const int32_t index = indices.back();
    int32_t count = 0;
    group->GetNumChunks(0, index, &count);
    EXPECT_EQ(3, count);
    std::vector<unsigned char> controls = GetChunk(index, 0x656c636b);
    // 56 header bytes and four bytes of contents.
    ASSERT_EQ(60u, controls.size());
    EXPECT_EQ(60, Header(controls)->fSize);
    EXPECT_EQ(0, std::memcmp(controls.data() + 56, "\1\1\1\1", 4));
    std::vector<unsigned char> midi = GetChunk(index, 0x6d696469);
    EXPECT_TRUE(process->IsMIDIConnected()) << "the stand-in host offers MIDI";
    EXPECT_TRUE(process->HasMIDIInput());
    // The header is followed by 24 bytes of contents here.
    EXPECT_EQ(80, Header(midi)->fSize) << "the instance number";
    unsigned char name[256] = {};
    group->GetChunkName(0, index, CRTASEffectProcess::kStateChunkID, name);
    EXPECT_EQ("Zandor Plugin State", std::string(reinterpret_cast<char*>(name + 1), name[0]));
}

TEST_F(PluginTest, NeverWritesBeyondTheReportedSize)
{
    CRTASEffectProcess* process = NewInstance();
    const int32_t index = indices.back();
    int32_t size = 0;
    ASSERT_EQ(0, group->GetChunkSize(0, index, CRTASEffectProcess::kStateChunkID, &size));
    // The state grows between the size request and the get.
    process->GetCore().SetProgramName("A much longer program name than the one measured for the size");
    // 64 bytes more than reported, all set to 0xee, so a write past the end changes the fill
    // instead of damaging other memory.
    std::vector<unsigned char> chunk(static_cast<size_t>(size) + 64, 0xee);
    ASSERT_EQ(0, group->GetChunk(0, index, CRTASEffectProcess::kStateChunkID, Header(chunk)));
    EXPECT_EQ(size, Header(chunk)->fSize) << "the text measured for the size is written";
    EXPECT_EQ(0xee, chunk[static_cast<size_t>(size)]);
    // A get without a size request writes only what fits the last reported size.
    std::vector<unsigned char> again(static_cast<size_t>(size) + 64, 0xee);
    ASSERT_EQ(0, group->GetChunk(0, index, CRTASEffectProcess::kStateChunkID, Header(again)));
    // This time the header comes alone, so the first content byte, at 56, still has its fill.
    EXPECT_EQ(56, Header(again)->fSize);
    EXPECT_EQ(0xee, again[56]);
}

TEST_F(PluginTest, MalformedChunksAreRefusedOrIgnored)
{
    CRTASEffectProcess* process = NewInstance();
    const int32_t index = indices.back();
    std::vector<unsigned char> good = GetChunk(index, CRTASEffectProcess::kStateChunkID);
    const float before = process->GetInputAdapters().GetAt(2).GetValue();
    std::vector<unsigned char> foreign = good;
    // Flipping the lowest bit gives an identifier that surely differs from the build's own. A
    // foreign identifier is answered with an error, whereas the damaged texts further down return
    // 0.
    Header(foreign)->fProductID ^= 1;
    EXPECT_EQ(-7157, group->SetChunk(0, index, CRTASEffectProcess::kStateChunkID, Header(foreign)));
    foreign = good;
    Header(foreign)->fManufacturerID ^= 1;
    EXPECT_EQ(-7157, group->SetChunk(0, index, CRTASEffectProcess::kStateChunkID, Header(foreign)));
    // A fixed seed, so a round that fails can be repeated.
    std::mt19937 random(11);
    for (int round = 0; round < 200; ++round) {
        std::vector<unsigned char> bad = good;
        // Keeps the header and loses at least the last byte: for a chunk of 1057 bytes the new
        // length lies between 56 and 1056.
        const size_t keep = 56 + random() % (bad.size() - 56);
        bad.resize(keep);
        for (size_t i = 56; i < bad.size(); ++i)
            if (random() % 8 == 0)
                bad[i] = static_cast<unsigned char>(random());
        // The size has to follow the cut, or the reader would be told to go past the end of the
        // vector.
        Header(bad)->fSize = int32_t(bad.size());
        EXPECT_EQ(0, group->SetChunk(0, index, CRTASEffectProcess::kStateChunkID, Header(bad)));
    }
    std::vector<unsigned char> empty = good;
    // A chunk of 56 bytes is a header without any text: loading it succeeds, and comparing it
    // answers unequal.
    Header(empty)->fSize = 56;
    EXPECT_EQ(0, group->SetChunk(0, index, CRTASEffectProcess::kStateChunkID, Header(empty)));
    uint8_t equal = 1;
    EXPECT_EQ(0, group->CompareChunk(0, index, Header(empty), &equal));
    EXPECT_EQ(0, equal);
    const float after = process->GetInputAdapters().GetAt(2).GetValue();
    // Dry has to remain a finite number; it is not required to keep the value it had before the
    // damaged states.
    EXPECT_TRUE(std::isfinite(after));
    (void)before;
}

} // namespace

namespace {

// Counts the notifications of an event it listens to.
struct CCountingCommand : Morvik::Core::ICommand
{
    void Execute() override { ++count; }
    int count = 0;
};

// Follows a control change along the host's route: queued in the MIDI framework, fetched by the
// render callback, applied to the adapters, and passed on to the host and the listeners at idle.
TEST_F(PluginTest, MIDIControlChangesSetParameters)
{
    SMIDIHost host;
    ASSERT_NE(nullptr, host.handle);
    CRTASEffectProcess* process = NewInstance();
    auto& settings = process->GetCore().GetMIDIController().GetMIDIInputSettings();
    // Gain and Dry both listen to controller 7. Channel 0 means any channel, so Gain follows every
    // message and Dry those on channel 4; their ranges are -10 to 10 and 10 to 90.
    for (int p : {1, 2}) {
        settings.GetAt(p).Enable(true);
        settings.GetAt(p).SetChannel(p == 1 ? 0 : 4);
        settings.GetAt(p).SetNumber(7);
        settings.GetAt(p).SetMin(p == 1 ? -10.0f : 10.0f);
        settings.GetAt(p).SetMax(p == 1 ? 10.0f : 90.0f);
    }
    int16_t channels = 0;
    process->GetInputPortCount(&channels);
    // One allocation for both directions: the first half of the buffers is input, the second half
    // output.
    std::vector<std::vector<float>> buffers(static_cast<size_t>(2 * channels), std::vector<float>(32, 0.1f));
    std::vector<float*> locations;
    for (auto& buffer : buffers)
        locations.push_back(buffer.data());
    // The process is cast to CProcess before it becomes a number, because a pointer to a base
    // class may differ from one to the derived class and the number no longer tells which it was.
    std::vector<uintptr_t> data = {reinterpret_cast<uintptr_t>(static_cast<CProcess*>(process)),
        reinterpret_cast<uintptr_t>(process->GetInputPortTable()),
        reinterpret_cast<uintptr_t>(process->GetOutputPortTable()), uintptr_t(channels), uintptr_t(channels), 0, 0};
    std::vector<uintptr_t> record = {0, 0, reinterpret_cast<uintptr_t>(data.data())};
    // The record holds the addresses of the pointers in locations, not of the samples. The loop
    // variable therefore has to be a reference, and locations must not grow from here on.
    for (float*& location : locations)
        record.push_back(reinterpret_cast<uintptr_t>(&location));
    std::vector<float> fallback(32);
    SPlugInProcessContext context{};
    context.fallbackBuffer = fallback.data();

    auto nodes = reinterpret_cast<StandInMIDIInputNodesProc>(dlsym(host.handle, "StandInMIDIInputNodes"));
    char name[64] = {};
    ASSERT_EQ(1, nodes(name, sizeof name)) << "the instance's input node";
    EXPECT_EQ(std::string(ZANDOR_PRODUCT_NAME) + " 1", name);
    // With a linear curve the ends are easy to tell: 127 gives the set maximum and 0 the set
    // minimum.
    for (int p : {1, 2})
        settings.GetAt(p).SetCurve(Morvik::DataModel::Objects::eCurveLinear);
    CCountingCommand heard;
    process->GetInputAdapters().GetAt(1).GetValueChangedEvents().AddListener(&heard);
    // The low four bits count channels from 0, so 0xB2 is channel 3, which Dry ignores, and 0xB3
    // is channel 4.
    host.Queue(0xB2, 7, 127); // channel 3, controller 7, value 127
    host.Queue(0x90, 60, 100); // a note: ignored
    CEffectProcessRTAS::RTASRenderCallback(record.data(), &context);
    EXPECT_EQ(10.0f, process->GetInputAdapters().GetAt(1).GetValue()) << "any channel";
    EXPECT_EQ(0.0f,
        process->GetInputAdapters().GetAt(2).GetValue() - process->GetCore().GetInputParamInfos().GetAt(2).GetDefault())
        << "another channel";
    host.Queue(0xB3, 7, 0); // channel 4, value 0
    CEffectProcessRTAS::RTASRenderCallback(record.data(), &context);
    EXPECT_EQ(-10.0f, process->GetInputAdapters().GetAt(1).GetValue());
    EXPECT_EQ(10.0f, process->GetInputAdapters().GetAt(2).GetValue()) << "its channel";
    // The render only marked the values: the host and the listeners hear of them at the host's next idle.
    int32_t hostValue = 0;
    group->GetControlValue(0, indices.back(), 2, &hostValue);
    // The host still reads Gain's default of 0, though the adapter already stands at -10.
    EXPECT_EQ(HostValueFromDouble(0.0, -20.0, 20.0), hostValue) << "not yet";
    EXPECT_EQ(0, heard.count);
    EventRecord event{};
    group->DoIdleEvent(0, indices.back(), &event);
    group->GetControlValue(0, indices.back(), 2, &hostValue);
    EXPECT_EQ(HostValueFromDouble(-10.0, -20.0, 20.0), hostValue) << "the host records the change";
    // Gain changed twice, to 10 and then to -10, yet the listener hears of it once.
    EXPECT_EQ(1, heard.count) << "one notification for the values marked since the last idle";
    // The instance lives until TearDown, longer than this local listener, so the listener has to
    // be taken off before it goes out of scope.
    process->GetInputAdapters().GetAt(1).GetValueChangedEvents().RemoveListener(&heard);
}

} // namespace
