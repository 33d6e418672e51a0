/*
 * Checks links that write into a capture string, either from another string or from a parameter
 * through a formatter. A string link copies nothing until it is enabled. A parameter link already
 * writes when its source is bound, but follows later value changes only while enabled. Both pass
 * the source's capture state on to the target string.
 */
#include "framework/datamodel/CCaptureParam.h"
#include "framework/datamodel/CCaptureParamToStringLink.h"
#include "framework/datamodel/CCaptureString.h"
#include "framework/datamodel/CCaptureStringLink.h"
#include "testsupport/datamodel/DataModelTestSupport.h"

#include <gtest/gtest.h>

using DataModelTest::CCounter;
using Morvik::DataModel::Objects::CCaptureParam;
using Morvik::DataModel::Objects::CCaptureParamToStringLink;
using Morvik::DataModel::Objects::CCaptureString;
using Morvik::DataModel::Objects::CCaptureStringLink;

namespace {

TEST(StringLinkTest, CopiesTheTextOnceEnabled)
{
    CCaptureString source;
    CCaptureString target;
    source.SetValue("abc");
    CCaptureStringLink link(&source, &target);
    CCounter changes(target.GetValueChangedEvents());
    // Building the link leaves the target untouched; the text set beforehand arrives with Enable.
    EXPECT_STREQ("", target.GetValue());
    link.Enable(true);
    EXPECT_STREQ("abc", target.GetValue());
    EXPECT_EQ(1, changes.count);
    // The same text again raises no second change event on the target.
    source.SetValue("abc");
    EXPECT_EQ(1, changes.count);
    source.SetValue("de");
    EXPECT_STREQ("de", target.GetValue());
    source.BeginCapture();
    EXPECT_TRUE(target.IsCapturing());
    link.Disconnect();
    source.SetValue("x");
    EXPECT_STREQ("de", target.GetValue());
}

class ParamToStringTest : public ::testing::Test
{
protected:
    ParamToStringTest()
    {
        param.GetParamInfo().SetMax(10.0f);
        param.GetParamInfo().SetUnit("Hz");
        param.SetValue(2.5f);
    }
    CCaptureParam param;
    CCaptureString text;
};

TEST_F(ParamToStringTest, BindingTheSourceWritesAtOnce)
{
    CCaptureParamToStringLink link;
    link.SetTarget(&text);
    link.SetSource(&param);
    EXPECT_STREQ("2.50 Hz", text.GetValue());
    param.SetValue(3.0f); // inactive: not followed
    EXPECT_STREQ("2.50 Hz", text.GetValue());
    // Enabling writes the current value at once, so the 3.0 set while the link was inactive is
    // caught up.
    link.Enable(true);
    EXPECT_STREQ("3.00 Hz", text.GetValue());
    param.SetValue(4.0f);
    EXPECT_STREQ("4.00 Hz", text.GetValue());
}

TEST_F(ParamToStringTest, FormatterChangeReappliesEvenInactive)
{
    CCaptureParamToStringLink link(nullptr, &text);
    link.SetSource(&param);
    // The new text names only the value, so the unit goes and 2.5 is shown with one decimal
    // instead of two.
    link.GetFormatter().SetText("{value}");
    EXPECT_STREQ("2.5", text.GetValue());
}

TEST_F(ParamToStringTest, TriggerOnModifyWaitsForAChange)
{
    CCaptureParamToStringLink link;
    // Set before the ends are bound, since binding would otherwise write at once. With it on,
    // neither binding, enabling nor a new format writes; only the value change below does.
    link.SetTriggerOnModify(true);
    link.SetTarget(&text);
    link.SetSource(&param);
    link.Enable(true);
    link.GetFormatter().SetText("{value}");
    EXPECT_STREQ("", text.GetValue());
    param.SetValue(1.0f);
    EXPECT_STREQ("1.0", text.GetValue());
}

TEST_F(ParamToStringTest, RemovingTheSourceWritesNothing)
{
    CCaptureParamToStringLink link(nullptr, &text);
    link.SetSource(&param);
    link.SetSource(nullptr);
    EXPECT_STREQ("2.50 Hz", text.GetValue());
    // The written text stays, but the formatter drops the parameter's info: its maximum was 10 and
    // is 0 again.
    EXPECT_FLOAT_EQ(0.0f, link.GetFormatter().GetParamInfo().GetMax());
}

TEST_F(ParamToStringTest, CaptureReachesTheString)
{
    CCaptureParamToStringLink link(nullptr, &text);
    link.SetSource(&param);
    link.Enable(true);
    param.BeginCapture();
    EXPECT_TRUE(text.IsCapturing());
    // A paused link does not pass on the end of the gesture, so the string stays captured after
    // the parameter has been released.
    link.Pause(true);
    param.EndCapture();
    EXPECT_TRUE(text.IsCapturing());
}

} // namespace
