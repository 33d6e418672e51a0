#include "host/adapter/CRTASParamsAdapter.h"
#include "framework/audio/CMIDIController.h"
#include "framework/audio/IAutomationSetting.h"
#include "host/adapter/CMarkedInputParams.h"
#include "host/adapter/CMarkedOutputParams.h"
#include "host/library/CCustomView.h"
#include "host/adapter/CRTASPluginControl.h"

#include "framework/datamodel/CEnumToText.h"
#include "framework/datamodel/CParamDataToText.h"
#include "framework/datamodel/CParamInfo.h"
#include "framework/foundation/core/TCommand.h"
#include "host/library/CProcess.h"
#include "host/library/HostValueConversions.h"

#include <gtest/gtest.h>

#include <atomic>
#include <cmath>
#include <cstring>
#include <string>
#include <vector>

using Morvik::DataModel::Objects::CParamInfo;
using Morvik::DataModel::Objects::IConstParamInfo;
using MorvikExt::RTASPlugin::CConstRTASParamsAdapter;
using MorvikExt::RTASPlugin::CRTASParamAdapter;
using MorvikExt::RTASPlugin::CRTASParamsAdapter;
using MorvikExt::RTASPlugin::CRTASPluginControl;

namespace {

// An instance that records what the adapters ask of the host.
class CRecordingProcess : public CProcess
{
public:
    // No dialog resources here: a plain custom view.
    CPlugInView* CreateView() override { return new CCustomView(); }
    int32_t GetInputPortCount(int16_t* count) override
    {
        *count = 1;
        return 0;
    }
    int32_t GetOutputPortCount(int16_t* count) override
    {
        *count = 1;
        return 0;
    }
    int32_t SetControlValue(int32_t control, int32_t value) override
    {
        log.push_back("set " + std::to_string(control) + " " + std::to_string(value));
        return 0;
    }
    int32_t SetControlValueInternal(int32_t control, int32_t value) override
    {
        log.push_back("store " + std::to_string(control) + " " + std::to_string(value));
        return 0;
    }
    int32_t BeginControlTouch(int32_t control) override
    {
        log.push_back("touch " + std::to_string(control));
        return 0;
    }
    int32_t EndControlTouch(int32_t control) override
    {
        log.push_back("release " + std::to_string(control));
        return 0;
    }
    std::vector<std::string> log;
};

// An instance whose host hands every value sent back to the adapter at once, as hosts do.
class CEchoingProcess : public CRecordingProcess
{
public:
    int32_t SetControlValue(int32_t control, int32_t value) override
    {
        CRecordingProcess::SetControlValue(control, value);
        if (echoTo)
            echoTo->OnHostValueChanged(value);
        return 0;
    }
    int32_t SetControlValueInternal(int32_t control, int32_t value) override
    {
        CRecordingProcess::SetControlValueInternal(control, value);
        if (echoTo)
            echoTo->OnHostValueChanged(value);
        return 0;
    }
    CRTASParamAdapter* echoTo = nullptr;
};

// Gain (-20 .. 20 dB, continuous), Shape (0 .. 1, whole-valued), Level (output).
class CInfoList : public Morvik::Containers::TIConstVector<IConstParamInfo>
{
public:
    int GetCount() const override { return 3; }
    const IConstParamInfo& GetAt(int index) const override { return infos[index]; }
    CParamInfo infos[3] = {CParamInfo(2, -20.0f, 20.0f, 0.0f, "Gain", "dB", "",
                               new Morvik::DataModel::Objects::CParamDataToText("%+.1f", false, "{value} dB")),
        CParamInfo(
            1, 0.0f, 1.0f, 0.0f, "Shape", "", "", new Morvik::DataModel::Objects::CEnumToText("Sine;Triangle", 0)),
        CParamInfo(2, 0.0f, 1.0f, 0.5f, "Level")};
};

struct SCounter
{
    void Count() { ++count; }
    int count = 0;
};

class ParamAdapter : public ::testing::Test
{
protected:
    void SetUp() override { adapters.Build(&process, &infos, 1); }
    CRecordingProcess process;
    CInfoList infos;
    CRTASParamsAdapter adapters;
};

TEST_F(ParamAdapter, FrameworkChangesReachTheHost)
{
    CRTASParamAdapter& gain = adapters.Adapter(0);
    SCounter changes;
    Morvik::Core::TCommand<SCounter> listener(&changes, &SCounter::Count);
    gain.GetValueChangedEvents().AddListener(&listener);
    gain.SetValue(0.0f);
    EXPECT_TRUE(process.log.empty()) << "equal: nothing sent";
    gain.SetValue(20.0f);
    gain.SetValue(-20.0f);
    gain.SetValue(NAN);
    gain.SetValue(35.0f);
    const std::vector<std::string> expected = {"set 1 2147483647", "set 1 -2147483648", "set 1 2147483647"};
    EXPECT_EQ(expected, process.log);
    EXPECT_EQ(20.0f, gain.GetValue()) << "out of range is clamped, not stored as given";
    EXPECT_EQ(3, changes.count);
    gain.OnHostValueChanged(2147483647);
    EXPECT_EQ(3, changes.count) << "the echo of the adapter's own value";
    gain.OnHostValueChanged(HostValueFromDouble(-6.5, -20, 20));
    EXPECT_EQ(-6.5f, gain.GetValue());
    EXPECT_EQ(4, changes.count);
    EXPECT_EQ(3u, process.log.size()) << "host changes are not sent back";
    gain.GetValueChangedEvents().RemoveListener(&listener);
}

// A host value stands for the simplest number that has it: the middle of -20 .. 20 is 0, not
// the -4.66e-09 or 4.66e-09 of a straight conversion.
TEST_F(ParamAdapter, HostValuesGiveTheSimplestNumberOfTheirStep)
{
    CRTASParamAdapter& gain = adapters.Adapter(0);
    const struct
    {
        int32_t hostValue;
        float value;
    } cases[] = {{HostValueFromDouble(0.0, -20, 20), 0.0f}, {-1, -0.000000005f},
        {HostValueFromDouble(0.001, -20, 20), 0.001f}, {HostValueFromDouble(-13.37, -20, 20), -13.37f},
        {2147483647, 20.0f}, {int32_t(0x80000000u), -20.0f}};
    gain.SetValue(5.0f);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.hostValue);
        gain.OnHostValueChanged(c.hostValue);
        EXPECT_EQ(c.value, gain.GetValue());
    }
}

// A discrete parameter holds the whole number its text shows, from the framework and from the host alike:
// Shape 0.7 reads "Triangle", and the filter hears the triangle.
TEST_F(ParamAdapter, ADiscreteParameterHoldsTheStepItsTextShows)
{
    CRTASParamAdapter& shape = adapters.Adapter(1);
    const struct
    {
        float value;
        float stored;
    } cases[] = {{0.7f, 1.0f}, {0.3f, 0.0f}, {0.5f, 1.0f}, {0.49f, 0.0f}, {1.0f, 1.0f}, {-3.0f, 0.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        char* shown = nullptr;
        shape.GetInfo().GetValueToText().ValueToText(c.value, &shown);
        shape.SetValue(c.stored == 0.0f ? 1.0f : 0.0f);
        shape.SetValue(c.value);
        EXPECT_EQ(c.stored, shape.GetValue());
        char* held = nullptr;
        shape.GetInfo().GetValueToText().ValueToText(shape.GetValue(), &held);
        if (c.value >= 0.0f) {
            EXPECT_STREQ(shown, held);
        }
        delete[] shown;
        delete[] held;

        shape.OnHostValueChanged(HostValueFromDouble(c.stored == 0.0f ? 1.0 : 0.0, 0, 1));
        shape.OnHostValueChanged(HostValueFromDouble(c.value, 0, 1));
        EXPECT_EQ(c.stored, shape.GetValue()) << "from the host";
    }
    CRTASParamAdapter& level = adapters.Adapter(2);
    level.SetValue(0.7f);
    EXPECT_EQ(0.7f, level.GetValue()) << "a continuous parameter keeps its fraction";

    // From the host, the step its two-step control shows: the upper one from host value 0 up.
    const struct
    {
        int32_t hostValue;
        float stored;
    } steps[] = {{INT32_MAX, 1.0f}, {-1, 0.0f}, {1, 1.0f}, {INT32_MIN, 0.0f}, {0, 1.0f}, {-1, 0.0f}};
    for (const auto& c : steps) {
        shape.OnHostValueChanged(c.hostValue);
        EXPECT_EQ(c.stored, shape.GetValue()) << "host value " << c.hostValue;
    }
}

// A parameter's one info, whatever its range.
class COneInfoList : public Morvik::Containers::TIConstVector<IConstParamInfo>
{
public:
    COneInfoList(float min, float max) : info(2, min, max, 0.0f, "Any") { }
    int GetCount() const override { return 1; }
    const IConstParamInfo& GetAt(int) const override { return info; }
    CParamInfo info;
};

// A value goes into the range between the bounds, in either order; a NaN bound leaves the other.
TEST_F(ParamAdapter, ValuesAreClampedBetweenTheBoundsInEitherOrder)
{
    const struct
    {
        float min;
        float max;
        float value;
        float stored;
    } cases[] = {{-20.0f, 20.0f, 35.0f, 20.0f}, {-20.0f, 20.0f, -35.0f, -20.0f}, {-20.0f, 20.0f, 7.5f, 7.5f},
        {20.0f, -20.0f, 35.0f, 20.0f}, {20.0f, -20.0f, -35.0f, -20.0f}, {20.0f, -20.0f, 7.5f, 7.5f},
        {NAN, 10.0f, 35.0f, 10.0f}, {NAN, 10.0f, -35.0f, 10.0f}, {-10.0f, NAN, 35.0f, -10.0f},
        {5.0f, 5.0f, -1.0f, 5.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.min << " .. " << c.max << " set " << c.value);
        CRecordingProcess recording;
        COneInfoList range(c.min, c.max);
        CRTASParamsAdapter one;
        one.Build(&recording, &range, 1);
        one.Adapter(0).SetValue(c.value);
        EXPECT_EQ(c.stored, one.Adapter(0).GetValue());
        const std::vector<std::string> sent = {"set 1 " + std::to_string(HostValueFromDouble(c.stored, c.min, c.max))};
        EXPECT_EQ(sent, recording.log);
    }
}

// Binding again takes the new info and its range for every later change and host value.
TEST_F(ParamAdapter, BindingAgainFollowsTheNewInfo)
{
    COneInfoList wide(-20.0f, 20.0f), narrow(0.0f, 1.0f);
    CRecordingProcess recording;
    CRTASParamAdapter adapter;
    adapter.Bind(&recording, &wide, 0, 1);
    adapter.Bind(&recording, &narrow, 0, 1);
    EXPECT_EQ(&narrow.info, &adapter.GetInfo());
    adapter.SetValue(5.0f);
    EXPECT_EQ(1.0f, adapter.GetValue()) << "clamped into the new range";
    EXPECT_EQ(std::vector<std::string>{"set 1 2147483647"}, recording.log);
    EXPECT_EQ(INT32_MAX, adapter.GetHostValue());
    adapter.OnHostValueChanged(HostValueFromDouble(0.25, 0.0, 1.0));
    EXPECT_EQ(0.25f, adapter.GetValue());
}

// The collection keeps its adapters' values side by side, where the render road reads them; an
// adapter bound to a slot takes its value along.
TEST_F(ParamAdapter, TheCollectionKeepsItsAdaptersValuesSideBySide)
{
    adapters.Adapter(0).SetValue(12.5f);
    adapters.Adapter(2).SetValue(0.75f);
    adapters.Adapter(0).OnHostValueChanged(HostValueFromDouble(-6.5, -20, 20));
    const std::atomic<float>* values = adapters.GetValues();
    ASSERT_NE(nullptr, values);
    const float expected[] = {-6.5f, 0.0f, 0.75f};
    for (int i = 0; i < adapters.GetCount(); ++i) {
        EXPECT_EQ(expected[i], values[i].load()) << i;
        EXPECT_EQ(expected[i], adapters.Adapter(i).GetValue()) << i;
    }
    CRTASParamAdapter alone;
    alone.Bind(&process, &infos, 0, 1);
    alone.SetValue(3.0f);
    std::atomic<float> slot(0.0f);
    alone.Bind(&process, &infos, 0, 1, &slot);
    EXPECT_EQ(3.0f, slot.load());
    alone.SetValue(4.0f);
    EXPECT_EQ(4.0f, slot.load());
}

TEST_F(ParamAdapter, GesturesTouchAndReleaseOnce)
{
    CRTASParamAdapter& shape = adapters.Adapter(1);
    shape.BeginCapture();
    shape.BeginCapture();
    EXPECT_TRUE(shape.IsCapturing());
    shape.EndCapture();
    shape.EndCapture();
    const std::vector<std::string> expected = {"touch 2", "release 2"};
    EXPECT_EQ(expected, process.log);
}

// A framework value as the editor sets it.
void SetFrameworkValue(CRTASParamAdapter& adapter, float value)
{
    adapter.SetValue(value);
}

// An output value as the render marks it and the idle publishes it without recording.
void PublishUnrecordedOutput(CRTASParamAdapter& adapter, float value)
{
    adapter.MarkValue(value);
    adapter.PublishMark(false);
}

// The echo of a value sent changes nothing; once the send is over, the host setting that value
// again after another one is a change like any other, for framework and output values alike.
TEST_F(ParamAdapter, TheHostsEchoOfASentValueChangesNothingAndThatValueLaterStillApplies)
{
    CEchoingProcess echoing;
    CRTASParamsAdapter inputs;
    inputs.Build(&echoing, &infos, 1);
    CConstRTASParamsAdapter outputs;
    outputs.Build(&echoing, &infos, 10);
    const struct
    {
        const char* name;
        CRTASParamAdapter& adapter;
        void (*set)(CRTASParamAdapter&, float);
        float value;
        float other;
    } cases[] = {
        {"framework value", inputs.Adapter(0), &SetFrameworkValue, 12.5f, -6.5f},
        {"output value", outputs.Adapter(2), &PublishUnrecordedOutput, 0.75f, 0.25f},
    };
    for (const auto& c : cases) {
        echoing.echoTo = &c.adapter;
        SCounter changes;
        Morvik::Core::TCommand<SCounter> listener(&changes, &SCounter::Count);
        c.adapter.GetValueChangedEvents().AddListener(&listener);
        c.set(c.adapter, c.value);
        const int32_t sent = c.adapter.GetHostValue();
        EXPECT_EQ(c.value, c.adapter.GetValue()) << c.name << ": the echo keeps the value as set";
        EXPECT_EQ(1, changes.count) << c.name;
        const auto& info = c.adapter.GetInfo();
        c.adapter.OnHostValueChanged(HostValueFromDouble(c.other, info.GetMin(), info.GetMax()));
        EXPECT_EQ(c.other, c.adapter.GetValue()) << c.name;
        c.adapter.OnHostValueChanged(sent);
        EXPECT_EQ(c.value, c.adapter.GetValue()) << c.name << ": the value sent before, set by the host now";
        EXPECT_EQ(3, changes.count) << c.name;
        c.adapter.GetValueChangedEvents().RemoveListener(&listener);
    }
}

TEST_F(ParamAdapter, OutputValuesAreStoredWithoutRecording)
{
    CConstRTASParamsAdapter outputs;
    outputs.Build(&process, &infos, 10);
    PublishUnrecordedOutput(outputs.Adapter(2), 1.0f);
    ASSERT_EQ(1u, process.log.size());
    EXPECT_EQ("store 12 2147483647", process.log[0]);
}

namespace {

// The first settings of a controller's automation output settings, noting any read past them.
class CFirstAutomationSettings : public Morvik::Audio::Plugin::IMIDIController::AutomationSettings
{
public:
    CFirstAutomationSettings(Morvik::Audio::Plugin::IMIDIController::AutomationSettings& all, int count)
        : m_all(all), m_count(count)
    {
    }
    int GetCount() const override { return m_count; }
    const Morvik::Audio::Plugin::IAutomationSetting& GetAt(int index) const override
    {
        readPast += index >= m_count;
        return m_all.GetAt(index);
    }
    Morvik::Audio::Plugin::IAutomationSetting& GetAt(int index) override
    {
        readPast += index >= m_count;
        return m_all.GetAt(index);
    }
    mutable int readPast = 0;

private:
    Morvik::Audio::Plugin::IMIDIController::AutomationSettings& m_all;
    const int m_count;
};

} // namespace

// Output values the render marks are stored at once and reach the host and the listeners only when the idle
// publishes them, in order: recorded where the output's automation setting is enabled, stored without recording
// elsewhere, once for any number of marks between two publications. An output past the automation settings has no
// setting read for it, and is stored.
TEST_F(ParamAdapter, MarkedOutputValuesReachTheHostWhenPublished)
{
    const struct
    {
        const char* what;
        int settings;
        const char* second; // what the host is asked for the second output
    } cases[] = {
        {"a setting for each output", 3, "set 11 2147483647"}, {"outputs past the settings", 1, "store 11 2147483647"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        process.log.clear();
        CConstRTASParamsAdapter outputs;
        outputs.Build(&process, &infos, 10);
        Morvik::Audio::Plugin::CMIDIController midi;
        midi.GetAutomationCollection().GetElements().Resize(3, true);
        for (int j = 0; j < 3; ++j)
            midi.GetAutomationOutputSettings().GetAt(j).Enable(j >= 1);
        CFirstAutomationSettings settings(midi.GetAutomationOutputSettings(), c.settings);
        MorvikExt::RTASPlugin::CMarkedOutputParams marked(outputs, settings);
        SCounter changes;
        Morvik::Core::TCommand<SCounter> listener(&changes, &SCounter::Count);
        outputs.Adapter(2).GetValueChangedEvents().AddListener(&listener);
        marked.MarkValue(0, 6.0f);
        marked.MarkValue(1, 1.0f);
        marked.MarkValue(2, 0.25f);
        marked.MarkValue(2, 1.0f);
        EXPECT_EQ(1.0f, outputs.Adapter(2).GetValue());
        EXPECT_EQ(std::vector<std::string>{}, process.log);
        EXPECT_EQ(0, changes.count);

        marked.Publish();
        const std::vector<std::string> expected = {"store 10 " + std::to_string(HostValueFromDouble(6.0, -20.0, 20.0)),
            c.second, c.settings > 2 ? "set 12 2147483647" : "store 12 2147483647"};
        EXPECT_EQ(expected, process.log);
        EXPECT_EQ(1, changes.count);
        marked.Publish();
        EXPECT_EQ(expected, process.log) << "nothing marked since";
        EXPECT_EQ(1, changes.count);
        EXPECT_EQ(0, settings.readPast) << "a setting read past the settings";
        outputs.Adapter(2).GetValueChangedEvents().RemoveListener(&listener);
    }
}

// Mapped MIDI control changes the render marks reach the host at the idle as the editor's own changes do: recorded,
// with the host value the editor would send for the same value (snapped, clamped, a reversed range's), and heard by
// the listeners once; a value that changes nothing sends nothing.
TEST_F(ParamAdapter, MarkedInputValuesReachTheHostAsTheEditorSendsThem)
{
    CInfoList edited, mapped;
    edited.infos[2].SetMin(10.0f);
    edited.infos[2].SetMax(-10.0f);
    mapped.infos[2].SetMin(10.0f);
    mapped.infos[2].SetMax(-10.0f);
    CRecordingProcess editorHost, midiHost;
    CRTASParamsAdapter editor, midi;
    editor.Build(&editorHost, &edited, 1);
    midi.Build(&midiHost, &mapped, 1);
    MorvikExt::RTASPlugin::CMarkedInputParams marked(midi);
    const struct
    {
        int index;
        float value;
    } cases[] = {{0, 12.5f}, {0, 12.5f}, {0, 100.0f}, {0, NAN}, {0, -6.3f}, {1, 0.4f}, {1, 0.6f}, {1, 1.0f}, {2, 3.0f},
        {2, -10.0f}, {2, 7.77f}, {2, 11.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(std::to_string(c.index) + " " + std::to_string(c.value));
        SCounter editorChanges, midiChanges;
        Morvik::Core::TCommand<SCounter> editorListener(&editorChanges, &SCounter::Count);
        Morvik::Core::TCommand<SCounter> midiListener(&midiChanges, &SCounter::Count);
        editor.Adapter(c.index).GetValueChangedEvents().AddListener(&editorListener);
        midi.Adapter(c.index).GetValueChangedEvents().AddListener(&midiListener);
        editor.Adapter(c.index).SetValue(c.value);
        marked.MarkValue(c.index, c.value);
        EXPECT_EQ(0, midiChanges.count) << "heard before the idle";
        marked.Publish();
        EXPECT_EQ(editorHost.log, midiHost.log);
        EXPECT_EQ(editorChanges.count, midiChanges.count);
        EXPECT_EQ(editor.Adapter(c.index).GetValue(), midi.Adapter(c.index).GetValue());
        editor.Adapter(c.index).GetValueChangedEvents().RemoveListener(&editorListener);
        midi.Adapter(c.index).GetValueChangedEvents().RemoveListener(&midiListener);
    }
    // Twelve marks: the equal 12.5, the NaN, Shape's 0.4 (at 0 already) and its second 1 sent nothing.
    ASSERT_EQ(8u, midiHost.log.size());
    for (const std::string& line : midiHost.log)
        EXPECT_EQ(0u, line.rfind("set ", 0)) << line << ": not recorded";
}

TEST_F(ParamAdapter, ControlsAnswerFromTheInfo)
{
    CRTASPluginControl gain(&infos.infos[0], 2, false), shape(&infos.infos[1], 9, false),
        level(&infos.infos[2], 10, true);
    EXPECT_EQ(HostValueFromDouble(0, -20, 20), gain.GetValue());
    EXPECT_EQ(-1, gain.GetNumSteps());
    EXPECT_TRUE(gain.IsContinuous());
    EXPECT_EQ(2, shape.GetNumSteps());
    EXPECT_FALSE(shape.IsContinuous());
    EXPECT_EQ(9u, shape.GetID());
    EXPECT_EQ(HostValueFromDouble(-6.5, -20, 20), gain.ConvertStringToValue("-6.5"));
    EXPECT_EQ(gain.GetDefaultValue(), gain.ConvertStringToValue("abc"));
    EXPECT_EQ(INT32_MAX, gain.ConvertStringToValue("99"));
    EXPECT_EQ(gain.GetDefaultValue(), gain.ConvertStringToValue(nullptr));
    char text[32];
    std::memset(text, 'x', sizeof text);
    gain.ConvertValueToString(text, 31, HostValueFromDouble(6, -20, 20));
    EXPECT_STREQ("+6.0 dB", text);
    shape.ConvertValueToString(text, 31, INT32_MAX);
    EXPECT_STREQ("Triangle", text);
    std::memset(text, 'x', sizeof text);
    shape.ConvertValueToString(text, 4, INT32_MAX);
    EXPECT_STREQ("Tri", text) << "cut and terminated";
    level.GetNameOfLength(text, 31, 0);
    EXPECT_STREQ("OUT:Level", text);
    std::memset(text, 'x', sizeof text);
    level.GetNameOfLength(text, 4, 0);
    EXPECT_STREQ("OUT", text);
    gain.GetNameOfLength(text, 31, 0);
    EXPECT_STREQ("Gain", text);
}

} // namespace
