/*
 * Checks the library's text helpers and two host queries. The Pascal strings here carry their
 * length in the first byte, so the tests read results back through Text, and the limits they try
 * are those of the destination buffer, of a given maximum and of the length byte itself.
 */
#include <gtest/gtest.h>

#include "host/library/CDAEError.h"
#include "host/library/HostFacts.h"
#include "host/library/PascalStrings.h"

#include <string>

namespace {
// The length comes from byte 0 and no terminator is looked for.
std::string Text(const unsigned char* p)
{
    return std::string(reinterpret_cast<const char*>(p + 1), p[0]);
}

std::string FirstVariant(const char* name, int32_t maxLength)
{
    char buffer[300];
    // Filled with x so that the result depends on the terminator CopyFirstNameVariant writes, not
    // on zeros already there.
    std::fill(std::begin(buffer), std::end(buffer), 'x');
    CopyFirstNameVariant(buffer, name, maxLength);
    return buffer;
}
} // namespace

TEST(NameVariants, LongestVariantThatFits)
{
    // The maximum does not count the terminator: "Bypass" has six characters and fits in 6, while
    // 4 leaves only "Byp".
    struct
    {
        const char* name;
        int32_t max;
        const char* expected;
    } cases[] = {
        {"Bypass\nByp", 4, "Byp"},
        {"Bypass\nByp", 10, "Bypass"},
        {"Bypass\nByp", 6, "Bypass"},
        {"Bypass\nByp", 2, "By"}, // the last variant, cut
        {"Gain", 2, "Ga"},
        {"", 5, ""},
        {"Long name\nShort\nS", 5, "Short"},
        {"Long name\nShort\nS", 1, "S"},
        {nullptr, 4, ""},
    };
    for (const auto& c : cases)
        EXPECT_EQ(FirstVariant(c.name, c.max), c.expected) << (c.name ? c.name : "(null)") << " / " << c.max;
}

TEST(PascalStrings, CopyAppendCompare)
{
    unsigned char source[256] = "\x05Hello";
    unsigned char destination[256] = {};
    CopyPascalString(source, destination);
    EXPECT_EQ(Text(destination), "Hello");

    unsigned char longText[256];
    longText[0] = 100;
    std::fill(longText + 1, longText + 101, 'a');
    unsigned char short64[64];
    // 63 characters and the length byte fill the 64 bytes exactly.
    CopyPascalString63(longText, short64);
    EXPECT_EQ(short64[0], 63);

    unsigned char text[256] = "\x03"
                              "abc";
    // The limit is for the whole result: "abc" takes three of the five, leaving room for "He".
    AppendPascalString(5, source, text);
    EXPECT_EQ(Text(text), "abcHe");
    AppendPascalString(5, source, text); // already full
    EXPECT_EQ(Text(text), "abcHe");

    const unsigned char empty1[1] = {0};
    const unsigned char empty2[1] = {0};
    EXPECT_TRUE(PascalStringsEqual(empty1, empty2));
    EXPECT_TRUE(PascalStringsEqual(nullptr, nullptr));
    EXPECT_FALSE(PascalStringsEqual(nullptr, empty1));
    // Both texts are five long by now, so the characters have to be compared.
    EXPECT_FALSE(PascalStringsEqual(source, text));
}

TEST(PascalStrings, PaddedNumbers)
{
    // The width is a minimum, so 1234 is not cut to 2; the sign counts towards it and the zeros go
    // in front of it.
    struct
    {
        int32_t n;
        int16_t width;
        const char* expected;
    } cases[] = {{7, 3, "007"}, {7, 0, "7"}, {1234, 2, "1234"}, {-5, 3, "0-5"}, {0, 1, "0"}};
    for (const auto& c : cases) {
        unsigned char text[256] = {0};
        AppendPaddedNumber(c.n, text, c.width);
        EXPECT_EQ(Text(text), c.expected);
    }
    unsigned char prefixed[256] = "\x05/Inst";
    AppendPaddedNumber(12, prefixed, 0);
    EXPECT_EQ(Text(prefixed), "/Inst12");

    // With 254 characters there is room for one more, so only the first digit of 123 goes in and
    // the length byte does not wrap.
    unsigned char full[256];
    full[0] = 254;
    std::fill(full + 1, full + 255, 'z');
    AppendPaddedNumber(123, full, 0); // stops at 255 characters
    EXPECT_EQ(full[0], 255);
    EXPECT_EQ(full[255], '1');
}

TEST(HostFacts, StemFormatChannelCounts)
{
    // Indexed by stem format; different formats may share a count, as 3 and 4 do.
    const int16_t expected[] = {1, 2, 3, 4, 4, 5, 6, 6, 7, 7, 8};
    for (int32_t format = 0; format <= 10; ++format)
        EXPECT_EQ(ChannelCountForStemFormat(format), expected[format]);
    for (int32_t bad : {11, -1, 1000}) {
        try {
            ChannelCountForStemFormat(bad);
            FAIL() << "no exception for " << bad;
        } catch (const CDAEError& e) {
            EXPECT_EQ(e.Code(), -7401);
        }
    }
    EXPECT_FALSE(IsOptionKeyDown());
}
