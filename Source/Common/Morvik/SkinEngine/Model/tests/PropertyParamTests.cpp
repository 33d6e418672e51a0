/*
 * Checks the parameter wrappers that present a plain property, such as an enable flag, a refresh
 * time or a collection's count, as a model parameter. Each test writes floats through the wrapper
 * and reads the property behind it, covering truncation, limits, NaN, events, disconnecting and
 * edit gestures.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "Source/Common/Morvik/SkinEngine/Core/CSkinCollection.h"
#include "Source/Common/Morvik/SkinEngine/Model/PropertyParams.h"
#include "testsupport/datamodel/ModelTestSupport.h"
#include "framework/foundation/core/CEnable.h"

using namespace Morvik;
using namespace Morvik::SkinEngine;
using namespace Morvik::SkinEngine::Testing;

namespace {

// A refresh period that remembers what it was given.
class CPeriod : public virtual Core::IRefreshTime
{
public:
    void SetRefreshTime(int32_t milliseconds) override { period = milliseconds; }
    int32_t GetRefreshTime() const override { return period; }
    // Starts at the same 50 that the tests pass to the wrapper, so the NaN case ends at 50 whether
    // the write is ignored or replaced by that value.
    int32_t period = 50;
};

TEST(PropertyParamTest, EnabledWrapperWritesAnyNonZeroAsTrue)
{
    Core::CEnable enable(false);
    std::unique_ptr<ParamWrapper> param(CreateEnableProperty(enable, "link.enabled"));
    CEventCounter changed(param->GetValueChangedEvents());
    param->SetValue(0.3f);
    EXPECT_TRUE(enable.IsEnabled());
    EXPECT_EQ(1.0f, param->GetValue());
    // NaN has to turn the flag off, although in C++ it compares unequal to zero and would convert
    // to true.
    param->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_FALSE(enable.IsEnabled());
    EXPECT_EQ(2, changed.count);
    EXPECT_STREQ("link.enabled", param->GetInfo().GetName());
    EXPECT_EQ(0, param->GetInfo().GetType());
}

TEST(PropertyParamTest, DisconnectedWrapperReadsItsDefault)
{
    Core::CEnable enable(true);
    std::unique_ptr<ParamWrapper> param(CreateEnableProperty(enable, "link.enabled"));
    // The default comes from the flag's state when the wrapper was made. The flag is then turned
    // off, so reading 1 after Disconnect shows the default and not the flag.
    EXPECT_EQ(1.0f, param->GetInfo().GetDefault());
    enable.Enable(false);
    param->Disconnect();
    EXPECT_EQ(1.0f, param->GetValue());
    CEventCounter changed(param->GetValueChangedEvents());
    // A disconnected wrapper still tells its listeners of a write.
    param->SetValue(0.0f);
    EXPECT_FALSE(enable.IsEnabled());
    EXPECT_EQ(1, changed.count);
}

TEST(PropertyParamTest, RefreshTimeIsTruncatedAndNeverBelowOneMillisecond)
{
    // 5e9 does not fit an int32_t, so it has to be limited to 1000000 before the conversion, which
    // is undefined for a float out of range.
    const struct
    {
        float written;
        int32_t period;
    } cases[] = {
        {12.9f, 12},
        {0.0f, 1},
        {-40.0f, 1},
        {5e9f, 1000000},
    };
    for (const auto& c : cases) {
        CPeriod period;
        std::unique_ptr<ParamWrapper> param(CreateRefreshTimeProperty(period, "rec.refresh_time_ms", 50));
        param->SetValue(c.written);
        EXPECT_EQ(c.period, period.period) << c.written;
    }
    CPeriod period;
    std::unique_ptr<ParamWrapper> param(CreateRefreshTimeProperty(period, "rec.refresh_time_ms", 50));
    param->SetValue(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(50, period.period);
}

TEST(PropertyParamTest, CollectionCountIsTruncatedAndStaysInRange)
{
    CSkinCollection collection("voices");
    std::unique_ptr<ParamWrapper> param(
        CreateCountProperty(collection, collection.GetCountChangedEvent(), "voices.count", 0, 10, 2));
    // 2.5 is cut to 2; the writes after it, -3 and 50, are held to the limits 0 and 10 given
    // above.
    param->SetValue(2.5f);
    EXPECT_EQ(2, collection.GetCount());
    param->SetValue(-3.0f);
    EXPECT_EQ(0, collection.GetCount());
    param->SetValue(50.0f);
    EXPECT_EQ(10, collection.GetCount());
    EXPECT_EQ(10.0f, param->GetValue());
}

TEST(PropertyParamTest, EditGestureIsKeptByTheWrapper)
{
    Core::CEnable enable(true);
    std::unique_ptr<ParamWrapper> param(CreateEnableProperty(enable, "link.enabled"));
    CEventCounter begun(param->GetBeginCaptureEvent());
    CEventCounter ended(param->GetEndCaptureEvent());
    // Captures do not nest: the second begin is not told, the first end closes the edit, and the
    // second end does nothing.
    param->BeginCapture();
    param->BeginCapture();
    EXPECT_TRUE(param->IsCapturing());
    param->EndCapture();
    param->EndCapture();
    EXPECT_EQ(1, begun.count);
    EXPECT_EQ(1, ended.count);
}

} // namespace
