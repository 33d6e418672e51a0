/*
 * Pins down how plug-in controls translate between host values, numbered steps and text. Host
 * values span the full signed 32-bit range, and a control spreads its steps across it, so many
 * cases go from step to host value with DiscreteToControlValue and then to text or back. The
 * discrete control is covered first, then the on/off control with its own words and keys, and last
 * the list that holds controls under one-based indices and reports errors by throwing CDAEError.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "host/library/CDAEError.h"
#include "host/library/CPluginControlList.h"
#include "host/library/CPluginControl_Discrete.h"
#include "host/library/CPluginControl_OnOff.h"
#include "host/library/HostValueConversions.h"

namespace {

constexpr int32_t kMin = int32_t(0x80000000u);
constexpr int32_t kMax = 0x7FFFFFFF;

// Filling the buffer with 'x' exposes a missing terminator, since the returned string runs to the
// first zero byte. The length excludes that terminator, so 299 is the largest that fits here, and
// even a zero or negative length must still write one.
std::string ValueText(CPluginControl& control, int32_t length, int32_t value)
{
    char buffer[300];
    std::memset(buffer, 'x', sizeof buffer);
    control.ConvertValueToString(buffer, length, value);
    return buffer;
}

} // namespace

TEST(PluginControlDiscrete, StartsAtDefaultStepAndCountsSteps)
{
    CPluginControl_Discrete control(0x6761696E, "Gain\nGn", 0, 10, 5, 1);
    EXPECT_EQ(control.GetValue(), HostValueFromInteger(5, 0, 10));
    EXPECT_EQ(control.GetDiscreteValue(), 5);
    // Both ends count as steps: 10 - 0 + 1 = 11.
    EXPECT_EQ(control.GetNumSteps(), 11);
    EXPECT_EQ(control.GetID(), 0x6761696Eu);
    EXPECT_EQ(control.GetHostFlag(), 1);
    EXPECT_EQ(control.GetDefaultValue(), HostValueFromInteger(5, 0, 10));
    EXPECT_EQ(control.GetAuxQueryA(), 0);
    EXPECT_EQ(control.GetAuxQueryB(), 0);
    EXPECT_EQ(control.GetAuxQueryC(), 0);
}

TEST(PluginControlDiscrete, ValueTextFitsOrBecomesStar)
{
    CPluginControl_Discrete control(1, "Steps", 0, 1000, 0, 0);
    // A number that does not fit is replaced by a star, never cut, because a shortened number
    // would read as a different value: 1000 needs four characters, so length 3 gives "*" and
    // length 4 gives "1000".
    struct Case
    {
        int32_t step;
        int32_t length;
        const char* text;
    } cases[] = {
        {1000, 3, "*"},
        {999, 3, "999"},
        {1000, 4, "1000"},
        {0, 1, "0"},
        {5, 0, ""},
        {7, -3, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(ValueText(control, c.length, control.DiscreteToControlValue(c.step)), c.text)
            << c.step << " in " << c.length;

    CPluginControl_Discrete negative(1, "Offset", -50, 50, 0, 0);
    EXPECT_EQ(ValueText(negative, 10, negative.DiscreteToControlValue(-42)), "-42");
    EXPECT_EQ(ValueText(negative, 10, kMin), "-50");
    EXPECT_EQ(ValueText(negative, 10, kMax), "50");
}

TEST(PluginControlDiscrete, TextToValueReadsLeadingNumberAndClamps)
{
    CPluginControl_Discrete control(1, "Steps", 0, 10, 0, 0);
    // Leading blanks are skipped and reading stops at the first character that is not part of the
    // number, so "  3dB" gives 3. Text without a number lands on step 0. The twenty-digit rows
    // exceed even 64 bits and must clamp to the nearer end instead of wrapping round.
    struct Case
    {
        const char* text;
        int32_t step;
    } cases[] = {
        {"7", 7},
        {"  3dB", 3},
        {"-4", 0},
        {"99", 10},
        {"abc", 0},
        {"", 0},
        {nullptr, 0},
        {"99999999999999999999", 10},
        {"-99999999999999999999", 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(control.ConvertStringToValue(c.text), control.DiscreteToControlValue(c.step))
            << (c.text ? c.text : "(null)");
}

TEST(PluginControlDiscrete, AcceptsOnlyNumberKeys)
{
    CPluginControl_Discrete control(1, "Steps", 0, 10, 0, 0);
    for (char c : std::string("0123456789.-+:|"))
        EXPECT_TRUE(control.IsKeyValid(c)) << c;
    EXPECT_TRUE(control.IsKeyValid(28));
    EXPECT_TRUE(control.IsKeyValid(29));
    EXPECT_TRUE(control.IsKeyValid(8));
    for (char c : std::string("aZo, \t"))
        EXPECT_FALSE(control.IsKeyValid(c)) << c;
}

TEST(PluginControlDiscrete, SetDefaultKeepsNearestStep)
{
    CPluginControl_Discrete control(1, "Steps", 0, 10, 0, 0);
    // A point 100000 below the middle of steps 3 and 4, thus nearer to 3. Halving before adding
    // keeps the sum inside 32 bits.
    int32_t between = (control.DiscreteToControlValue(3) / 2) + (control.DiscreteToControlValue(4) / 2) - 100000;
    control.SetDefaultValue(between);
    EXPECT_EQ(control.GetDefaultValue(), control.DiscreteToControlValue(3));
    EXPECT_NE(control.GetDefaultValue(), between);
}

TEST(PluginControlDiscrete, NameVariantFitsLength)
{
    // The newline separates a long and a short name. Length 4 is too small for the six letters of
    // "Bypass", so "Byp" is chosen; at length 2 neither fits and the short one is cut. A null
    // buffer must be tolerated.
    CPluginControl_Discrete control(1, "Bypass\nByp", 0, 1, 0, 0);
    char name[40];
    control.GetNameOfLength(name, 31, 0x5063544C);
    EXPECT_STREQ(name, "Bypass");
    control.GetNameOfLength(name, 4, 0);
    EXPECT_STREQ(name, "Byp");
    control.GetNameOfLength(name, 2, 0);
    EXPECT_STREQ(name, "By");
    control.GetNameOfLength(nullptr, 5, 0);
}

TEST(PluginControlOnOff, TextsBothWays)
{
    CPluginControl_OnOff control(0x62797061, "Bypass\nByp", 0, 1, nullptr, nullptr);
    int32_t on = control.DiscreteToControlValue(1);
    int32_t off = control.DiscreteToControlValue(0);
    EXPECT_EQ(on, kMax);
    EXPECT_EQ(off, kMin);
    EXPECT_EQ(control.GetValue(), off);

    // Letter case is ignored, and whatever is not recognised as "on", including empty and null
    // text, means off.
    struct Case
    {
        const char* text;
        int32_t value;
    } cases[]
        = {{"ON", on}, {"on", on}, {"On", on}, {"off", off}, {"OFF", off}, {"maybe", off}, {"", off}, {nullptr, off}};
    for (const Case& c : cases)
        EXPECT_EQ(control.ConvertStringToValue(c.text), c.value) << (c.text ? c.text : "(null)");

    // At one character "On" and "Off" would both shrink to "O", so digits are used; from two
    // characters on, the word is cut to fit.
    EXPECT_EQ(ValueText(control, 1, on), "1");
    EXPECT_EQ(ValueText(control, 1, off), "0");
    EXPECT_EQ(ValueText(control, 0, on), "");
    EXPECT_EQ(ValueText(control, 2, on), "On");
    EXPECT_EQ(ValueText(control, 2, off), "Of");
    EXPECT_EQ(ValueText(control, 31, off), "Off");
}

TEST(PluginControlOnOff, OwnTextsOnlyWhenBothGiven)
{
    CPluginControl_OnOff both(1, "Mode", 1, 0, "Active", "Resting");
    EXPECT_EQ(both.GetDiscreteValue(), 1);
    EXPECT_EQ(ValueText(both, 31, both.GetValue()), "Active");
    EXPECT_EQ(both.ConvertStringToValue("resting"), both.DiscreteToControlValue(0));
    EXPECT_EQ(both.ConvertStringToValue("ACTIVE"), both.DiscreteToControlValue(1));

    // With one text null the pair is dropped as a whole, so "Active" is not used either.
    CPluginControl_OnOff one(1, "Mode", 1, 0, "Active", nullptr);
    EXPECT_EQ(ValueText(one, 31, one.GetValue()), "On");

    std::string longText(400, 'a');
    CPluginControl_OnOff longTexts(1, "Mode", 1, 0, longText.c_str(), longText.c_str());
    // Custom texts are capped at 254 characters, although the requested length would allow 299.
    EXPECT_EQ(ValueText(longTexts, 299, longTexts.GetValue()).size(), 254u);
}

TEST(PluginControlOnOff, KeysAddLettersOfOnAndOff)
{
    CPluginControl_OnOff control(1, "Bypass", 0, 1, nullptr, nullptr);
    EXPECT_TRUE(control.IsKeyValid('o'));
    EXPECT_TRUE(control.IsKeyValid('O'));
    EXPECT_TRUE(control.IsKeyValid('n'));
    EXPECT_TRUE(control.IsKeyValid('5'));
    // Keys are matched by exact case, unlike whole texts in ConvertStringToValue.
    EXPECT_FALSE(control.IsKeyValid('N'));
    EXPECT_FALSE(control.IsKeyValid('f'));
}

TEST(PluginControlList, IndicesAreOneBasedAndErrorsThrowCodes)
{
    CPluginControlList list;
    auto* first = new CPluginControl_OnOff(1, "A", 0, 1, nullptr, nullptr);
    auto* second = new CPluginControl_Discrete(2, "B", 0, 4, 2, 1);
    list.Add(first);
    list.Add(second);
    EXPECT_EQ(list.GetCount(), 2);
    EXPECT_EQ(list.Get(1), first);
    EXPECT_EQ(list.Get(2), second);
    // 0 and 3 sit just outside a list of two. INT32_MIN matters because subtracting one from it
    // before the range check would overflow.
    for (int32_t bad : {0, -1, 3, INT32_MIN, INT32_MAX}) {
        EXPECT_FALSE(list.IsValidIndex(bad));
        try {
            list.Get(bad);
            ADD_FAILURE() << bad;
        } catch (const CDAEError& e) {
            EXPECT_EQ(e.Code(), -7300);
        }
    }
    try {
        list.Add(nullptr);
        ADD_FAILURE();
    } catch (const CDAEError& e) {
        // A refused null must leave the list as it was, hence the count of 2 checked afterwards.
        EXPECT_EQ(e.Code(), -7053);
    }
    EXPECT_EQ(list.GetCount(), 2);
}
