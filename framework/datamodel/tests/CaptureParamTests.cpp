/*
 * Pins down how a parameter takes a new value: it is compared with the stored one, clamped to the
 * range in the parameter's info, then announced to the value listeners and after them to the
 * any-change listeners. The fixture puts one recorder on each of these events, both writing to one
 * log, so the text shows order as well as number. A new parameter has the range 0 to 0, so tests
 * that need another value widen it first. The last test uses one parameter through several of its
 * interfaces.
 */
#include "framework/datamodel/CCaptureParam.h"

#include "framework/datamodel/TICaptureObjectTimerProxy.h"
#include "framework/datamodel/TICaptureObjectWrapper.h"
#include "framework/foundation/core/TCommand.h"
#include "testsupport/datamodel/DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

using Morvik::DataModel::Objects::CCaptureParam;
using Morvik::DataModel::Objects::IConstParamInfo;

using DataModelTest::CRecorder;

namespace {

class CaptureParamTest : public ::testing::Test
{
protected:
    CaptureParamTest() : changed(log, "v"), any(log, "a")
    {
        param.GetValueChangedEvents().AddListener(&changed.command);
        param.GetAnyChangeEvents().AddListener(&any.command);
    }
    // Members are destroyed in reverse order, the recorders before the parameter, so they must
    // leave its events here or it would keep pointers to dead commands.
    ~CaptureParamTest() override
    {
        param.GetValueChangedEvents().RemoveListener(&changed.command);
        param.GetAnyChangeEvents().RemoveListener(&any.command);
    }

    // Moves the limits only; a value already stored stays as it is until the next SetValue.
    void SetRange(float min, float max)
    {
        param.GetParamInfo().SetMin(min);
        param.GetParamInfo().SetMax(max);
    }

    CCaptureParam param;
    // Must stay declared before the recorders, which are constructed with it.
    std::string log;
    CRecorder changed;
    CRecorder any;
};

TEST_F(CaptureParamTest, StartsBlank)
{
    EXPECT_EQ(0.0f, param.GetValue());
    EXPECT_FALSE(param.IsCapturing());
    const IConstParamInfo& info = param.GetInfo();
    EXPECT_EQ(2, info.GetType());
    EXPECT_EQ(0.0f, info.GetMin());
    EXPECT_EQ(0.0f, info.GetMax());
    EXPECT_EQ(0.0f, info.GetDefault());
    // The const and the non-const GetInfo return the same object, not two equal ones.
    EXPECT_EQ(&info, &static_cast<const CCaptureParam&>(param).GetInfo());
}

TEST_F(CaptureParamTest, ZeroRangeClampsAndStillNotifies)
{
    param.SetValue(5.0f);
    EXPECT_EQ(0.0f, param.GetValue());
    EXPECT_EQ("va", log);
    // Compared with the stored value before clamping, so the same call notifies again.
    param.SetValue(5.0f);
    EXPECT_EQ("vava", log);
    // Equals the stored, clamped 0, so neither event fires.
    param.SetValue(0.0f);
    EXPECT_EQ("vava", log);
}

struct SClampCase
{
    float stored;
    float set;
    float expected;
    // Expected calls of each of the two events, not their sum.
    int notifications;
};

TEST_F(CaptureParamTest, ClampsIntoRangeAndIgnoresNaN)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // In the first row 2 differs from the stored 1, so both events fire although clamping gives 1
    // again. NaN changes nothing and stays silent, while the infinities end at the limits.
    const SClampCase cases[] = {
        {1.0f, 2.0f, 1.0f, 1},
        {1.0f, 1.0f, 1.0f, 0},
        {0.5f, -3.0f, 0.0f, 1},
        {0.5f, 0.25f, 0.25f, 1},
        {0.5f, nan, 0.5f, 0},
        {0.5f, inf, 1.0f, 1},
        {0.5f, -inf, 0.0f, 1},
        {0.0f, -1e30f, 0.0f, 1},
    };
    SetRange(0.0f, 1.0f);
    for (const SClampCase& c : cases) {
        param.SetValue(c.stored);
        // Storing the start value may itself notify, so the counts restart after it.
        changed.count = 0;
        any.count = 0;
        param.SetValue(c.set);
        EXPECT_EQ(c.expected, param.GetValue()) << c.stored << " -> " << c.set;
        EXPECT_EQ(c.notifications, changed.count) << c.stored << " -> " << c.set;
        EXPECT_EQ(c.notifications, any.count) << c.stored << " -> " << c.set;
    }
}

TEST_F(CaptureParamTest, RangeChangeDoesNotReclamp)
{
    SetRange(0.0f, 10.0f);
    param.SetValue(8.0f);
    param.GetParamInfo().SetMax(5.0f);
    EXPECT_EQ(8.0f, param.GetValue());
    // Differs from the stored 8, so it is processed and clamped to the new maximum 5.
    param.SetValue(9.0f);
    EXPECT_EQ(5.0f, param.GetValue());
}

TEST_F(CaptureParamTest, ValueChangedRunsBeforeAnyChange)
{
    SetRange(-1.0f, 1.0f);
    param.SetValue(0.5f);
    param.SetValue(-0.5f);
    // Each set completes both events before the next one begins; "vvaa" would mean they were
    // grouped.
    EXPECT_EQ("vava", log);
}

TEST_F(CaptureParamTest, CaptureDoesNotNest)
{
    CRecorder begun(log, "b");
    CRecorder ended(log, "e");
    param.GetBeginCaptureEvent().AddListener(&begun.command);
    param.GetEndCaptureEvent().AddListener(&ended.command);
    param.EndCapture();
    EXPECT_EQ("", log);
    param.BeginCapture();
    param.BeginCapture();
    EXPECT_TRUE(param.IsCapturing());
    param.EndCapture();
    param.EndCapture();
    EXPECT_FALSE(param.IsCapturing());
    // The fixture's recorders share this log, so "be" also shows that a capture raises neither the
    // value nor the any-change event.
    EXPECT_EQ("be", log);
    param.GetBeginCaptureEvent().RemoveListener(&begun.command);
    param.GetEndCaptureEvent().RemoveListener(&ended.command);
}

// The interface family combines without ambiguity for the parameter instantiation.
TEST(CaptureInterfacesTest, ParameterIsReachableThroughTheFamily)
{
    using namespace Morvik::DataModel;
    CCaptureParam param;
    // Without this the range is 0 to 0 and the 1.5 below would be stored as 0.
    param.GetParamInfo().SetMax(2.0f);
    // These conversions compile only while each base is reachable as a single, unambiguous
    // subobject.
    TICaptureObject<float, IConstParamInfo>& object = param;
    TICaptureValue<float>& value = object;
    Morvik::Core::ICapture& capture = object;
    value.SetValue(1.5f);
    capture.BeginCapture();
    const TIConstCaptureObject<float, IConstParamInfo>& constObject = param;
    EXPECT_EQ(1.5f, constObject.GetValue());
    EXPECT_TRUE(constObject.IsCapturing());
    EXPECT_EQ(2.0f, constObject.GetInfo().GetMax());
}

} // namespace
