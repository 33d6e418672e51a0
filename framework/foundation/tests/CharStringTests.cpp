/*
 * Pins down what CCharString reports through GetCount, GetCapacity, GetLength and GetString after
 * each operation. The count takes in the terminating NUL and the length does not, so "abc" has
 * count 4 and length 3; a count of 0 also occurs and still reads as "". The tests build their own
 * strings and share no state, so they can run in any order. Where many inputs matter, a local
 * table is walked with a fresh string for the row, and the failure message names the input.
 */
#include "framework/foundation/core/CCharString.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstring>
#include <stdexcept>
#include <string>

using Morvik::Core::CCharString;

TEST(CharStringTest, NullAndEmptyTextsAreEquivalent)
{
    const CCharString fromNull(static_cast<const char*>(nullptr));
    const CCharString fromEmpty("");
    const CCharString byDefault;
    // Null and default construction give count 0, with not even a NUL counted, while "" gives 1.
    // The difference must not show in the text, the length or a comparison.
    EXPECT_EQ(0, fromNull.GetCount());
    EXPECT_EQ(0, fromNull.GetCapacity());
    EXPECT_EQ(1, fromEmpty.GetCount());
    EXPECT_EQ(0, byDefault.GetCount());
    for (const CCharString* s : {&fromNull, &fromEmpty, &byDefault}) {
        ASSERT_NE(nullptr, s->GetString());
        EXPECT_STREQ("", s->GetString());
        EXPECT_EQ(0, s->GetLength());
    }
    EXPECT_TRUE(fromNull == fromEmpty);
    EXPECT_TRUE(fromNull == static_cast<const char*>(nullptr));
    EXPECT_TRUE(fromEmpty == "");
    EXPECT_FALSE(fromNull != fromEmpty);
}

TEST(CharStringTest, CopyOfEmptyHasTheNulOnly)
{
    const CCharString empty;
    const CCharString copy(empty);
    // Copying does not keep the count: the source has 0, the copy has 1 for its NUL.
    EXPECT_EQ(1, copy.GetCount());
    EXPECT_STREQ("", copy.GetString());
}

TEST(CharStringTest, AssignThenAppendGrowsGeometrically)
{
    CCharString s;
    s = "abc";
    // Three characters and the NUL fill a block of exactly 4. Appending two more needs 3 + 2 + 1 =
    // 6, and the block goes to 8 rather than 6, which leaves room for the next append.
    EXPECT_EQ(4, s.GetCount());
    EXPECT_EQ(4, s.GetCapacity());
    s.Append("de");
    EXPECT_EQ(6, s.GetCount());
    EXPECT_EQ(8, s.GetCapacity());
    EXPECT_STREQ("abcde", s.GetString());
}

TEST(CharStringTest, AssignmentsAreDeepAndSurviveSelfReference)
{
    CCharString a("hello");
    CCharString b(a);
    b.Append("!");
    EXPECT_STREQ("hello", a.GetString());
    EXPECT_STREQ("hello!", b.GetString());
    a = a;
    EXPECT_STREQ("hello", a.GetString());
    // Index 2 of "hello" starts "llo". The source overlaps the destination, so the old block must
    // not be released or overwritten before the text has been taken from it.
    a = a.GetString() + 2; // text from inside its own block
    EXPECT_STREQ("llo", a.GetString());
    // Growing may move the block while the argument still refers to it, so "llo" + "llo" comes out
    // right only if the source survives the move. The next append does the same with a raw
    // pointer, whose "llo" starts at index 3.
    a.Append(a);
    EXPECT_STREQ("llollo", a.GetString());
    a.Append(a.GetString() + 3);
    EXPECT_STREQ("llollollo", a.GetString());
    a.Set(static_cast<const char*>(nullptr), false);
    EXPECT_EQ(0, a.GetCount());
    // After a null text Detach has no block to hand over, although shrinking was not asked for.
    EXPECT_EQ(nullptr, a.Detach());
}

TEST(CharStringTest, SetWithoutShrinkKeepsTheBlock)
{
    CCharString s("a rather long text of forty characters..");
    const int capacity = s.GetCapacity();
    s.Set("x", false);
    EXPECT_EQ(capacity, s.GetCapacity());
    EXPECT_STREQ("x", s.GetString());
    // With shrinking allowed the long block is given up. "y" needs 2 characters, yet the new
    // capacity is 4, so a capacity may exceed the count even after a shrink.
    s.Set("y", true);
    EXPECT_EQ(4, s.GetCapacity());
}

TEST(CharStringTest, AdoptDetachAndDuplicate)
{
    char* buffer = new char[6];
    std::strcpy(buffer, "hello");
    // The flag true hands the buffer over instead of copying it, hence the same pointer below. The
    // string is not told the size, so count and capacity both come from the text: 5 + 1 = 6. The
    // test does not delete the buffer: ownership leaves through Detach and returns through
    // SetAttached.
    CCharString adopted(buffer, true);
    EXPECT_EQ(buffer, adopted.GetString());
    EXPECT_EQ(6, adopted.GetCount());
    EXPECT_EQ(6, adopted.GetCapacity());

    char other[] = "copy";
    // With false the text is copied, which an array on the stack needs, since it must not be
    // adopted.
    const CCharString copied(other, false);
    EXPECT_NE(other, copied.GetString());
    EXPECT_STREQ("copy", copied.GetString());

    char* detached = adopted.Detach();
    EXPECT_EQ(buffer, detached);
    EXPECT_EQ(0, adopted.GetCount());
    EXPECT_EQ(0, adopted.GetCapacity());
    adopted.SetAttached(detached);
    EXPECT_STREQ("hello", adopted.GetString());
    adopted.SetAttached(nullptr);
    EXPECT_EQ(0, adopted.GetCount());

    // Even a string with count 0 yields a real block holding a NUL, so the caller can read and
    // delete[] the result without a null check.
    char* duplicate = CCharString().Duplicate();
    EXPECT_EQ('\0', duplicate[0]);
    delete[] duplicate;
    duplicate = copied.Duplicate();
    EXPECT_STREQ("copy", duplicate);
    delete[] duplicate;
}

TEST(CharStringTest, GetStringAt)
{
    const CCharString s("abc");
    EXPECT_EQ(s.GetString() + 1, s.GetStringAt(1));
    // The index may equal the length, where it reaches the NUL: for "abc" 0 to 3 are valid, and 4
    // or -1 give null.
    EXPECT_EQ('\0', *s.GetStringAt(3));
    EXPECT_EQ(nullptr, s.GetStringAt(4));
    EXPECT_EQ(nullptr, s.GetStringAt(-1));
    EXPECT_STREQ("", CCharString().GetStringAt(0));
}

TEST(CharStringTest, Ordering)
{
    EXPECT_TRUE(CCharString("abc") < CCharString("abd"));
    // The first differing character decides, not the length: "b" is shorter than "abc" but sorts
    // after it.
    EXPECT_FALSE(CCharString("b") < CCharString("abc"));
    EXPECT_TRUE(CCharString() < CCharString("a"));
    EXPECT_TRUE(CCharString("x") != "y");
}

TEST(CharStringTest, ToDouble)
{
    double d = 0;
    // A leading number is enough and the rest is ignored; with no number at the front the result
    // is false.
    EXPECT_TRUE(CCharString("2.5dB").ToDouble(d));
    EXPECT_EQ(2.5, d);
    EXPECT_FALSE(CCharString("dB").ToDouble(d));
    EXPECT_FALSE(CCharString().ToDouble(d));
}

TEST(CharStringTest, FindChar)
{
    const CCharString abc("abc");
    EXPECT_EQ(2, abc.FindChar('c', 0));
    // The NUL counts as a character that can be found, at the index equal to the length. A start
    // of 4 lies beyond it and finds nothing.
    EXPECT_EQ(3, abc.FindChar('\0', 0));
    EXPECT_EQ(-1, abc.FindChar('a', 4));
    EXPECT_EQ(-1, abc.FindChar('a', 1));
    EXPECT_EQ(0, CCharString().FindChar('\0', 0));
    // A negative start is the start: nothing before the text is read.
    EXPECT_EQ(3, abc.FindChar('\0', -3));
    EXPECT_EQ(0, abc.FindChar('a', -1));
    const CCharString aba("aba");
    // Searching backwards, -1 means from the end and a start past the end is clipped to it. From 1
    // the search sees 'b' first and goes on down to the 'a' at 0.
    EXPECT_EQ(2, aba.ReverseFindChar('a', -1));
    EXPECT_EQ(0, aba.ReverseFindChar('a', 0));
    EXPECT_EQ(0, aba.ReverseFindChar('a', 1));
    EXPECT_EQ(2, aba.ReverseFindChar('a', 9));
    EXPECT_EQ(-1, aba.ReverseFindChar('z', -1));
}

TEST(CharStringTest, FindStringAndCount)
{
    const CCharString abc("abc");
    EXPECT_EQ(1, abc.FindString("b", 1));
    EXPECT_EQ(-1, abc.FindString("b", 2));
    EXPECT_EQ(-1, abc.FindString("b", 3));
    EXPECT_EQ(-1, abc.FindString("x", 0));
    // An empty pattern is not found in a string with count 0, though it is found at the start of
    // "abc" below.
    EXPECT_EQ(-1, CCharString().FindString("", 0));
    EXPECT_EQ(-1, abc.FindString(nullptr, 0));
    EXPECT_EQ(0, abc.FindString("a", -2));
    EXPECT_EQ(0, abc.FindString("", -2));
    // Matches do not overlap: after the one at 0 the search resumes at 2, so "aaaa" holds "aa"
    // twice, not three times.
    EXPECT_EQ(2, CCharString("aaaa").CountOccurrences("aa"));
    EXPECT_EQ(4, CCharString("aaaa").CountOccurrences("a"));
    EXPECT_EQ(0, CCharString("aaaa").CountOccurrences(""));
    EXPECT_EQ(0, CCharString("aaaa").CountOccurrences(nullptr));
    EXPECT_EQ(0, CCharString().CountOccurrences("a"));
}

TEST(CharStringTest, Truncate)
{
    // Truncate can shorten but not lengthen: 5 leaves "abc" as it is. A negative length acts as 0,
    // and the NUL stays counted, so the result has count 1 rather than 0.
    const struct
    {
        int length;
        const char* expected;
        int count;
    } cases[] = {
        {0, "", 1},
        {5, "abc", 4},
        {-3, "", 1},
        {2, "ab", 3},
        {3, "abc", 4},
    };
    for (const auto& c : cases) {
        CCharString s("abc");
        s.Truncate(c.length);
        EXPECT_STREQ(c.expected, s.GetString()) << c.length;
        EXPECT_EQ(c.count, s.GetCount()) << c.length;
    }
}

TEST(CharStringTest, ClearReserveAndAppend)
{
    CCharString s("abcdefghij");
    s.Clear(false);
    EXPECT_EQ(0, s.GetCount());
    // Ten characters and the NUL need 11, held in a block of 12. Clear(false) drops the text but
    // keeps that block for reuse; Clear(true) gives it up.
    EXPECT_EQ(12, s.GetCapacity());
    s.Clear(true);
    EXPECT_EQ(nullptr, s.Detach());

    CCharString r;
    r.Reserve(50, true);
    // Reserving turns a count of 0 into 1, as the new block starts with a NUL. The size asked for
    // leaves the NUL out, so 50 needs a capacity of at least 51.
    EXPECT_EQ(1, r.GetCount());
    EXPECT_GE(r.GetCapacity(), 51);
    EXPECT_STREQ("", r.GetString());
    CCharString t("keep");
    t.Reserve(2, true); // below the current length: the text stays
    EXPECT_STREQ("keep", t.GetString());
    t.Reserve(100, true);
    EXPECT_STREQ("keep", t.GetString());
    EXPECT_GE(t.GetCapacity(), 101);

    CCharString a;
    a.Append(CCharString());
    EXPECT_EQ(1, a.GetCount());
    a.Append(static_cast<const char*>(nullptr));
    a.Append("");
    EXPECT_EQ(1, a.GetCount());
    // The length given decides, not the NUL, so two characters of "xyz" are taken. A null buffer
    // is ignored whatever length comes with it.
    a.AppendBuffer("xyz", 2);
    EXPECT_STREQ("xy", a.GetString());
    a.AppendBuffer(nullptr, 5);
    EXPECT_STREQ("xy", a.GetString());
    CCharString b;
    b.AppendBuffer("q", 0);
    EXPECT_EQ(1, b.GetCount());
}

TEST(CharStringTest, GrowingPastTheLargestStringThrowsAndKeepsTheText)
{
    CCharString s("abc");
    // The limit must be checked before anything changes: adding the NUL to INT_MAX would overflow
    // an int, and the text and count have to survive the exception.
    EXPECT_THROW(s.Reserve(INT_MAX), std::length_error);
    EXPECT_THROW(s.Reserve(CCharString::kMaxLength + 1), std::length_error);
    EXPECT_STREQ("abc", s.GetString());
    EXPECT_EQ(4, s.GetCount());
}

TEST(CharStringTest, ToLowerFoldsAsciiOnly)
{
    // The escape ends at Z, which is no hex digit. The byte 0xC4 is outside ASCII and stays, while
    // the Z after it is still folded.
    CCharString s("AbC-\xC4Z");
    s.ToLower();
    EXPECT_STREQ("abc-\xC4z", s.GetString());
    CCharString empty;
    empty.ToLower();
    EXPECT_EQ(0, empty.GetCount());
}

TEST(CharStringTest, Insert)
{
    // Positions 0 to 3 are valid for "abc", with 3 appending. Anything outside, and a null or
    // empty text, leaves the string unchanged.
    const struct
    {
        const char* text;
        int position;
        const char* expected;
    } cases[] = {
        {"X", 3, "abcX"},
        {"X", 4, "abc"},
        {"X", 0, "Xabc"},
        {"XY", 1, "aXYbc"},
        {"X", -1, "abc"},
        {nullptr, 1, "abc"},
        {"", 1, "abc"},
    };
    for (const auto& c : cases) {
        CCharString s("abc");
        s.Insert(c.text, c.position);
        EXPECT_STREQ(c.expected, s.GetString()) << c.position;
        EXPECT_EQ(static_cast<int>(std::strlen(c.expected)) + 1, s.GetCount());
    }
    CCharString empty;
    empty.Insert("new", 0);
    EXPECT_STREQ("new", empty.GetString());
    CCharString self("ab");
    // The inserted text lies in the block that is being shifted: "a" + "ab" + "b" gives "aabb".
    self.Insert(self.GetString(), 1);
    EXPECT_STREQ("aabb", self.GetString());
}

TEST(CharStringTest, Replace)
{
    // The scan runs left to right and does not look again at what it put in. An empty pattern
    // replaces nothing, and replacing a text by itself still counts as a replacement.
    const struct
    {
        const char* text;
        const char* pattern;
        const char* replacement;
        int n;
        const char* expected;
    } cases[] = {
        {"abxab", "ab", "x", 2, "xxx"},
        {"aaa", "a", "", 3, ""},
        {"abc", "z", "y", 0, "abc"},
        {"abc", "", "y", 0, "abc"},
        {"", "a", "b", 0, ""},
        {"a.b.c", ".", "::", 2, "a::b::c"},
        {"aaaa", "aa", "b", 2, "bb"},
        {"xay", "a", "long replacement", 1, "xlong replacementy"},
        {"abc", "abc", "abc", 1, "abc"},
    };
    for (const auto& c : cases) {
        CCharString s(c.text);
        EXPECT_EQ(c.n, s.Replace(c.pattern, c.replacement)) << c.text << " " << c.pattern;
        EXPECT_STREQ(c.expected, s.GetString()) << c.text << " " << c.pattern;
        // Catches a stored length left over from before the text shrank or grew.
        EXPECT_EQ(s.GetLength(), static_cast<int>(std::strlen(s.GetString())));
    }
    CCharString gone("aaa");
    gone.Replace("a", "");
    // Removing the whole text leaves count 0, unlike Truncate(0), which leaves 1.
    EXPECT_EQ(0, gone.GetCount());
    CCharString nullReplacement("abc");
    EXPECT_EQ(1, nullReplacement.Replace("b", nullptr));
    EXPECT_STREQ("ac", nullReplacement.GetString());
}

TEST(CharStringTest, AssignLeftAndMid)
{
    const CCharString abc("abc");
    // Both ends are inclusive, so 0..0 is "a". A negative first acts as 0, a last past the end is
    // clipped, and a first beyond the last gives "".
    const struct
    {
        int first, last;
        const char* expected;
    } mids[] = {
        {1, 10, "bc"},
        {3, 5, ""},
        {0, 0, "a"},
        {2, 1, ""},
        {0, 2, "abc"},
        {-2, 1, "ab"},
    };
    for (const auto& m : mids) {
        // The old text shows that the output is replaced even when the result is empty.
        CCharString out("old");
        abc.Mid(m.first, m.last, out);
        EXPECT_STREQ(m.expected, out.GetString()) << m.first << ".." << m.last;
        EXPECT_EQ(static_cast<int>(std::strlen(m.expected)), out.GetLength());
    }
    const struct
    {
        int n;
        const char* expected;
    } lefts[] = {{10, "abc"}, {2, "ab"}, {0, ""}, {-1, ""}, {3, "abc"}};
    for (const auto& l : lefts) {
        CCharString out("old");
        out.AssignLeft(abc, l.n);
        EXPECT_STREQ(l.expected, out.GetString()) << l.n;
        EXPECT_EQ(static_cast<int>(std::strlen(l.expected)), out.GetLength());
    }
    CCharString self("hello");
    // Source and output are the same object: indexes 1 to 3 of "hello" are "ell", and its first
    // two characters "el".
    self.AssignMid(self, 1, 3);
    EXPECT_STREQ("ell", self.GetString());
    self.AssignLeft(self, 2);
    EXPECT_STREQ("el", self.GetString());
}

TEST(CharStringTest, FormatAfterReserve)
{
    CCharString s;
    s.Reserve(50, true);
    const int capacity = s.GetCapacity();
    s.Format("line %d: ", 12);
    EXPECT_STREQ("line 12: ", s.GetString());
    // Nine characters and the NUL. They fit the reserved block, so the capacity must not change.
    EXPECT_EQ(10, s.GetCount());
    EXPECT_EQ(capacity, s.GetCapacity());
    s.Format("midi.input%d.channel", 3);
    EXPECT_STREQ("midi.input3.channel", s.GetString());
}

TEST(CharStringTest, FormatOfAnyLengthGrowsTheBlock)
{
    for (size_t length : {0u, 1u, 49u, 50u, 51u, 255u, 256u, 257u, 5000u}) {
        const std::string expected(length, 'x');
        CCharString s;
        s.Format("%s", expected.c_str());
        EXPECT_EQ(expected, s.GetString());
        EXPECT_EQ(static_cast<int>(length), s.GetLength());
        EXPECT_GE(s.GetCapacity(), s.GetCount());
    }
    CCharString small("ab");
    // The temporary std::string lives until the end of the full expression, so its text is valid
    // while Format reads it.
    small.Format("%s-%d-%s", std::string(300, 'y').c_str(), 7, "end");
    EXPECT_EQ(std::string(300, 'y') + "-7-end", small.GetString());
}

TEST(CharStringTest, FormatMayReadItsOwnText)
{
    CCharString s("abc");
    // The arguments point into the string being formatted, so its text must stay intact until
    // formatting has finished.
    s.Format("%s/%s", s.GetString(), s.GetString());
    EXPECT_STREQ("abc/abc", s.GetString());
    // Formatting writes one character here, but it is a NUL. The count must follow the text up to
    // the first NUL, giving 1 and not 2.
    s.Format("%c", '\0');
    EXPECT_EQ(1, s.GetCount());
    EXPECT_STREQ("", s.GetString());
}
