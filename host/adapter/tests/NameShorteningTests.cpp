#include "host/adapter/ShortenName.h"

#include <gtest/gtest.h>

namespace {

struct SShortenCase
{
    const char* name;
    int maximum;
    const char* expected;
};

TEST(ShortenName, Cases)
{
    const SShortenCase cases[] = {
        {"Zandor's Chorus S", 31, "Zandor's Chorus S"}, // fits: unchanged
        {"Stereo Delay Unit", 16, "Stereo DelayUnit"}, // one too long: the last space goes
        {"Stereo Delay Unit", 10, "StrDelUnit"}, // vowels go word by word
        {"Ab(c)", 2, "A("}, // lower case, then the cut
        {"Word", 0, ""}, // nothing left
        {"ZD Chorus (Stereo)", 8, "ZDC(Str)"}, // parentheses and upper case stay
        {"a,b.c", 3, "abc"}, // punctuation first
        {"Commma", 5, "Commm"}, // vowels go before doubled letters
        {"ZZZZ", 2, "ZZ"}, // upper case only goes by the cut
        {"echo unit", 4, "eunt"}, // a word's first letter stays, a vowel too
        {"bcd", 1, "b"}, // and a lower-case one
    };
    for (const SShortenCase& c : cases) {
        const Morvik::Core::CCharString result = ShortenName(c.name, c.maximum);
        EXPECT_STREQ(c.expected, result.GetString()) << c.name << " / " << c.maximum;
        EXPECT_LE(result.GetLength(), c.maximum) << c.name;
    }
}

TEST(ShortenName, RemoveSpacesDropsTheRightmost)
{
    EXPECT_STREQ("a b cd", RemoveSpaces("a b c d", 6).GetString());
    EXPECT_STREQ("a bcd", RemoveSpaces("a b c d", 5).GetString());
}

TEST(ShortenName, DoubledLettersKeepTheFirstOfARun)
{
    Morvik::Core::CCharString word("BOOOK");
    EXPECT_EQ(0, DropDoubledLetters(word, 2));
    EXPECT_STREQ("BOK", word.GetString());
}

} // namespace
