/*
 * Exercises a curve object: what it holds, who owns the function behind it and when it calls its
 * listeners. Recorders append a letter to a shared string on each notification, so one string
 * comparison checks both the number and the order of calls. Ownership is checked by counting live
 * functions, since a copy, a leak or an early delete each changes the count. Names and axis limits
 * are written through the curve's info, which is separate from its value.
 */
#include "framework/datamodel/CCaptureCurve.h"

#include "testsupport/datamodel/DataModelTestSupport.h"
#include "framework/math/CConstantFunction.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using Morvik::DataModel::Objects::CCaptureCurve;
using Morvik::DataModel::Objects::CConstCaptureCurve;
using Morvik::Math::CConstantFunction;
using Morvik::Math::IFunction;

namespace {

using DataModelTest::CRecorder;

// A constant function that counts how many of its kind are alive.
class CCountedFunction : public CConstantFunction
{
public:
    explicit CCountedFunction(float value) : CConstantFunction(value) { ++alive; }
    // A constant function is fully described by its value at any point, so 0 serves here. The
    // count must rise in this constructor too, because the destructor lowers it for copies as
    // well.
    CCountedFunction(const CCountedFunction& other) : CConstantFunction(other.Evaluate(0.0f)) { ++alive; }
    ~CCountedFunction() override { --alive; }
    // Copies made through the IFunction interface stay counted because the clone has this type,
    // not the base type.
    IFunction* Clone() const override { return new CCountedFunction(*this); }
    // The checks use absolute numbers, so an instance that outlives its test would upset later
    // ones.
    static int alive;
};
int CCountedFunction::alive = 0;

TEST(CaptureCurveTest, StartsAsTheIdentity)
{
    CCaptureCurve curve;
    // Two points, one of them negative, rule out a constant and a curve cut off at zero.
    EXPECT_EQ(0.5f, curve.GetValue().Evaluate(0.5f));
    EXPECT_EQ(-3.0f, curve.GetValue().Evaluate(-3.0f));
    EXPECT_STREQ("", curve.GetInfo().GetName());
    EXPECT_STREQ("", curve.GetInfo().GetComment());
    EXPECT_FALSE(curve.IsCapturing());
}

TEST(CaptureCurveTest, SetValueHoldsAPrivateCopyAndAlwaysNotifies)
{
    std::string log;
    CRecorder changed(log, "v");
    CCaptureCurve curve;
    curve.GetValueChangedEvents().AddListener(&changed.command);
    {
        // The function dies at the closing brace, so the evaluations after it work only on a copy.
        std::unique_ptr<IFunction> three(new CConstantFunction(3.0f));
        curve.SetValue(*three);
    }
    EXPECT_EQ(3.0f, curve.GetValue().Evaluate(-10.0f));
    EXPECT_EQ(3.0f, curve.GetValue().Evaluate(7.0f));
    EXPECT_EQ("v", log);
    // Its own curve: copied before the old one goes.
    curve.SetValue(curve.GetValue());
    EXPECT_EQ(3.0f, curve.GetValue().Evaluate(1.0f));
    // The second "v" shows that functions are not compared before notifying.
    EXPECT_EQ("vv", log);
    curve.GetValueChangedEvents().RemoveListener(&changed.command);
}

TEST(CaptureCurveTest, BorrowedCurveIsNeverDeleted)
{
    CCountedFunction borrowed(2.0f);
    {
        // With 0 the curve only borrows the function; with 1, as below, it deletes the function
        // when it is destroyed.
        CConstCaptureCurve curve(&borrowed, 0);
        EXPECT_EQ(2.0f, curve.GetValue().Evaluate(0.0f));
    }
    EXPECT_EQ(1, CCountedFunction::alive);
    {
        CConstCaptureCurve owning(new CCountedFunction(4.0f), 1);
        EXPECT_EQ(2, CCountedFunction::alive);
    }
    EXPECT_EQ(1, CCountedFunction::alive);
    {
        CCaptureCurve curve;
        curve.SetValue(borrowed);
        // The borrowed function plus the curve's copy make 2.
        EXPECT_EQ(2, CCountedFunction::alive);
        curve.SetValue(borrowed);
        EXPECT_EQ(2, CCountedFunction::alive); // the previous copy was deleted
    }
    EXPECT_EQ(1, CCountedFunction::alive);
}

TEST(CaptureCurveTest, CaptureDoesNotNest)
{
    std::string log;
    CRecorder begun(log, "b");
    CRecorder ended(log, "e");
    CCaptureCurve curve;
    curve.GetBeginCaptureEvent().AddListener(&begun.command);
    curve.GetEndCaptureEvent().AddListener(&ended.command);
    // An end without a begin is ignored, so the log does not start with "e".
    curve.EndCapture();
    curve.BeginCapture();
    curve.BeginCapture();
    EXPECT_TRUE(curve.IsCapturing());
    curve.SetValue(CConstantFunction(1.0f)); // allowed while captured
    curve.EndCapture();
    curve.EndCapture();
    EXPECT_FALSE(curve.IsCapturing());
    // Five begin and end calls leave one letter each, since only a real change of state is
    // announced.
    EXPECT_EQ("be", log);
    curve.GetBeginCaptureEvent().RemoveListener(&begun.command);
    curve.GetEndCaptureEvent().RemoveListener(&ended.command);
}

TEST(CaptureCurveTest, InfoNamesTheCurveWithoutTouchingTheValueEvent)
{
    std::string log;
    CRecorder changed(log, "v");
    CCaptureCurve curve;
    curve.GetValueChangedEvents().AddListener(&changed.command);
    // GetCurveInfo gives write access to the same info that GetInfo reads.
    curve.GetCurveInfo().SetName("Response");
    curve.GetCurveInfo().GetYInfo().SetMax(2.0f);
    EXPECT_STREQ("Response", curve.GetInfo().GetName());
    EXPECT_EQ(2.0f, curve.GetInfo().GetYInfo().GetMax());
    EXPECT_EQ("", log);
    curve.GetValueChangedEvents().RemoveListener(&changed.command);
}

} // namespace
