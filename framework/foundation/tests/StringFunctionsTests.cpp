/*
 * Checks the helpers for null-terminated strings: searching, number parsing, cutting UTF-8 text
 * and wildcard matching. The searches answer a position or -1, the parsers the number of
 * characters they used, so 0 means that no number was found. The tests share no state, and the
 * longer ones run a table of inputs through one call. Wildcard matching is checked twice: on
 * chosen cases, then against a small recursive matcher on every short text and pattern.
 */
#include "framework/foundation/core/StringFunctions.h"

#include <functional>
#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <string>
#include <vector>

using namespace Morvik::Core;

TEST(StringFunctionsTest, Searching)
{
    EXPECT_EQ(3, StringLength("abc"));
    EXPECT_EQ(0, StringLength(nullptr));
    EXPECT_EQ(2, FindCharInString("abc", 'c', 0));
    // The terminator can be searched for like any character; its index is the length, 3.
    EXPECT_EQ(3, FindCharInString("abc", '\0', 0));
    EXPECT_EQ(-1, FindCharInString("abc", 'a', 4));
    EXPECT_EQ(-1, FindCharInString("abc", 'a', 1));
    // Unlike the string's member, 0 also means "from the end".
    EXPECT_EQ(2, ReverseFindCharInString("aba", 'a', 0));
    EXPECT_EQ(2, ReverseFindCharInString("aba", 'a', -1));
    // The backward search begins at the given index: from 1 it passes the 'b' and finds the 'a' at
    // 0.
    EXPECT_EQ(0, ReverseFindCharInString("aba", 'a', 1));
    EXPECT_EQ(-1, ReverseFindCharInString("aba", 'z', 0));
    EXPECT_EQ(2, FindFirstOfFrom("ab.c;d", ".;", 0));
    // The answer counts from the start index, not from the beginning of the text: from 3, the ';'
    // at 4 is 1 away. The end of the text counts as a hit as well, so from 5 the answer is 1
    // though only 'd' is left, while a start already at the end gives -1.
    EXPECT_EQ(0, FindFirstOfFrom("ab.c;d", ".;", 2));
    EXPECT_EQ(1, FindFirstOfFrom("ab.c;d", ".;", 3));
    EXPECT_EQ(1, FindFirstOfFrom("ab.c;d", ".;", 5));
    EXPECT_EQ(-1, FindFirstOfFrom("ab.c;d", ".;", 6));
}

TEST(StringFunctionsTest, Parsing)
{
    double d = 0;
    // The four characters of "-1.5" are used; the 'x' ends the number without making the parse
    // fail.
    EXPECT_EQ(4, ParseDouble("-1.5x", &d));
    EXPECT_EQ(-1.5, d);
    EXPECT_EQ(0, ParseDouble("x", &d));
    EXPECT_EQ(0, ParseDouble(nullptr, &d));
    int i = 0;
    EXPECT_EQ(2, ParseLong("ff", &i, 16));
    EXPECT_EQ(255, i);
    EXPECT_EQ(3, ParseLong("-12;", &i, 10));
    EXPECT_EQ(-12, i);
    EXPECT_EQ(0, ParseLong(nullptr, &i, 10));
    // A number too large for an int is still used up whole, all 20 digits, and its value is held
    // at INT_MAX.
    EXPECT_EQ(20, ParseLong("99999999999999999999", &i, 10));
    EXPECT_EQ(INT_MAX, i);
}

TEST(StringFunctionsTest, AUtf8PrefixEndsBeforeACharacterNotInsideOne)
{
    const struct
    {
        const char* text;
        size_t limit;
        size_t expected;
    } cases[] = {
        {"abc", 5, 3},
        {"abc", 3, 3},
        {"abcd", 3, 3},
        // "é" is two bytes, "€" three: a cut inside one goes back to its start.
        {"a\xC3\xA9", 2, 1},
        {"a\xC3\xA9", 3, 3},
        {"\xE2\x82\xAC\xE2\x82\xAC", 5, 3},
        {"\xE2\x82\xAC", 2, 0},
        {"abc", 0, 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.expected, Utf8PrefixLength(c.text, std::strlen(c.text), c.limit)) << c.text << " " << c.limit;
}

TEST(StringFunctionsTest, Wildcards)
{
    EXPECT_TRUE(HasWildcard("midi.*"));
    EXPECT_FALSE(HasWildcard("midi.input"));
    EXPECT_FALSE(HasWildcard(nullptr));

    const struct
    {
        const char* text;
        const char* pattern;
        bool caseSensitive;
        // Ends the text and the pattern alike, as a terminator would: with ';', "abc;rest" against
        // "abc;other" compares "abc" with "abc".
        char end;
        bool match;
    } cases[] = {
        {"Hello.txt", "*.TXT", false, '\0', true},
        {"Hello.txt", "*.TXT", true, '\0', false},
        {"Hello.txt", "Hello*", true, '\0', true},
        {"", "*", true, '\0', true},
        {"", "", true, '\0', true},
        {"a", "", true, '\0', false},
        {"", "a", true, '\0', false},
        {"abc", "abc", true, '\0', true},
        {"abc", "abd", true, '\0', false},
        {"abc", "a*c", true, '\0', true},
        {"abbbc", "a*c", true, '\0', true},
        {"abcbd", "a*bd", true, '\0', true},
        {"aab", "*ab", true, '\0', true},
        {"ababc", "*abc", true, '\0', true},
        {"mississippi", "m*iss*ppi", true, '\0', true},
        {"mississippi", "m*iss*ppx", true, '\0', false},
        {"dsp.Gain", "dsp.*", true, '\0', true},
        {"midi.input3.channel", "midi.*.channel", true, '\0', true},
        {"midi.input3.value", "midi.*.channel", true, '\0', false},
        {"abc;rest", "abc;other", true, ';', true},
        {"ab;rest", "a*;x", true, ';', true},
        {"abc", "a**c", true, '\0', true},
        {"abc", "abc*", true, '\0', true},
        {"ab", "abc", true, '\0', false},
        // A "*" must be able to give back what it took more than once.
        {"aaabaabb", "*aab*a*", true, '\0', true},
        {"baaabaabb", "*aab*a*", true, '\0', true},
        {"abab", "*ab*ab", true, '\0', true},
        // A "*" in the text is a character like any other.
        {"a*xb", "a*b", true, '\0', true},
        {"c[*].p1", "c[*].p*", true, '\0', true},
        {"c[*]", "c[*]x", true, '\0', false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.match, MatchWildcard(c.text, c.pattern, c.caseSensitive, c.end))
            << '"' << c.text << "\" ~ \"" << c.pattern << '"';
    // A null text is not an empty one: "*" matches "" but not null.
    EXPECT_FALSE(MatchWildcard(nullptr, "*", true, '\0'));
    EXPECT_FALSE(MatchWildcard("a", nullptr, true, '\0'));
}

// Every short text and pattern over a small alphabet: "*" matches any run of characters, as a plain recursive
// reading of that rule says.
TEST(StringFunctionsTest, MatchWildcardAgreesWithTheRuleOnEveryShortCase)
{
    // The lambda reaches itself through the std::function it is stored in, hence the capture by
    // reference.
    const std::function<bool(const char*, const char*)> rule = [&rule](const char* text, const char* pattern) {
        if (*pattern == '\0')
            return *text == '\0';
        // A "*" either takes nothing more, and the pattern moves on, or takes one character and
        // stays to try again.
        if (*pattern == '*')
            return rule(text, pattern + 1) || (*text != '\0' && rule(text + 1, pattern));
        // At the end of the text the comparison fails first, since the pattern still has a
        // character here, so the recursion does not step past the terminator.
        return *text == *pattern && rule(text + 1, pattern + 1);
    };
    const std::function<void(std::string&, int, const char*, std::vector<std::string>&)> all
        = [&all](std::string& prefix, int length, const char* alphabet, std::vector<std::string>& out) {
              // Stored before the length is looked at, so every shorter string is listed too, the
              // empty one included.
              out.push_back(prefix);
              if (length == 0)
                  return;
              for (const char* c = alphabet; *c; ++c) {
                  prefix.push_back(*c);
                  all(prefix, length - 1, alphabet, out);
                  // Takes the character back for the next one; this also leaves scratch empty for
                  // the second list.
                  prefix.pop_back();
              }
          };
    std::vector<std::string> texts, patterns;
    std::string scratch;
    // Three characters up to length 7 give 1 + 3 + ... + 2187 = 3280 texts; up to length 5 they
    // give 364 patterns. With "*" in the alphabet, texts hold it as a plain character too.
    all(scratch, 7, "ab*", texts);
    all(scratch, 5, "ab*", patterns);
    int mismatches = 0;
    // Every mismatch is counted, but only the first five are printed, so a broken matcher does not
    // flood the log.
    for (const std::string& text : texts)
        for (const std::string& pattern : patterns)
            if (MatchWildcard(text.c_str(), pattern.c_str(), true, '\0') != rule(text.c_str(), pattern.c_str())
                && ++mismatches <= 5)
                ADD_FAILURE() << '"' << text << "\" ~ \"" << pattern << '"';
    EXPECT_EQ(0, mismatches);
}
