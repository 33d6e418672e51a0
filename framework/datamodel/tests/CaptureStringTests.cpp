/*
 * Exercises a string object that announces a new value only if the text differs, and whose begin
 * and end events fire once per capture. Null counts as the empty string throughout. The info
 * behind it follows another rule: setting its default notifies even if the text is the same, while
 * copying a whole info notifies once.
 */
#include "framework/datamodel/CCaptureString.h"

#include "testsupport/datamodel/DataModelTestSupport.h"

#include <gtest/gtest.h>

using Morvik::DataModel::Objects::CCaptureString;
using Morvik::DataModel::Objects::CStringInfo;

namespace {

using DataModelTest::CCommandCounter;

TEST(CaptureStringTest, StartsEmpty)
{
    CCaptureString string;
    EXPECT_STREQ("", string.GetValue());
    EXPECT_STREQ("", string.GetInfo().GetDefault());
    EXPECT_STREQ("", string.GetInfo().GetName());
    EXPECT_STREQ("", string.GetInfo().GetComment());
    EXPECT_FALSE(string.IsCapturing());
}

TEST(CaptureStringTest, NotifiesOnlyWhenTheTextChanges)
{
    CCaptureString string;
    CCommandCounter changed;
    string.GetValueChangedEvents().AddListener(&changed.command);
    // Null becomes "", which is already stored, so nothing is announced.
    string.SetValue(nullptr);
    EXPECT_EQ(0, changed.count);
    string.SetValue("abc");
    string.SetValue("abc");
    EXPECT_EQ(1, changed.count);
    EXPECT_STREQ("abc", string.GetValue());
    string.SetValue(nullptr);
    // Going from "abc" to null is a real change, to the empty text; the "" that follows is equal
    // to it and stays silent.
    EXPECT_EQ(2, changed.count);
    EXPECT_STREQ("", string.GetValue());
    string.SetValue("");
    EXPECT_EQ(2, changed.count);
}

TEST(CaptureStringTest, CaptureBeginsAndEndsOnce)
{
    CCaptureString string;
    CCommandCounter begun;
    CCommandCounter ended;
    string.GetBeginCaptureEvent().AddListener(&begun.command);
    string.GetEndCaptureEvent().AddListener(&ended.command);
    // Nothing has begun, so this end is dropped.
    string.EndCapture();
    EXPECT_EQ(0, ended.count);
    string.BeginCapture();
    string.BeginCapture();
    EXPECT_EQ(1, begun.count);
    // A capture does not lock the value; it only marks the span of an edit.
    string.SetValue("edited while captured");
    string.EndCapture();
    EXPECT_EQ(1, ended.count);
    EXPECT_FALSE(string.IsCapturing());
}

TEST(StringInfoTest, DefaultAndCopyNotifyOnce)
{
    CCaptureString string;
    CStringInfo& info = string.GetStringInfo();
    CCommandCounter changed;
    info.GetInfoChangedEvents().AddListener(&changed.command);
    info.SetDefault("x");
    info.SetDefault("x");
    // Two calls with the same text count twice, unlike SetValue on the string itself.
    EXPECT_EQ(2, changed.count);
    info.SetDefault(nullptr);
    EXPECT_STREQ("", string.GetInfo().GetDefault());

    CStringInfo source;
    source.SetName("name");
    source.SetComment("comment");
    source.SetDefault("default");
    changed.count = 0;
    // The cast makes the source a read-only interface. Three texts arrive, but listeners hear of
    // them once, after the count was reset.
    info.CopyFrom(static_cast<const Morvik::DataModel::Objects::IConstStringInfo&>(source));
    EXPECT_EQ(1, changed.count);
    EXPECT_STREQ("name", info.GetName());
    EXPECT_STREQ("comment", info.GetComment());
    EXPECT_STREQ("default", info.GetDefault());
}

} // namespace
