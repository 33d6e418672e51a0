/*
 * Exercises the objects that describe parameters, curves, products and plain objects: which calls
 * notify, how null texts are kept and whether copies stand on their own. CWatch counts one event's
 * notifications while it is in scope, and Text reads a value through an info's formatter. Null is
 * not treated alike: the plain object info turns it into an empty text, while the parameter,
 * product and curve infos keep it null. Several tests delete the source before reading the copy,
 * so that shared memory would show.
 */
#include "framework/datamodel/CCurveInfo.h"
#include "framework/datamodel/CEnumToText.h"
#include "framework/datamodel/CObjectInfo.h"
#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/CProductInfo.h"
#include "framework/foundation/core/TCommand.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>

using namespace Morvik::DataModel;
using namespace Morvik::DataModel::Objects;

namespace {

struct SCounter
{
    int count = 0;
    void Hit() { ++count; }
};

// Counts the notifications of an event for the lifetime of the watch.
class CWatch
{
public:
    // The command is given the address of this watch's own counter, so a watch has to stay where
    // it was built. The counter is declared before the command and thus exists first.
    explicit CWatch(Morvik::Core::IEventProvider& event) : m_event(event), m_command(&m_counter, &SCounter::Hit)
    {
        m_event.AddListener(&m_command);
    }
    // The event is used here once more, so it must outlive the watch; the tests declare the watch
    // after the info.
    ~CWatch() { m_event.RemoveListener(&m_command); }
    int Count() const { return m_counter.count; }

private:
    Morvik::Core::IEventProvider& m_event;
    SCounter m_counter;
    Morvik::Core::TCommand<SCounter> m_command;
};

// The formatter hands back an array that the caller must release with delete[], so the text is
// copied out first. A null result reads as an empty string.
std::string Text(const IConstParamInfo& info, float value)
{
    char* text = nullptr;
    info.GetValueToText().ValueToText(value, &text);
    std::string result = text ? text : "";
    delete[] text;
    return result;
}

} // namespace

TEST(ObjectInfo, TextsAndNotifications)
{
    CObjectInfo info(nullptr, nullptr);
    EXPECT_STREQ("", info.GetName());
    EXPECT_STREQ("", info.GetComment());
    CWatch watch(info.GetInfoChangedEvents());
    info.SetName(nullptr);
    EXPECT_STREQ("", info.GetName());
    info.SetName("");
    info.SetName("");
    // Null, "" and "" again: three calls, three notifications, although the name was empty all
    // along.
    EXPECT_EQ(3, watch.Count());

    CObjectInfo source("A", "B");
    CWatch sourceWatch(source.GetInfoChangedEvents());
    info.CopyFrom(source);
    // Name and comment arrive together as one notification, 3 + 1 = 4.
    EXPECT_EQ(4, watch.Count());
    EXPECT_STREQ("A", info.GetName());
    EXPECT_STREQ("B", info.GetComment());

    CObjectInfo target("x", "y");
    CWatch targetWatch(target.GetInfoChangedEvents());
    target = source;
    EXPECT_EQ(1, targetWatch.Count());
    // Assignment carries over the texts but not the listeners, and leaves the source silent.
    EXPECT_EQ(0, sourceWatch.Count());
    EXPECT_STREQ("A", target.GetName());
}

TEST(ParamInfo, DefaultFormatterByType)
{
    // Types 0, 1 and 3 print whole numbers, so 1.4 gives "1"; types 2 and 7 print two decimals.
    struct SCase
    {
        int type;
        float value;
        const char* expected;
    } cases[] = {{2, 0.5f, "0.50"}, {0, 1.4f, "1"}, {1, 1.4f, "1"}, {3, 1.4f, "1"}, {7, 0.5f, "0.50"}};
    for (const SCase& c : cases) {
        CParamInfo info(c.type);
        EXPECT_EQ(c.expected, Text(info, c.value)) << c.type;
    }
    // A self-made formatter is owned even when told otherwise (checked by the leak sanitizer).
    CParamInfo notOwned(2, 0, 1, 0, nullptr, nullptr, nullptr, nullptr, false);
    EXPECT_EQ(nullptr, notOwned.GetName());
    EXPECT_EQ(nullptr, notOwned.GetUnit());
    EXPECT_EQ(nullptr, notOwned.GetComment());
}

TEST(ParamInfo, SettersNotifyOnRealChanges)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    CParamInfo info(2, 0.0f, 1.0f, 0.5f, "A");
    CWatch watch(info.GetInfoChangedEvents());
    info.SetMin(0.0f);
    info.SetMax(1.0f);
    info.SetDefault(0.5f);
    info.SetType(2);
    info.SetMin(nan);
    // Equal numbers are not announced, and NaN is neither stored nor announced.
    EXPECT_EQ(0, watch.Count());
    EXPECT_EQ(0.0f, info.GetMin());
    info.SetMin(-1.0f);
    info.SetMax(2.0f);
    info.SetDefault(0.0f);
    info.SetType(1);
    // Two limits, the default and the type each really change, giving one notification apiece.
    EXPECT_EQ(4, watch.Count());
    info.SetName("A");
    info.SetName("A");
    info.SetUnit(nullptr);
    info.SetComment("c");
    // Texts are not compared: the repeated "A" and the null unit count too, so 4 + 4 = 8.
    EXPECT_EQ(8, watch.Count());
    // A null formatter is ignored without a notification.
    info.SetValueToText(nullptr, true);
    EXPECT_EQ(8, watch.Count());
    // Passing true hands the new formatter to the info, so the test does not delete it.
    info.SetValueToText(new CEnumToText("x;y", 0), true);
    EXPECT_EQ(9, watch.Count());

    // The constructor stores NaN as given, and the setters then neither replace it nor notify.
    CParamInfo nanInfo(2, nan, nan, nan);
    CWatch nanWatch(nanInfo.GetInfoChangedEvents());
    nanInfo.SetMin(1.0f);
    nanInfo.SetMax(1.0f);
    nanInfo.SetDefault(1.0f);
    EXPECT_EQ(0, nanWatch.Count());
    EXPECT_TRUE(std::isnan(nanInfo.GetMin()));

    CParamInfo copy;
    CWatch copyWatch(copy.GetInfoChangedEvents());
    copy.CopyFrom(info);
    EXPECT_EQ(1, copyWatch.Count());
    EXPECT_STREQ("A", copy.GetName());
    EXPECT_EQ(nullptr, copy.GetUnit());
    EXPECT_STREQ("c", copy.GetComment());
    EXPECT_EQ(1, copy.GetType());
    EXPECT_EQ(-1.0f, copy.GetMin());
    EXPECT_EQ(2.0f, copy.GetMax());
    EXPECT_EQ(0.0f, copy.GetDefault());
    // Copying onto itself must not release the texts before they are read.
    copy.CopyFrom(copy);
    EXPECT_STREQ("A", copy.GetName());
}

TEST(ParamInfo, CopiesAreDeep)
{
    // Allocated on the heap so that it can be destroyed while its copies live on.
    CParamInfo* source
        = new CParamInfo(1, 0.0f, 1.0f, 0.0f, "Shape", "", "comment", new CEnumToText("Sine;Triangle", 0));
    CParamInfo copy(*source);
    CParamInfo viaInterface(static_cast<const IConstParamInfo&>(*source));
    // The formatter is duplicated along with the texts; a shared one would be gone after the
    // delete below.
    EXPECT_NE(&copy.GetValueToText(), &source->GetValueToText());
    delete source;
    EXPECT_STREQ("Shape", copy.GetName());
    EXPECT_STREQ("comment", viaInterface.GetComment());
    // The value picks the entry by position from 0, so 1 gives the second text.
    EXPECT_EQ("Triangle", Text(copy, 1.0f));
    EXPECT_EQ("Sine", Text(viaInterface, 0.0f));
}

TEST(ProductInfo, TextsAndCopies)
{
    CProductInfo empty(nullptr, nullptr, nullptr, nullptr);
    EXPECT_EQ(nullptr, empty.GetName());
    EXPECT_EQ(nullptr, empty.GetVersion());
    EXPECT_EQ(nullptr, empty.GetCopyright());
    EXPECT_EQ(nullptr, empty.GetComment());

    CProductInfo* source = new CProductInfo("Chorus", "2.0", "(c)", "Classic");
    // The cast selects construction from the read-only interface instead of the class's own copy
    // constructor.
    CProductInfo copy(static_cast<const IConstProductInfo&>(*source));
    CWatch watch(copy.GetInfoChangedEvents());
    delete source;
    EXPECT_STREQ("Chorus", copy.GetName());
    EXPECT_STREQ("2.0", copy.GetVersion());
    EXPECT_STREQ("(c)", copy.GetCopyright());
    EXPECT_STREQ("Classic", copy.GetComment());
    EXPECT_EQ(0, watch.Count());
}

TEST(CurveInfo, AxesDefaultsAndAssignment)
{
    CCurveInfo info;
    EXPECT_EQ(nullptr, info.GetName());
    EXPECT_EQ(nullptr, info.GetComment());
    EXPECT_EQ(0.0f, info.GetXInfo().GetMax());
    // The default curve is flat at the Y axis default, here 0, wherever it is evaluated.
    EXPECT_EQ(0.0f, info.GetDefaultCurve().Evaluate(5.0f));

    CWatch watch(info.GetInfoChangedEvents());
    CParamInfo y(2, 0.0f, 10.0f, 3.0f, "level");
    info.SetYInfo(y);
    // Replacing an axis notifies through the curve's own event, and so do the later edits made
    // directly on an axis, which bring the count to 3.
    EXPECT_EQ(1, watch.Count());
    EXPECT_EQ(3.0f, info.GetDefaultCurve().Evaluate(0.0f));
    info.GetYInfo().SetDefault(4.0f);
    // The default curve follows the Y default from 3 to 4 without being set itself.
    EXPECT_EQ(4.0f, info.GetDefaultCurve().Evaluate(0.0f));
    info.GetXInfo().SetMax(2.0f);
    EXPECT_EQ(3, watch.Count());

    CCurveInfo other("curve", "desc");
    other.SetXInfo(CParamInfo(2, -1.0f, 1.0f, 0.0f, "x"));
    CWatch otherWatch(other.GetInfoChangedEvents());
    info.Assign(other);
    // Both texts and both axes are taken over in one notification, 3 + 1 = 4.
    EXPECT_EQ(4, watch.Count());
    EXPECT_EQ(0, otherWatch.Count());
    EXPECT_STREQ("curve", info.GetName());
    EXPECT_STREQ("desc", info.GetComment());
    EXPECT_STREQ("x", info.GetXInfo().GetName());
    info.GetXInfo().SetMin(-5.0f);
    // The axes still report to this curve after the assignment; losing that link would leave the
    // count at 4.
    EXPECT_EQ(5, watch.Count());

    CCurveInfo copy(static_cast<const IConstCurveInfo&>(info));
    EXPECT_STREQ("curve", copy.GetName());
    EXPECT_EQ(-5.0f, copy.GetXInfo().GetMin());
    // Changing the original after the copy was made must leave the copy's name alone.
    info.SetName(nullptr);
    info.SetDescription("d2");
    EXPECT_EQ(nullptr, info.GetName());
    EXPECT_STREQ("curve", copy.GetName());
}
