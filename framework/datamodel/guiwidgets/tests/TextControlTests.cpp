/*
 * Checks the text side of parameters: typed text turned into values, values formatted as text,
 * names of enumerated values, and plain strings shown or edited through viewers and controls.
 * Typed text is read as a leading number, limited to the range, stored in the parameter and then
 * replaced by the formatted value. Viewers format again when the value, unit, names or formatter
 * change, but tell listeners only when the text differs. As with other controls, an edit must end
 * on the object it was begun on, even when the control is rebound or destroyed.
 */
#include "WidgetsTestSupport.h"

#include "framework/datamodel/CCaptureString.h"
#include "framework/datamodel/CParamValueToText.h"
#include "framework/datamodel/controls/CParamTextControl.h"
#include "framework/datamodel/controls/CParamTextEnumValueBuilderString.h"
#include "framework/datamodel/controls/CParamTextViewer.h"
#include "framework/datamodel/controls/CStringControl.h"
#include "framework/datamodel/controls/CStringViewer.h"
#include "framework/datamodel/controls/NumberConversions.h"
#include "framework/foundation/core/CWorkBudget.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <memory>
#include <string>

using Morvik::Core::CWorkBudget;
using Morvik::DataModel::Controls::CParamTextControl;
using Morvik::DataModel::Controls::CParamTextViewer;
using Morvik::DataModel::Controls::CStringControl;
using Morvik::DataModel::Controls::CStringViewer;
using Morvik::DataModel::Controls::SaturatingTruncate;
using Morvik::DataModel::Objects::CCaptureString;
using Morvik::DataModel::Objects::CParamTextEnumValueBuilderString;
using Morvik::DataModel::Objects::CParamValueToText;
using WidgetsTest::CCommaLocale;
using WidgetsTest::CCounter;
using WidgetsTest::CTestParam;

namespace {

// ValueToText hands over an array that the caller must release with delete[]. The pointer starts
// as null, so a call that sets nothing gives an empty string.
std::string Text(const CParamValueToText& object, float value)
{
    char* text = nullptr;
    object.ValueToText(value, &text);
    std::string result = text ? text : "";
    delete[] text;
    return result;
}

// A parameter's value-to-text that counts, over all its copies, the texts it
// makes and the copies made of it.
class CCountingValueToText : public Morvik::DataModel::Objects::IParamValueToText
{
public:
    struct SCounts
    {
        int texts = 0;
        int copies = 0;
    };

    // Copies share the caller's counters by reference, so work done by any copy is added to the
    // same totals. The counters must therefore outlive the copies.
    explicit CCountingValueToText(SCounts& counts) : m_counts(counts) { }
    // The text is allocated with new[], as the release with delete[] in Text above requires.
    void ValueToText(float, char** text) const override
    {
        ++m_counts.texts;
        *text = new char[2]{'v', 0};
    }
    IParamValueToText* Clone() const override
    {
        ++m_counts.copies;
        return new CCountingValueToText(m_counts);
    }

private:
    SCounts& m_counts;
};

} // namespace

TEST(ParamTextControl, TypedTextClampsKeepsOrReadsTheLeadingNumber)
{
    struct SCase
    {
        const char* typed;
        float value;
        const char* shown;
    };
    // "12" is cut to 10 and "  -4" to 0. Text with no leading number, and NaN in either spelling,
    // keep the old 2.5. Infinities and 1e300 go to the nearer end. Letters after a number are
    // dropped, so "1.5k" is 1.5 and not 1500.
    const SCase cases[] = {
        {"12", 10.0f, "10.00 ms"},
        {"abc", 2.5f, "2.50 ms"},
        {"3.75xyz", 3.75f, "3.75 ms"},
        {"  -4", 0.0f, "0.00 ms"},
        {"nan", 2.5f, "2.50 ms"},
        {"-NaN(1)", 2.5f, "2.50 ms"},
        {"inf", 10.0f, "10.00 ms"},
        {"-inf", 0.0f, "0.00 ms"},
        {"1e300", 10.0f, "10.00 ms"},
        {"1.5k", 1.5f, "1.50 ms"},
    };
    for (const SCase& c : cases) {
        CTestParam param(2, 0, 10, 0, 2.5f);
        param.GetParamInfo().SetUnit("ms");
        CParamTextControl control(param);
        EXPECT_STREQ("2.50 ms", control.GetValue());
        control.SetValue(c.typed);
        EXPECT_FLOAT_EQ(c.value, param.GetValue()) << c.typed;
        EXPECT_STREQ(c.shown, control.GetValue()) << c.typed;
    }
}

TEST(ParamTextControl, ObserversSeeTheTypedTextThenTheFormattedValue)
{
    CTestParam param(2, 0, 10, 0, 2.5f);
    CParamTextControl control(param);
    CCounter changed(control.GetValueChangedEvents());
    control.SetValue("abc");
    // One event for "abc" as typed and one for the kept value formatted again. With only the
    // second, a text box would have no reason to replace what was typed.
    EXPECT_EQ(2, changed.count);
}

TEST(ParamTextControl, ReadsNumbersInTheCLocaleWhateverTheProcessLocale)
{
    CCommaLocale comma;
    // The machine may offer no such locale, and without one the test would prove nothing.
    if (!comma.IsActive())
        GTEST_SKIP() << "no locale with a decimal comma";
    CTestParam param(2, 0, 10, 0, 1.0f);
    CParamTextControl control(param);
    control.SetValue("3.75");
    // A reader that followed the process locale would stop at the dot and store 3.
    EXPECT_FLOAT_EQ(3.75f, param.GetValue());
    EXPECT_STREQ("3.75", control.GetValue());
}

TEST(ParamTextControl, CaptureCallsReachTheParameterEveryTime)
{
    CTestParam param(2, 0, 10, 0, 1.0f);
    CParamTextControl control(param);
    CCounter begun(control.GetBeginCaptureEvent());
    control.BeginCapture();
    control.BeginCapture();
    EXPECT_TRUE(control.IsCapturing());
    // Two begins make a single begin event, and one end is enough to close the edit.
    control.EndCapture();
    EXPECT_EQ(1, param.begins.count);
    EXPECT_EQ(1, begun.count);
    EXPECT_TRUE(param.Balanced());
}

// A box put back on its placeholder in the middle of its edit (its item removed by the value it set) ends the
// edit on the parameter it began it on, once; the end that comes after reaches the placeholder.
TEST(ParamTextControl, AnEditBegunEndsOnItsParameterWhenRebound)
{
    CTestParam edited(2, 0, 10, 0, 1.0f);
    CTestParam placeholder(2, 0, 0, 0, 0.0f);
    CParamTextControl control(edited);
    control.BeginCapture();
    // Moving to the placeholder must send the end to the first parameter now, since later calls go
    // to the new one.
    control.Connect(&placeholder);
    EXPECT_EQ(1, edited.begins.count);
    EXPECT_EQ(1, edited.ends.count);
    EXPECT_TRUE(edited.Balanced());
    // This late end goes to the placeholder, which has no edit open. The first parameter must not
    // get a second end.
    control.EndCapture();
    EXPECT_EQ(1, edited.ends.count);
    EXPECT_EQ(0, placeholder.begins.count);
    EXPECT_TRUE(placeholder.Balanced());
    // Without an edit, nothing ends.
    control.Connect(&edited);
    EXPECT_EQ(0, placeholder.ends.count);
    EXPECT_EQ(1, edited.ends.count);
}

TEST(ParamTextViewer, FormatsByTypeAndFollowsInfoChanges)
{
    CTestParam integer(1, 0, 10, 0, 3.0f);
    CParamTextViewer intViewer(integer);
    intViewer.GetFormatter().SetText("{value}");
    // "{value}" prints an integer without decimals and a float with at least one, while
    // "{text_value}" below gives two decimals.
    EXPECT_STREQ("3", intViewer.GetValue());

    CTestParam real(2, 0, 10, 0, 3.0f);
    CParamTextViewer viewer(real);
    viewer.GetFormatter().SetText("{value}");
    EXPECT_STREQ("3.0", viewer.GetValue());
    viewer.GetFormatter().SetText("{text_value} {unit}");
    CCounter changed(viewer.GetValueChangedEvents());
    real.GetParamInfo().SetUnit("Hz");
    EXPECT_STREQ("3.00 Hz", viewer.GetValue());
    EXPECT_EQ(1, changed.count);
    // 3.001 still prints as 3.00, so the text is unchanged and listeners are not told.
    real.SetValue(3.001f);
    EXPECT_EQ(1, changed.count);
}

TEST(ParamTextViewer, ANewParameterOrDescriptionIsCopiedAndFormattedOnce)
{
    // Also when a spent work budget skips what the formatter's change sets off.
    const struct
    {
        const char* name;
        // When set, a work budget of zero is in force during the change and the reading of the
        // text.
        bool spentBudget;
        bool connect;
    } cases[] = {{"connect", false, true}, {"connect, budget spent", true, true}, {"unit", false, false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        CTestParam first(2, 0, 10, 0, 1.0f);
        CTestParam second(2, 0, 10, 0, 2.0f);
        CCountingValueToText::SCounts counts;
        second.GetParamInfo().SetValueToText(new CCountingValueToText(counts), true);
        CParamTextViewer viewer(c.connect ? first : second);
        // Building the viewer may already have formatted or copied; clearing the counters leaves
        // just the change under test.
        counts = {};
        std::unique_ptr<CWorkBudget> budget(c.spentBudget ? new CWorkBudget(0) : nullptr);
        if (c.connect)
            viewer.Connect(&second);
        else
            second.GetParamInfo().SetUnit("Hz");
        // The space comes from the format and remains when the unit is empty.
        EXPECT_STREQ(c.connect ? "v " : "v Hz", viewer.GetValue());
        // One text and one copy: formatting once for the parameter and again for the formatter
        // would give two.
        EXPECT_EQ(1, counts.texts);
        EXPECT_EQ(1, counts.copies);
    }
}

TEST(ParamTextViewer, EnumerationNamesThroughTheBuilderString)
{
    CTestParam shape(1, 0, 1, 0, 0.0f);
    CParamTextEnumValueBuilderString names(shape.GetParamInfo());
    CParamTextViewer viewer(shape);
    // Names are separated by semicolons and taken in order from the lowest value, so 0 is "Sine"
    // and 1 is "Triangle".
    names.SetValue("Sine;Triangle");
    EXPECT_STREQ("Sine ", viewer.GetValue());
    shape.SetValue(1.0f);
    EXPECT_STREQ("Triangle ", viewer.GetValue());
    // New names must reach the viewer although the value stays at 1.
    names.SetValue("Up;Down");
    EXPECT_STREQ("Down ", viewer.GetValue());
}

TEST(ParamValueToText, PrintsInTheCLocaleAndBoundsWideFormats)
{
    CCommaLocale comma;
    if (!comma.IsActive())
        GTEST_SKIP() << "no locale with a decimal comma";
    CParamValueToText decimal("%.2f", false, "{value}");
    EXPECT_EQ("3.75", Text(decimal, 3.75f));
    // The format asks for 600 characters and the result is cut to 511. "1.000000" takes the last 8
    // of the 600, so what is kept is all spaces.
    CParamValueToText wide("%600f", false, "{value}");
    const std::string text = Text(wide, 1.0f);
    EXPECT_EQ(511u, text.size());
    EXPECT_EQ(std::string(511, ' '), text);
}

TEST(NumberConversions, TruncationSaturates)
{
    // Truncation goes toward zero. Values beyond the int range stop at its ends and NaN gives 0,
    // where a plain cast would be undefined.
    EXPECT_EQ(3, SaturatingTruncate(3.9));
    EXPECT_EQ(-3, SaturatingTruncate(-3.9));
    EXPECT_EQ(INT_MAX, SaturatingTruncate(1e30));
    EXPECT_EQ(INT_MIN, SaturatingTruncate(-1e30));
    EXPECT_EQ(0, SaturatingTruncate(std::nan("")));
}

TEST(StringViewer, ReconnectionFiresOnlyWhenTheTextDiffers)
{
    CCaptureString first, same, other;
    first.SetValue("abc");
    same.SetValue("abc");
    other.SetValue("abd");
    CStringViewer viewer(first);
    CCounter changed(viewer.GetValueChangedEvents());
    // Another object with an equal text: the viewer compares the texts, not the objects, and stays
    // silent.
    viewer.Connect(&same);
    EXPECT_EQ(0, changed.count);
    viewer.Connect(&other);
    EXPECT_EQ(1, changed.count);
    other.SetValue("xyz");
    EXPECT_EQ(2, changed.count);
    EXPECT_STREQ("xyz", viewer.GetValue());
}

TEST(StringControl, OneCapturePerEditAndEndedWhenRebound)
{
    CCaptureString first, second;
    CCounter firstBegins(first.GetBeginCaptureEvent());
    CCounter firstEnds(first.GetEndCaptureEvent());
    {
        // The inner block destroys the control while its edit on the second string is open, and
        // that edit must be ended too.
        CStringControl control(first);
        // Nothing has begun, so this end must not reach the string; the count of ends below would
        // otherwise be 2.
        control.EndCapture();
        control.BeginCapture();
        control.BeginCapture();
        control.SetValue("typed");
        EXPECT_STREQ("typed", first.GetValue());
        // Ends the open edit on the first string, as no EndCapture was called for it.
        control.Connect(&second);
        EXPECT_FALSE(first.IsCapturing());
        control.BeginCapture();
    }
    EXPECT_EQ(1, firstBegins.count);
    EXPECT_EQ(1, firstEnds.count);
    EXPECT_FALSE(second.IsCapturing());
}

TEST(ParamTextViewer, EnumerationNamesStartAtTheRoundedMinimum)
{
    // The first text stands for int(-3 + 0.5) = -2, which the enumeration
    // reaches from the values that round up to it: -3 shows "A", -2 "B".
    CTestParam steps(1, -3.0f, 0.0f, 0.0f, -3.0f);
    CParamTextEnumValueBuilderString names(steps.GetParamInfo());
    CParamTextViewer viewer(steps);
    names.SetValue("A;B;C");
    EXPECT_STREQ("A ", viewer.GetValue());
    steps.SetValue(-2.0f);
    EXPECT_STREQ("B ", viewer.GetValue());
}
