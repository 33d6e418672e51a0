/*
 * Converts integers into a CCharString that the caller passes in, and compares the digits or the
 * string's capacity. The digits must not depend on the global locale, and the flag decides whether
 * the string's buffer may shrink.
 */
#include "framework/foundation/core/IntegerToText.h"

#include <gtest/gtest.h>

#include <climits>
#include <locale>

using Morvik::Core::CCharString;
using Morvik::Core::IntegerToText;

TEST(IntegerToTextTest, DecimalDigitsReplaceTheText)
{
    // INT_MIN is the edge case: its magnitude, 2147483648, does not fit an int, so plain negation
    // would overflow.
    const struct
    {
        int value;
        const char* text;
    } cases[] = {
        {0, "0"},
        {7, "7"},
        {-1, "-1"},
        {1234567, "1234567"},
        {INT_MAX, "2147483647"},
        {INT_MIN, "-2147483648"},
    };
    for (const auto& c : cases) {
        CCharString text("previous content");
        IntegerToText(c.value, text, true, 256);
        EXPECT_STREQ(c.text, text.GetString());
    }
}

TEST(IntegerToTextTest, NoGroupingWhateverTheGlobalLocale)
{
    // A locale that groups thousands must not reach the text.
    struct Grouping : std::numpunct<char>
    {
        char do_thousands_sep() const override { return ','; }
        std::string do_grouping() const override { return "\3"; }
    };
    // The locale owns the new facet and deletes it. The previous locale is put back before the
    // check so that other tests do not run with grouping.
    const std::locale previous = std::locale::global(std::locale(std::locale::classic(), new Grouping));
    CCharString text;
    IntegerToText(1234567, text, false);
    std::locale::global(previous);
    EXPECT_STREQ("1234567", text.GetString());
}

TEST(IntegerToTextTest, ShrinkFlagReachesTheAssignment)
{
    CCharString text("a text long enough to need a big block");
    const int capacity = text.GetCapacity();
    // Without the flag the big buffer is kept for one digit; with it the capacity falls to 4.
    IntegerToText(5, text, false);
    EXPECT_EQ(capacity, text.GetCapacity());
    IntegerToText(5, text, true);
    EXPECT_EQ(4, text.GetCapacity());
}
