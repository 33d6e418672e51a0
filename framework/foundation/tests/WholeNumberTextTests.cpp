// The whole-text checks: a text passes only when the number reader delivers all of it.
#include "framework/foundation/serialization/NumberText.h"

#include <gtest/gtest.h>

using namespace Morvik::Serialization;

// One row is judged by all four checks, so a limit of one type shows next to the others:
// "-2147483649" is one below the smallest int and fails there, yet still reads as a float and a
// double.
TEST(WholeNumberText, OnlyTextsThatReadWholeAsTheirTypePass)
{
    // White space around a number passes, as " 7 \n" shows, but white space alone does not. Of the
    // whole numbers in the table, "0" and "1" alone pass as bool. A value too small for a float,
    // such as "1e-50", still passes, while one too large, such as "1e39", does not.
    const struct
    {
        const char* text;
        bool isInt;
        bool isBool;
        bool isFloat;
        bool isDouble;
    } cases[] = {
        {"0", true, true, true, true},
        {"1", true, true, true, true},
        {" 7 \n", true, false, true, true},
        {"+7", true, false, true, true},
        {"-2147483648", true, false, true, true},
        {"-2147483649", false, false, true, true},
        {"2147483647", true, false, true, true},
        {"2147483648", false, false, true, true},
        {"2.75", false, false, true, true},
        {"0.40000000596", false, false, true, true},
        {"1e39", false, false, false, true},
        // At the float limit (the largest float plus half a step) a double no longer rounds to a float.
        {"3.4028235e38", false, false, true, true},
        {"0x1.fffffefffffffp127", false, false, true, true},
        {"0x1.ffffffp127", false, false, false, true},
        {"3.4028235677973366e38", false, false, false, true},
        {"-0x1.ffffffp127", false, false, false, true},
        {"1e999", false, false, false, false},
        {"1e-50", false, false, true, true},
        {"abc", false, false, false, false},
        {"12abc", false, false, false, false},
        {"1e300", false, false, false, true},
        {"nan", false, false, true, true},
        {"-inf", false, false, true, true},
        {"", false, false, false, false},
        {"  ", false, false, false, false},
    };
    for (const auto& c : cases) {
        // Names the text in a failure message, since the expectations below are shared by all
        // rows.
        SCOPED_TRACE(c.text);
        EXPECT_EQ(c.isInt, IsWholeIntText(c.text));
        EXPECT_EQ(c.isBool, IsWholeBoolText(c.text));
        EXPECT_EQ(c.isFloat, IsWholeFloatText(c.text));
        EXPECT_EQ(c.isDouble, IsWholeDoubleText(c.text));
    }
    // A null text is refused like an empty one.
    EXPECT_FALSE(IsWholeIntText(nullptr));
    EXPECT_FALSE(IsWholeFloatText(nullptr));
}
