/*
 * Checks how parameter values become display text, through number formats, lists of names and
 * templates filled from a parameter's description. The tests render through the Text helper, which
 * calls the converter by its common interface and frees what comes back, so they only compare
 * strings. Tables of rows cover rounding, unit prefixes and bounds, while listeners and clones
 * check change notification and independence from the source object.
 */
#include "framework/datamodel/CEnumToText.h"
#include "framework/datamodel/CParamDataToText.h"
#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/CParamValueToText.h"
#include "framework/foundation/core/TCommand.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

using namespace Morvik::DataModel::Objects;

namespace {

// ValueToText hands back an array that the caller must release with delete[]. A null result reads
// as an empty string, so a comparison with "" does not tell the two apart.
std::string Text(const IParamValueToText& object, float value)
{
    char* text = nullptr;
    object.ValueToText(value, &text);
    std::string result = text ? text : "";
    delete[] text;
    return result;
}

// Target of a bound command: count equals the number of times the command has run.
struct SCounter
{
    int count = 0;
    void Hit() { ++count; }
};

} // namespace

// Each row builds its own converter, so no setting carries over from the row before. For example,
// -1234 at 2 digits rounds to -1200, which "%.1f" then prints as "-1200.0".
TEST(ParamValueToText, TemplatesAndFormats)
{
    struct SCase
    {
        const char* format;
        // With prefixes on, the value is scaled before it is formatted: 1500 becomes 1.5 and
        // prints as "1.5k".
        bool prefixes;
        // Rounding is separate from the decimals of the format: 0.0123 at 2 digits is 0.012, which
        // "%.1f" still prints as "0.0" and "%.2f" as "0.01".
        int digits;
        const char* text;
        float value;
        const char* expected;
    } cases[] = {
        {"%.1f", false, -1, "{value}", 3.0f, "3.0"},
        {"%.1f", false, -1, "{value}", 0.0f, "0.0"},
        {"%.1f", false, 2, "{value}", 0.0f, "0.0"},
        {"%.1f", false, 2, "{value}", -1234.0f, "-1200.0"},
        {"%.1f", false, 2, "{value}", 0.0123f, "0.0"},
        {"%.2f", false, 2, "{value}", 0.0123f, "0.01"},
        {"%.1f", false, 3, "{value}", 12345.0f, "12300.0"},
        // No digits, or fewer, round nothing; one rounds to a single digit, a half away from zero on both sides.
        {"%.1f", false, 0, "{value}", 1234.5f, "1234.5"},
        {"%.1f", false, -2, "{value}", 1234.5f, "1234.5"},
        {"%.1f", false, 1, "{value}", 1234.5f, "1000.0"},
        {"%.1f", false, 1, "{value}", -1234.5f, "-1000.0"},
        {"%.0f", false, 2, "{value}", 1250.0f, "1300"},
        {"%.0f", false, 2, "{value}", -1250.0f, "-1300"},
        {"%.1f", false, 1, "{value}", 100.0f, "100.0"},
        {"%.1f", false, 3, "{value}", 99.96f, "100.0"},
        // From 17 digits on, as many as a double holds, a value is not rounded: at 299, rounding 1e-30 would scale
        // it past a double's range and print "nan". (Rounding a float to 9 digits or more changes none, so rows 17
        // and 20 show what is printed, not where the rounding stops.)
        {"%.3g", false, 16, "{value}", 1e-38f, "1e-38"},
        {"%.4f", false, 16, "{value}", 1234.5677f, "1234.5677"},
        {"%.3g", false, 17, "{value}", 1e-30f, "1e-30"},
        {"%.4f", false, 17, "{value}", -1234.5677f, "-1234.5677"},
        {"%.3g", false, 20, "{value}", 1e-30f, "1e-30"},
        {"%.3g", false, 299, "{value}", 1e-30f, "1e-30"},
        {"%.3g", false, 299, "{value}", -1e-30f, "-1e-30"},
        {"%.1f", false, 400, "{value}", 0.4f, "0.4"},
        {"%.3g", false, INT_MAX, "{value}", 1e-30f, "1e-30"},
        {"%.1f", false, -1, "Gain: {value} dB", 3.0f, "Gain: 3.0 dB"},
        {"%.1f", false, -1, "a{{b{value}", 3.0f, "a{b3.0"},
        {"%.1f", false, -1, "{other} x", 3.0f, "{other} x"},
        {"%.1f", false, -1, "50{value", 3.0f, "50{value"},
        {"%.1f", false, -1, "", 3.0f, ""},
        {"%.0f", true, -1, "{value}", 2000000.0f, "2M"},
        {"%.0f", true, -1, "{value}", 0.5f, "0"},
        {"%.1f", true, -1, "{value}", 1500.0f, "1.5k"},
        {"%.1f", true, -1, "{value}", 0.0005f, "0.5m"},
        {"%.1f", true, -1, "{value}", 999.0f, "999.0"},
        {"%.1f", true, -1, "{value}", 0.0000001f, "0.1\xB5"},
        // The prefixes run from pico to tera: past either end, and for a negative value or zero, there is none.
        {"%.1f", true, -1, "{value}", 1000.0f, "1.0k"},
        {"%.1f", true, -1, "{value}", 5e12f, "5.0T"},
        {"%.3g", true, -1, "{value}", 5e15f, "5e+15"},
        {"%.1f", true, -1, "{value}", 5e-10f, "0.5p"},
        {"%.3g", true, -1, "{value}", 5e-13f, "5e-13"},
        {"%.1f", true, -1, "{value}", -1500.0f, "-1500.0"},
        {"%.1f", true, -1, "{value}", 0.0f, "0.0"},
        {"%+.1f", false, -1, "{value}", 0.0f, "+0.0"},
        // A format that does not print one double falls back to "%.2f".
        {"%s", false, -1, "{value}", 1.5f, "1.50"},
        {"%d", false, -1, "{value}", 1.5f, "1.50"},
        {"%f %f", false, -1, "{value}", 1.5f, "1.50"},
        {"%%", false, -1, "{value}", 1.5f, "1.50"},
        {"%.1f%", false, -1, "{value}", 1.5f, "1.50"},
        {"%.1f%%", false, -1, "{value}", 50.0f, "50.0%"},
    };
    for (const SCase& c : cases) {
        CParamValueToText object(c.format, c.prefixes, c.text);
        object.SetSignificantDigits(c.digits);
        EXPECT_EQ(c.expected, Text(object, c.value)) << c.format << " " << c.text << " " << c.value;
    }
}

TEST(ParamValueToText, NanAndInfinityDoNotCrash)
{
    // The wording for these values is left open and only a non-empty text is asked. Prefixes and
    // rounding are both on, so that NaN and the infinities meet those steps too.
    CParamValueToText object("%.1f", true, "{value}");
    object.SetSignificantDigits(3);
    EXPECT_FALSE(Text(object, std::numeric_limits<float>::quiet_NaN()).empty());
    EXPECT_FALSE(Text(object, std::numeric_limits<float>::infinity()).empty());
    EXPECT_FALSE(Text(object, -std::numeric_limits<float>::infinity()).empty());
}

TEST(ParamValueToText, SettersNotifyOnlyOnChange)
{
    CParamValueToText object("%.1f", false, "{value}");
    SCounter counter;
    Morvik::Core::TCommand<SCounter> listener(&counter, &SCounter::Hit);
    object.GetChangedEvent().AddListener(&listener);
    // These four calls repeat what the object already holds. The constructor is given no digit
    // count, so this also fixes -1 as the initial one.
    object.SetText("{value}");
    object.SetFormat("%.1f");
    object.SetUseUnitPrefixes(false);
    object.SetSignificantDigits(-1);
    EXPECT_EQ(0, counter.count);
    // Now each setter changes its value once, and each change should notify exactly once.
    object.SetText("x{value}");
    object.SetFormat("%.2f");
    object.SetUseUnitPrefixes(true);
    object.SetSignificantDigits(2);
    EXPECT_EQ(4, counter.count);
    // The clone belongs to the caller. At 1234 the template, format, prefixes and digits set above
    // each alter the text, so a clone that lost one of them would compare unequal.
    IParamValueToText* clone = object.Clone();
    EXPECT_EQ(Text(object, 1234.0f), Text(*clone, 1234.0f));
    delete clone;
    // The event was given a pointer to a local command, so it is taken out before that command
    // goes out of scope.
    object.GetChangedEvent().RemoveListener(&listener);
}

// The rows fit adding 0.5 and cutting toward zero: -0.7 gives -0.2 and so index 0, where rounding
// to the nearest would give -1. Values such as 1e30 and NaN fit no int, so the bounds must hold
// before any conversion to an index.
TEST(EnumToText, RoundsAndBounds)
{
    CEnumToText shapes("Sine;Triangle", 0);
    struct SCase
    {
        float value;
        const char* expected;
    } cases[]
        = {{0.0f, "Sine"}, {0.3f, "Sine"}, {-0.7f, "Sine"}, {0.5f, "Triangle"}, {1.0f, "Triangle"}, {1.49f, "Triangle"},
            {1.5f, "Out Of Bounds"}, {2.0f, "Out Of Bounds"}, {-1.5f, "Out Of Bounds"}, {1e30f, "Out Of Bounds"},
            {-1e30f, "Out Of Bounds"}, {std::numeric_limits<float>::quiet_NaN(), "Out Of Bounds"}};
    for (const SCase& c : cases)
        EXPECT_EQ(c.expected, Text(shapes, c.value)) << c.value;

    // The second argument is the value of the first name: with 1 here, 1.0 selects "1" and 0.0
    // lies below the list.
    CEnumToText numbers("1;2;3", 1);
    EXPECT_EQ("1", Text(numbers, 1.0f));
    EXPECT_EQ("Out Of Bounds", Text(numbers, 0.0f));
    EXPECT_EQ("Out Of Bounds", Text(CEnumToText("", 0), 0.0f));
    EXPECT_EQ("Out Of Bounds", Text(CEnumToText(nullptr, 0), 0.0f));

    // Separators at the ends or side by side delimit empty names, so this list has five: "", "a",
    // "", "b" and "".
    CEnumToText pieces(";a;;b;", 0);
    ASSERT_EQ(5, pieces.GetCount());
    std::string list;
    for (int i = 0; i < 8000; ++i)
        list += (i ? ";v" : "v") + std::to_string(i);
    CEnumToText many(list.c_str(), 0);
    ASSERT_EQ(8000, many.GetCount());
    EXPECT_EQ("v0", Text(many, 0.0f));
    EXPECT_EQ("v4321", Text(many, 4321.0f));
    EXPECT_EQ("v7999", Text(many, 7999.0f));

    EXPECT_EQ("", Text(pieces, 0.0f));
    EXPECT_EQ("a", Text(pieces, 1.0f));
    EXPECT_EQ("", Text(pieces, 2.0f));
    EXPECT_EQ("b", Text(pieces, 3.0f));
    EXPECT_EQ("", Text(pieces, 4.0f));

    // The source is destroyed at the end of the inner block, so the clone must hold names of its
    // own rather than refer to the source's.
    IParamValueToText* clone = nullptr;
    {
        CEnumToText source("Sine;Triangle", 0);
        clone = source.Clone();
    }
    EXPECT_EQ("Triangle", Text(*clone, 1.0f));
    delete clone;
}

TEST(ParamDataToText, TokensOfTheHeldDescription)
{
    CParamDataToText object("%.1f", false, "{text_value} {unit}");
    // A blank description formats with its own default "%.2f" and has no unit.
    EXPECT_EQ("12.00 ", Text(object, 12.0f));
    // The null unit fills its token with nothing, while the space of the template before it stays.
    object.SetParamInfo(
        CParamInfo(2, 0.0f, 30.0f, 0.0f, "x", nullptr, nullptr, new CParamValueToText("%.1f", false, "{value}")));
    EXPECT_EQ("12.0 ", Text(object, 12.0f));

    // The listener joins after the first description was set, so the count covers only the next
    // one.
    SCounter counter;
    Morvik::Core::TCommand<SCounter> listener(&counter, &SCounter::Hit);
    object.GetChangedEvent().AddListener(&listener);
    CParamInfo delay(
        2, 0.0f, 30.0f, 20.0f, "Delay", "ms", "Average delay.", new CParamValueToText("%.1f", false, "{value}"));
    object.SetParamInfo(delay);
    EXPECT_EQ(1, counter.count);
    EXPECT_EQ("12.0 ms", Text(object, 12.0f));

    // The description's numbers go through formatting as the value does, so 0, 30 and 20 print
    // with one decimal. An unknown token stays as written, and a doubled brace prints as one.
    object.SetText("{name}|{comment}|{min}|{max}|{default}|{value}|{foo}|{{");
    EXPECT_EQ("Delay|Average delay.|0.0|30.0|20.0|1.5|{foo}|{", Text(object, 1.5f));

    // The text token asks the converter held by the description, so 1 prints as the name
    // "Triangle" instead of a number.
    CParamInfo shape(1, 0.0f, 1.0f, 0.0f, "Shape", "", nullptr, new CEnumToText("Sine;Triangle", 0));
    object.SetParamInfo(shape);
    object.SetText("{text_value}");
    EXPECT_EQ("Triangle", Text(object, 1.0f));

    object.SetText("a{b");
    EXPECT_EQ("a{b", Text(object, 1.0f));
    object.GetChangedEvent().RemoveListener(&listener);
}
