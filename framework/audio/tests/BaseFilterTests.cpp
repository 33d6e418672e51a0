/*
 * Checks the filter base class through a fake filter that records the names of the calls it gets,
 * then the stream layout descriptions. The filter tests compare the recorded list as a whole, so a
 * hook that is added, dropped or moved fails them. The fake's public fields show what reached it:
 * the applied setting, the offset parameter, and the samples processed or skipped. Tests that
 * reuse a filter clear the list between steps.
 */
#include "FakeFilter.h"

#include "framework/audio/CAudioStreams.h"
#include "framework/audio/CEmptyStreams.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace Morvik::Audio::DSP;
using AudioTestSupport::CFakeFilter;

namespace {

// Copying the entries into strings lets the tests compare them with a literal list by text.
std::vector<std::string> Calls(const CFakeFilter& filter)
{
    return std::vector<std::string>(filter.calls.begin(), filter.calls.end());
}

} // namespace

TEST(BaseFilter, InitSequence)
{
    CFakeFilter filter;
    // With null settings the fake ends up with 7, and the true flag adds the SetParams step that
    // sets the offset to 3.
    filter.Init(44100.0, nullptr, true);
    EXPECT_EQ(44100.0, filter.GetSampleRate());
    EXPECT_EQ(7.0f, filter.appliedSetting);
    EXPECT_EQ(3.0f, filter.offset);
    EXPECT_EQ(
        (std::vector<std::string>{"ApplySettings", "SetParams", "ResetState", "UpdateOutputParams", "UpdateCurves"}),
        Calls(filter));

    filter.calls.clear();
    // An offset of 9 differs from the 3 set above, so it shows whether the second Init touches the
    // parameters. With the flag false, SetParams is left out and 9 survives, while the passed
    // setting 2 is applied.
    filter.offset = 9.0f;
    const float setting = 2.0f;
    CParamsValues settings(1, &setting);
    filter.Init(48000.0, &settings, false);
    EXPECT_EQ(2.0f, filter.appliedSetting);
    EXPECT_EQ(9.0f, filter.offset);
    EXPECT_EQ(
        (std::vector<std::string>{"ApplySettings", "ResetState", "UpdateOutputParams", "UpdateCurves"}), Calls(filter));
}

TEST(BaseFilter, ProcessNoInputRunsTheTailThenSkips)
{
    CFakeFilter filter;
    // A tail of 4096 samples lasts exactly eight blocks of 512.
    filter.tail = 4096;
    filter.Init(44100.0, nullptr, true);
    float buffer[512];
    CAudioStream stream(buffer, 512);
    CAudioStreams outputs(1, &stream, false);
    for (int call = 1; call <= 8; ++call)
        EXPECT_TRUE(filter.ProcessNoInput(outputs, 512, nullptr)) << call;
    EXPECT_EQ(8 * 512, filter.processed);
    EXPECT_EQ(3.0f, buffer[0]);
    filter.calls.clear();
    // The ninth block finds the tail used up: the filter is told to skip 512 samples, the output
    // is zeroed and the result is false.
    EXPECT_FALSE(filter.ProcessNoInput(outputs, 512, nullptr));
    EXPECT_EQ(512, filter.skipped);
    EXPECT_EQ(0.0f, buffer[511]);
    EXPECT_EQ((std::vector<std::string>{"SkipSamples"}), Calls(filter));

    // Resetting the counter makes the tail available again, so the next silent block is processed.
    filter.ResetTailCounter();
    EXPECT_TRUE(filter.ProcessNoInput(outputs, 512, nullptr));

    // Without a tail even the first silent block is not processed, and counts of 0 or less also
    // return false.
    CFakeFilter noTail;
    noTail.Init(44100.0, nullptr, true);
    EXPECT_FALSE(noTail.ProcessNoInput(outputs, 512, nullptr));
    EXPECT_FALSE(noTail.ProcessNoInput(outputs, 0, nullptr));
    EXPECT_FALSE(noTail.ProcessNoInput(outputs, -5, nullptr));
    EXPECT_EQ(0, noTail.processed);
}

TEST(BaseFilter, SkippingTakesTheNewestValues)
{
    CFakeFilter filter;
    filter.Init(44100.0, nullptr, true);
    float buffer[4];
    CAudioStream stream(buffer, 4);
    CAudioStreams outputs(1, &stream, false);
    const float value = 5.0f;
    // A minimal parameter source with one set: GetAt ignores its index, and GetValues reports one
    // value.
    struct SVariations : IParamsVariations
    {
        CParamsValues set;
        const float* values;
        explicit SVariations(const float* v) : set(1, v), values(v) { }
        int GetCount() const override { return 1; }
        const Morvik::Containers::TIConstValueVector<float>& GetAt(int) const override { return set; }
        const float* GetValues(int, int& count) const override
        {
            count = 1;
            return values;
        }
    } variations(&value);
    // This filter has no tail, so the block is skipped, yet the offset must still move from 3 to
    // 5. Otherwise the filter would resume later with old parameters.
    filter.ProcessNoInput(outputs, 4, &variations);
    EXPECT_EQ(5.0f, filter.offset);
}

TEST(BaseFilter, EmptyOutputsAndPresets)
{
    // Init is not called here, so these empty results must hold for a filter that has just been
    // constructed.
    CFakeFilter filter;
    EXPECT_EQ(0, filter.GetOutputParamInfos().GetCount());
    EXPECT_EQ(0, filter.GetCurveInfos().GetCount());
    EXPECT_EQ(0, filter.GetOutputParamsValues().GetCount());
    EXPECT_EQ(0, filter.GetCurvesValues().GetCount());
    EXPECT_EQ(0, filter.GetDirtyFlags().GetCount());
    EXPECT_EQ(0, filter.GetLegacyPresets().GetCount());
    EXPECT_EQ(0, filter.GetLegacyPresets().GetPlainCount());
    EXPECT_EQ(nullptr, static_cast<IFilter&>(filter).GetOutputDataSync());
    EXPECT_EQ(0, filter.GetLatency());
    filter.calls.clear();
    // Refreshing the outputs runs the same two steps, in the same order, that end Init.
    filter.UpdateOutputs();
    EXPECT_EQ((std::vector<std::string>{"UpdateOutputParams", "UpdateCurves"}), Calls(filter));
}

TEST(ProcessInfo, LayoutsAndCopies)
{
    // Without names given, an input is called "In" and an output "Out", with an empty comment
    // rather than null.
    CProcessInfo mono(1, 1);
    ASSERT_EQ(1, mono.GetInputInfos().GetCount());
    EXPECT_STREQ("In", mono.GetInputInfos().GetAt(0).GetName());
    EXPECT_STREQ("", mono.GetInputInfos().GetAt(0).GetComment());
    EXPECT_STREQ("Out", mono.GetOutputInfos().GetAt(0).GetName());

    CProcessInfo inputsOnly(2, 0);
    EXPECT_EQ(2, inputsOnly.GetInputInfos().GetCount());
    EXPECT_EQ(0, inputsOnly.GetOutputInfos().GetCount());

    CInputInfo named[2];
    // The name is given to the second input, so reading it back at index 1 shows that the array's
    // order is kept.
    named[1].SetName("Side");
    CProcessInfo withNames(2, 1, named);
    EXPECT_STREQ("Side", withNames.GetInputInfos().GetAt(1).GetName());
    // Copying through the interface must carry over the counts and names of both directions.
    CProcessInfo copy(static_cast<const IProcessInfo&>(withNames));
    EXPECT_EQ(2, copy.GetInputInfos().GetCount());
    EXPECT_STREQ("Side", copy.GetInputInfos().GetAt(1).GetName());
    EXPECT_STREQ("Out", copy.GetOutputInfos().GetAt(0).GetName());
}
