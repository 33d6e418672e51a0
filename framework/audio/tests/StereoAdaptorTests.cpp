/*
 * Exercises the adaptor that runs a left and a right copy of a mono filter as one stereo filter,
 * mostly with fakes whose calls, offsets and sample counts can be read back. Parameters go to both
 * copies, while outputs and curves are listed per channel, left block first. Processing first
 * offers the pair to a mono filter that can render both channels together and falls back to one
 * channel at a time. The last two tests cover collection helpers on their own: one that repeats a
 * range of infos per channel and one that joins two collections.
 */
#include "FakeFilter.h"

#include "framework/audio/CAudioStreams.h"
#include "framework/audio/TStereoFromMonoFilter.h"
#include "framework/foundation/containers/TCollection.h"
#include "framework/foundation/containers/TConstVectorMux.h"
#include "framework/foundation/core/CDirty.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace Morvik::Audio::DSP;
using AudioTestSupport::CFakeFilter;
using AudioTestSupport::CFakeMeterFilter;

// Parameters and settings stay single because both channels share them, while the two outputs
// become four and the one curve becomes two. The suffixes (L) and (R) keep the doubled names
// apart.
TEST(StereoAdaptor, DoublesOutputsAndChannels)
{
    TStereoFromMonoFilter<CFakeMeterFilter> stereo;
    stereo.GetRight().id = 1;
    EXPECT_EQ(2, stereo.GetProcessInfo().GetInputInfos().GetCount());
    EXPECT_EQ(2, stereo.GetProcessInfo().GetOutputInfos().GetCount());
    EXPECT_STREQ("In", stereo.GetProcessInfo().GetInputInfos().GetAt(1).GetName());
    EXPECT_STREQ("Out", stereo.GetProcessInfo().GetOutputInfos().GetAt(1).GetName());
    EXPECT_EQ(1, stereo.GetParamInfos().GetCount());
    EXPECT_EQ(1, stereo.GetSettingInfos().GetCount());

    const IFilter::ParamInfos& outputs = stereo.GetOutputParamInfos();
    ASSERT_EQ(4, outputs.GetCount());
    EXPECT_STREQ("A (L)", outputs.GetAt(0).GetName());
    EXPECT_STREQ("B (L)", outputs.GetAt(1).GetName());
    EXPECT_STREQ("A (R)", outputs.GetAt(2).GetName());
    EXPECT_STREQ("B (R)", outputs.GetAt(3).GetName());
    ASSERT_EQ(2, stereo.GetCurveInfos().GetCount());
    EXPECT_STREQ("C (R)", stereo.GetCurveInfos().GetAt(1).GetName());

    // Index 2 is the right filter's A and index 1 the left filter's B, so these two values pin the
    // order of the left block before the right one.
    stereo.UpdateOutputs();
    ASSERT_EQ(4, stereo.GetOutputParamsValues().GetCount());
    EXPECT_EQ(10.0f, stereo.GetOutputParamsValues().GetAt(2));
    EXPECT_EQ(1.0f, stereo.GetOutputParamsValues().GetAt(1));
    EXPECT_EQ(nullptr, stereo.GetOutputDataSync());
    stereo.GetLeft().hasSync = true;
    EXPECT_NE(nullptr, stereo.GetOutputDataSync());
    stereo.GetLeft().hasSync = false;
    stereo.GetRight().hasSync = true;
    EXPECT_NE(nullptr, stereo.GetOutputDataSync()) << "a sync of the right filter alone counts too";
}

namespace {

// Two channels of four samples, left input 1 and right input 2, as stream sets.
struct SFourFrames
{
    // The outputs start at zero, so a channel that nobody wrote still reads 0 in the checks. The
    // streams point into these arrays, so the object must stay in place while they are in use.
    float inL[4] = {1, 1, 1, 1}, inR[4] = {2, 2, 2, 2}, outL[4] = {}, outR[4] = {};
    CAudioStream ins[2], outs[2];
    CAudioStreams inputs{2, ins, false}, outputs{2, outs, false};
    SFourFrames()
    {
        ins[0].Set(inL, 4);
        ins[1].Set(inR, 4);
        outs[0].Set(outL, 4);
        outs[1].Set(outR, 4);
    }
};

} // namespace

// Inputs of 1 and 2 give 5 and 7, so each channel is computed from its own input although both
// filters hold the same parameter values.
TEST(StereoAdaptor, ProcessesEachChannelWithTheSameValues)
{
    TStereoFromMonoFilter<CFakeFilter> stereo;
    stereo.Init(44100.0, nullptr, true);
    SFourFrames frames;
    stereo.Process(frames.inputs, frames.outputs, 4, nullptr);
    EXPECT_EQ(5.0f, frames.outL[3]);
    EXPECT_EQ(7.0f, frames.outR[3]);

    // A set with one stream only feeds the left filter; nothing is read past it.
    CAudioStreams oneIn(1, frames.ins, false), oneOut(1, frames.outs, false);
    stereo.Process(oneIn, oneOut, 4, nullptr);

    const float value = 4.0f;
    CParamsValues values(1, &value);
    // One set of values is passed once and must arrive in both filters, otherwise the channels
    // would drift apart.
    stereo.SetParams(values);
    EXPECT_EQ(4.0f, stereo.GetLeft().offset);
    EXPECT_EQ(4.0f, stereo.GetRight().offset);
}

namespace {

// A mono filter that offers to render both channels of a pair at once and
// takes them or declines as told, noting the streams it was handed.
class CFakePairFilter : public CFakeFilter
{
public:
    // Stands in for a joint rendering of both channels. It writes no output even when it accepts,
    // so a test can tell from silent buffers that the adaptor did not process the channels again.
    // The processed count grows only on acceptance.
    bool ProcessDualMono(CFakePairFilter& right, const IAudioStream* const (&inputs)[2],
        IAudioStream* const (&outputs)[2], int n, const IParamsVariations*)
    {
        calls.push_back("ProcessDualMono");
        partner = &right;
        for (int c = 0; c < 2; ++c) {
            seenInputs[c] = inputs[c];
            seenOutputs[c] = outputs[c];
        }
        processed += accept ? n : 0;
        return accept;
    }

    // The overload for raw buffers keeps the pointers it was handed, not what they point to. That
    // lets a test check that the adaptor passes the caller's own arrays on without copying them.
    bool ProcessDualMono(CFakePairFilter& right, const float* const (&inputs)[2], float* const (&outputs)[2], int n,
        const float* const* sets, int setCount, int count)
    {
        calls.push_back("ProcessDualMono buffers");
        partner = &right;
        for (int c = 0; c < 2; ++c) {
            seenBufferInputs[c] = inputs[c];
            seenBufferOutputs[c] = outputs[c];
        }
        seenSets = sets;
        seenSetCount = setCount;
        seenCount = count;
        processed += accept ? n : 0;
        return accept;
    }

    // The answer both overloads return; a test sets it before processing.
    bool accept = true;
    const CFakePairFilter* partner = nullptr;
    const IAudioStream* seenInputs[2] = {};
    const IAudioStream* seenOutputs[2] = {};
    const float* seenBufferInputs[2] = {};
    const float* seenBufferOutputs[2] = {};
    const float* const* seenSets = nullptr;
    // Both counts start at -1, a value no test passes, so a count that was never set cannot be
    // mistaken for a real one.
    int seenSetCount = -1;
    int seenCount = -1;
};

// A stereo pair of those, initialised, taking both channels or declining as
// told, with no calls noted yet.
std::unique_ptr<TStereoFromMonoFilter<CFakePairFilter>> PairFilter(bool accept)
{
    auto stereo = std::make_unique<TStereoFromMonoFilter<CFakePairFilter>>();
    stereo->Init(44100.0, nullptr, true);
    // Only the left filter needs the answer, because the adaptor asks the left one and hands it
    // the right one as partner.
    stereo->GetLeft().accept = accept;
    // Clearing after Init leaves only the calls made by the test itself in the lists.
    stereo->GetLeft().calls.clear();
    stereo->GetRight().calls.clear();
    return stereo;
}

} // namespace

// Runs once with the offer taken and once with it declined. The left filter must see the right one
// as partner and the caller's own stream objects in either case.
TEST(StereoAdaptor, AMonoFilterThatRendersBothChannelsAtOnceIsAskedFirst)
{
    for (bool accept : {true, false}) {
        const auto pair = PairFilter(accept);
        TStereoFromMonoFilter<CFakePairFilter>& stereo = *pair;
        SFourFrames frames;
        stereo.Process(frames.inputs, frames.outputs, 4, nullptr);
        const CFakePairFilter& left = stereo.GetLeft();
        EXPECT_EQ(&stereo.GetRight(), left.partner);
        EXPECT_EQ(&frames.ins[0], left.seenInputs[0]);
        EXPECT_EQ(&frames.ins[1], left.seenInputs[1]);
        EXPECT_EQ(&frames.outs[0], left.seenOutputs[0]);
        EXPECT_EQ(&frames.outs[1], left.seenOutputs[1]);
        // Taken: no channel is processed again; declined: each is, as without the offer.
        const std::vector<std::string> leftCalls = accept ? std::vector<std::string>{"ProcessDualMono"}
                                                          : std::vector<std::string>{"ProcessDualMono", "Process"};
        const std::vector<std::string> rightCalls
            = accept ? std::vector<std::string>{} : std::vector<std::string>{"Process"};
        // The calls are noted as C strings, and comparing those would compare addresses; as
        // std::string they are compared by their text.
        const auto names = [](const std::vector<const char*>& calls) {
            return std::vector<std::string>(calls.begin(), calls.end());
        };
        EXPECT_EQ(leftCalls, names(left.calls)) << accept;
        EXPECT_EQ(rightCalls, names(stereo.GetRight().calls)) << accept;
        // Taken, the fake wrote nothing and the buffer keeps its 0; declined, the ordinary path
        // turns the right input of 2 into 7.
        EXPECT_EQ(accept ? 0.0f : 7.0f, frames.outR[3]) << accept;
    }
}

// Plain buffers go to the mono filter's pair road as they came, its answer
// the adaptor's; a mono filter without one declines them untouched.
TEST(StereoAdaptor, PlainBuffersGoToTheMonoFiltersPairRoadOrAreDeclined)
{
    const float start[2] = {1, 2}, step[2] = {0, 0.5f};
    // The fake never reads these numbers; the test compares only the address of the array and the
    // two counts.
    const float* const sets[2] = {start, step};
    for (bool accept : {true, false}) {
        const auto pair = PairFilter(accept);
        TStereoFromMonoFilter<CFakePairFilter>& stereo = *pair;
        SFourFrames frames;
        const float* const ins[2] = {frames.inL, frames.inR};
        float* const outs[2] = {frames.outL, frames.outR};
        EXPECT_EQ(accept, stereo.ProcessBuffers(ins, outs, 4, sets, 2, 2));
        const CFakePairFilter& left = stereo.GetLeft();
        // There is one call in both runs. Unlike Process, a declined ProcessBuffers does not fall
        // back to single channels but returns false and leaves the next step to the caller.
        ASSERT_EQ(1u, left.calls.size()) << accept;
        EXPECT_STREQ("ProcessDualMono buffers", left.calls[0]);
        EXPECT_TRUE(stereo.GetRight().calls.empty()) << accept;
        EXPECT_EQ(&stereo.GetRight(), left.partner);
        EXPECT_EQ(frames.inL, left.seenBufferInputs[0]);
        EXPECT_EQ(frames.inR, left.seenBufferInputs[1]);
        EXPECT_EQ(frames.outL, left.seenBufferOutputs[0]);
        EXPECT_EQ(frames.outR, left.seenBufferOutputs[1]);
        EXPECT_EQ(sets, left.seenSets);
        EXPECT_EQ(2, left.seenSetCount);
        EXPECT_EQ(2, left.seenCount);
    }

    // This mono filter has no joint road, so the adaptor must answer false by itself, without
    // calling either filter or touching the output.
    TStereoFromMonoFilter<CFakeFilter> plain;
    plain.Init(44100.0, nullptr, true);
    plain.GetLeft().calls.clear();
    plain.GetRight().calls.clear();
    SFourFrames frames;
    const float* const ins[2] = {frames.inL, frames.inR};
    float* const outs[2] = {frames.outL, frames.outR};
    EXPECT_FALSE(plain.ProcessBuffers(ins, outs, 4, sets, 2, 2));
    EXPECT_TRUE(plain.GetLeft().calls.empty());
    EXPECT_TRUE(plain.GetRight().calls.empty());
    EXPECT_EQ(0.0f, frames.outL[0]);
}

// The tail is the longer of the two, here 2048 out of 1024 and 2048. Without input, each channel
// is then handled according to its own tail.
TEST(StereoAdaptor, TailsAndNoInput)
{
    TStereoFromMonoFilter<CFakeFilter> stereo;
    stereo.GetLeft().tailOverride = 1024;
    stereo.GetRight().tailOverride = 2048;
    EXPECT_EQ(2048, stereo.GetTailLength());

    stereo.GetLeft().tailOverride = 0;
    stereo.GetRight().tailOverride = 512;
    float outL[256], outR[256];
    CAudioStream outs[2];
    outs[0].Set(outL, 256);
    outs[1].Set(outR, 256);
    CAudioStreams outputs(2, outs, false);
    // The left filter has no tail, so its 256 samples are merely skipped, while the right one
    // still has 512 to ring out and is really processed. One sounding channel is enough for a true
    // result.
    EXPECT_TRUE(stereo.ProcessNoInput(outputs, 256, nullptr));
    EXPECT_EQ(256, stereo.GetLeft().skipped);
    EXPECT_EQ(256, stereo.GetRight().processed);
    // Skipping reaches both filters: the left count goes from 256 to 266, and the right one from 0
    // to 10, as it had skipped nothing before.
    stereo.SkipSamples(10);
    EXPECT_EQ(266, stereo.GetLeft().skipped);
    EXPECT_EQ(10, stereo.GetRight().skipped);
}

TEST(StereoAdaptor, CloneIsIndependent)
{
    TStereoFromMonoFilter<CFakeMeterFilter> stereo;
    stereo.GetLeft().offset = 1.5f;
    // Clone returns a raw pointer that the caller must delete, hence the unique_ptr.
    std::unique_ptr<IFilter> clone(stereo.Clone());
    auto* copy = dynamic_cast<TStereoFromMonoFilter<CFakeMeterFilter>*>(clone.get());
    ASSERT_NE(nullptr, copy);
    EXPECT_EQ(1.5f, copy->GetLeft().offset);
    EXPECT_EQ(4, copy->GetOutputParamInfos().GetCount());
    // Changing the original after cloning shows that the copy has filters of its own; 1.5 must
    // survive there.
    stereo.GetLeft().offset = 9.0f;
    EXPECT_EQ(1.5f, copy->GetLeft().offset);
}

// The two numbers are the first and last index of the doubled range, both included. With 1 and 2,
// B and C appear first for the left and then for the right, between the single A and D, which
// makes 4 + 2 = 6 entries. A last index below the first doubles nothing.
TEST(MonoToStereoInfo, Ranges)
{
    Morvik::CoreUtilities::TDynamicCollection<Morvik::DataModel::Objects::CParamInfo,
        Morvik::DataModel::Objects::IConstParamInfo>
        mono;
    mono.GetElements().Resize(4, true);
    const char* names[] = {"A", "B", "C", "D"};
    for (int i = 0; i < 4; ++i)
        mono.GetElements()[i].SetName(names[i]);
    TMonoToStereoInfo<Morvik::DataModel::Objects::CParamInfo, Morvik::DataModel::Objects::IConstParamInfo> middle(
        mono, 1, 2);
    const char* expected[] = {"A", "B (L)", "C (L)", "B (R)", "C (R)", "D"};
    ASSERT_EQ(6, middle.GetCount());
    for (int i = 0; i < 6; ++i)
        EXPECT_STREQ(expected[i], middle.GetAt(i).GetName());
    TMonoToStereoInfo<Morvik::DataModel::Objects::CParamInfo, Morvik::DataModel::Objects::IConstParamInfo> none(
        mono, 2, 1);
    ASSERT_EQ(4, none.GetCount());
    EXPECT_STREQ("C", none.GetAt(2).GetName());
}

// Index 3 is the first one past the three elements of the first collection, so it maps to element
// 0 of the second. Swap puts the second collection in front. Addresses are compared to show that
// the elements themselves come back, not copies.
TEST(VectorMux, JoinsAndSwaps)
{
    Morvik::Core::CDirty a[3], b[2];
    Morvik::CoreUtilities::TCollection<Morvik::Core::CDirty, Morvik::Core::IDirty> first(3, a), second(2, b);
    Morvik::Containers::TVectorMux<Morvik::Core::IDirty> mux(&first, &second);
    EXPECT_EQ(5, mux.GetCount());
    EXPECT_EQ(&second.GetAt(0), &mux.GetAt(3));
    mux.Swap();
    EXPECT_EQ(&second.GetAt(0), &mux.GetAt(0));
}
