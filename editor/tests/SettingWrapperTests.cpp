// The wrappers that present setting fields as parameters.
#include "EditorTestSupport.h"
#include "editor/settings/SettingWrappers.h"

#include "framework/audio/CMIDICCSetting.h"
#include "framework/foundation/core/CBool.h"
#include "framework/foundation/core/CEventProvider.h"

#include <gtest/gtest.h>

using namespace Morvik;
using namespace Morvik::Audio::Plugin;
using namespace Morvik::Audio::Plugin::SettingWrappers;

namespace {

// Counts the notifications of an event.
using EditorTests::CCounter;

} // namespace

// Every case starts from channel 3, a value no case expects, so a write that never reached the
// setting would fail.
TEST(SettingWrapper, IntegerWritesTruncateTowardZero)
{
    // Flooring would turn -0.6 into -1 and rounding would turn 16.99 into 17; the expected 0 and
    // 16 rule out both.
    const struct
    {
        float written;
        int stored;
    } cases[] = {{0.4f, 0}, {-0.6f, 0}, {16.99f, 16}, {5.0f, 5}, {127.5f, 127}};
    for (const auto& c : cases) {
        CMIDICCSetting setting;
        setting.SetChannel(3);
        CIntWrapper wrapper(&setting, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel, nullptr);
        wrapper.SetValue(c.written);
        EXPECT_EQ(c.stored, setting.GetChannel()) << c.written;
        // Reading goes back through the getter, so after writing 16.99 the wrapper reports 16, not
        // the float it was given.
        EXPECT_EQ(float(c.stored), wrapper.GetValue());
    }
}

TEST(SettingWrapper, BoolWritesAnyNonZeroAsTrue)
{
    DataModel::CBool flag(false);
    CBoolWrapper wrapper(&flag, &DataModel::IConstBool::GetValue, &DataModel::IBool::SetValue, nullptr);
    // Truncated to an integer, 0.5 would become 0 and so false; the wrapper must compare with zero
    // instead.
    wrapper.SetValue(0.5f);
    EXPECT_TRUE(flag.GetValue());
    EXPECT_EQ(1.0f, wrapper.GetValue());
    wrapper.SetValue(0.0f);
    EXPECT_FALSE(flag.GetValue());
}

TEST(SettingWrapper, CurveReadsItsIndexAndWritesTruncated)
{
    CMIDICCSetting setting;
    // The adapter presents the curve as an integer index. The wrapper takes its address, so it is
    // declared first and outlives the wrapper.
    CCurveIndex index(setting);
    CCurveWrapper wrapper(&index, &CCurveIndex::GetIndex, &CCurveIndex::SetIndex, nullptr);
    EXPECT_EQ(6.0f, wrapper.GetValue());
    // 11.7 truncates to 11, the index of the expected curve; rounding to 12 would miss it.
    wrapper.SetValue(11.7f);
    EXPECT_EQ(DataModel::Objects::eCurveExp2, setting.GetCurve());
}

TEST(SettingWrapper, EveryWriteNotifiesWhenTheOwnerHasNoEvent)
{
    CMIDICCSetting setting;
    // With a null event the wrapper raises its own notifications and does not compare values, so
    // writing 4 twice counts two changes.
    CIntWrapper wrapper(&setting, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel, nullptr);
    CCounter changes;
    wrapper.GetValueChangedEvents().AddListener(changes);
    wrapper.SetValue(4.0f);
    wrapper.SetValue(4.0f);
    EXPECT_EQ(2, changes.count);
    // The counter is declared after the wrapper and destroyed before it, so it must be removed
    // while both still exist.
    wrapper.GetValueChangedEvents().RemoveListener(&changes);
}

TEST(SettingWrapper, DisconnectedWrapperReadsTheDefaultAndStillNotifies)
{
    CMIDICCSetting setting;
    setting.SetChannel(9);
    CIntWrapper wrapper(&setting, &IMIDICCSetting::GetChannel, &IMIDICCSetting::SetChannel, nullptr);
    SetIntegerInfo(wrapper.GetParamInfo(), 1.0f, 16.0f, 1.0f);
    wrapper.Disconnect();
    // The 1 comes from the parameter info set above, not from the setting, which still holds 9.
    EXPECT_EQ(1.0f, wrapper.GetValue());
    CCounter changes;
    wrapper.GetValueChangedEvents().AddListener(changes);
    wrapper.SetValue(3.0f);
    EXPECT_EQ(9, setting.GetChannel());
    EXPECT_EQ(1, changes.count);
    // Capture state does not depend on the connection, so it still switches on and off after
    // Disconnect.
    wrapper.BeginCapture();
    EXPECT_TRUE(wrapper.IsCapturing());
    wrapper.EndCapture();
    EXPECT_FALSE(wrapper.IsCapturing());
    wrapper.GetValueChangedEvents().RemoveListener(&changes);
}

TEST(SettingWrapper, CaptureEventsFireOnlyOnAChangeOfState)
{
    CMIDICCSetting setting;
    CFloatWrapper wrapper(&setting, &IMIDICCSetting::GetMin, &IMIDICCSetting::SetMin, nullptr);
    CCounter begun;
    CCounter ended;
    wrapper.GetBeginCaptureEvent().AddListener(begun);
    wrapper.GetEndCaptureEvent().AddListener(ended);
    // An end without a begin is ignored.
    wrapper.EndCapture();
    EXPECT_EQ(0, ended.count);
    wrapper.BeginCapture();
    // Captures do not nest: the second begin raises nothing, and a single end is enough to finish.
    wrapper.BeginCapture();
    EXPECT_EQ(1, begun.count);
    wrapper.EndCapture();
    EXPECT_EQ(1, ended.count);
    wrapper.GetBeginCaptureEvent().RemoveListener(&begun);
    wrapper.GetEndCaptureEvent().RemoveListener(&ended);
}

TEST(SettingWrapper, CaptureOwnerReportsValueAndEditsThroughItsEvents)
{
    DataModel::Objects::CCaptureParam capture;
    capture.GetParamInfo().CopyFrom(DataModel::Objects::CParamInfo(1, 0.0f, 16.0f, 0.0f));
    // Here the owner supplies the events, so the wrapper's listeners hear what the owner raises.
    CCaptureWrapper wrapper(&capture, &DataModel::Objects::CCaptureParam::GetValue,
        &DataModel::Objects::CCaptureParam::SetValue, &DataModel::Objects::CCaptureParam::BeginCapture,
        &DataModel::Objects::CCaptureParam::EndCapture, &capture.GetAnyChangeEvents(), &capture.GetBeginCaptureEvent(),
        &capture.GetEndCaptureEvent());
    CCounter changes;
    CCounter begun;
    wrapper.GetValueChangedEvents().AddListener(changes);
    wrapper.GetBeginCaptureEvent().AddListener(begun);
    wrapper.SetValue(5.0f);
    wrapper.SetValue(5.0f);
    // The second write of 5 leaves the owner's value unchanged, so only one notification arrives,
    // unlike a wrapper without an owner event.
    EXPECT_EQ(1, changes.count);
    wrapper.BeginCapture();
    EXPECT_TRUE(capture.IsCapturing());
    EXPECT_TRUE(wrapper.IsCapturing());
    EXPECT_EQ(1, begun.count);
    wrapper.EndCapture();
    EXPECT_FALSE(wrapper.IsCapturing());
    wrapper.GetValueChangedEvents().RemoveListener(&changes);
    wrapper.GetBeginCaptureEvent().RemoveListener(&begun);
}
