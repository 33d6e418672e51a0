/*
 * Exercises a text holder that keeps its own copy and announces each set without comparing texts.
 * Null is stored as the empty text, and begin and end of a capture are each announced once,
 * however often they are repeated.
 */
#include "framework/datamodel/CCaptureText.h"

#include "testsupport/datamodel/DataModelTestSupport.h"

#include <gtest/gtest.h>

#include <cstring>

using Morvik::DataModel::CCaptureText;

namespace {

using DataModelTest::CCommandCounter;

TEST(CaptureTextTest, HoldsACopyOfItsText)
{
    char text[] = "abc";
    CCaptureText capture(text);
    // Changing the caller's buffer would show up in the holder if it had kept the pointer.
    text[0] = 'x';
    EXPECT_STREQ("abc", capture.GetValue());
    // The temporary lives until the end of the full expression, so its text is still valid while
    // it is compared.
    EXPECT_STREQ("", CCaptureText(nullptr).GetValue());
    EXPECT_FALSE(capture.IsCapturing());
}

TEST(CaptureTextTest, NotifiesOnEverySetEvenWithTheSameText)
{
    CCaptureText capture("abc");
    CCommandCounter counter;
    capture.GetValueChangedEvents().AddListener(&counter.command);
    capture.SetValue("abc");
    capture.SetValue("abc");
    EXPECT_EQ(2, counter.count);
    capture.SetValue(nullptr);
    EXPECT_STREQ("", capture.GetValue());
    EXPECT_EQ(3, counter.count);
    capture.GetValueChangedEvents().RemoveListener(&counter.command);
}

TEST(CaptureTextTest, SettingItsOwnTextKeepsIt)
{
    CCaptureText capture("a rather long text that lives in the capture's storage");
    // The argument points into the storage being replaced, so the text must be copied before the
    // old one is released or overwritten.
    capture.SetValue(capture.GetValue());
    EXPECT_STREQ("a rather long text that lives in the capture's storage", capture.GetValue());
    // Skips "a " and starts inside the stored text, a case that a check for the same pointer would
    // miss.
    capture.SetValue(capture.GetValue() + 2);
    EXPECT_STREQ("rather long text that lives in the capture's storage", capture.GetValue());
}

TEST(CaptureTextTest, CaptureBeginsAndEndsOnce)
{
    CCaptureText capture("");
    CCommandCounter begun;
    CCommandCounter ended;
    capture.GetBeginCaptureEvent().AddListener(&begun.command);
    capture.GetEndCaptureEvent().AddListener(&ended.command);
    capture.EndCapture();
    EXPECT_EQ(0, ended.count);
    capture.BeginCapture();
    capture.BeginCapture();
    EXPECT_EQ(1, begun.count);
    EXPECT_TRUE(capture.IsCapturing());
    capture.EndCapture();
    // The capture is already over, so the repeated end adds nothing to the count.
    capture.EndCapture();
    EXPECT_EQ(1, ended.count);
    EXPECT_FALSE(capture.IsCapturing());
}

} // namespace
