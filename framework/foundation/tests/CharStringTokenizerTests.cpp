/*
 * Checks that CCharStringTokenizer walks the fields of a string in both directions and ends in a
 * definite state. Forward and Backward collect the fields into vectors, so one table serves both
 * walks, and the other tests step by hand. In that table n separators give n + 1 fields, empty
 * ones included, while "" gives none. The source is a named local that outlives its tokenizer.
 */
#include "framework/foundation/core/CCharStringTokenizer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using Morvik::Core::CCharString;
using Morvik::Core::CCharStringTokenizer;

namespace {

std::vector<std::string> Forward(const char* text, char separator)
{
    const CCharString source(text);
    CCharStringTokenizer t(source, separator);
    std::vector<std::string> fields;
    for (t.First(); !t.IsAtEnd(); t.Next())
        fields.push_back(t.GetToken().GetString());
    // Past the end the token must read as "", not as the last field.
    EXPECT_STREQ("", t.GetToken().GetString());
    return fields;
}

std::vector<std::string> Backward(const char* text, char separator)
{
    const CCharString source(text);
    CCharStringTokenizer t(source, separator);
    std::vector<std::string> fields;
    // The walk runs from last to first, so inserting at the front restores the order of the text.
    for (t.Last(); !t.IsAtEnd(); t.Previous())
        fields.insert(fields.begin(), t.GetToken().GetString());
    return fields;
}

} // namespace

TEST(CharStringTokenizerTest, FieldsBothWays)
{
    typedef std::vector<std::string> F;
    const struct
    {
        const char* text;
        F fields;
    } cases[] = {
        {"a,b,", {"a", "b", ""}},
        {"", {}},
        {",x", {"", "x"}},
        {"a,,b", {"a", "", "b"}},
        {"abc", {"abc"}},
        {",", {"", ""}},
        {",,", {"", "", ""}},
        {"one,two,three", {"one", "two", "three"}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(c.fields, Forward(c.text, ',')) << '"' << c.text << '"';
        EXPECT_EQ(c.fields, Backward(c.text, ',')) << '"' << c.text << '"';
    }
}

TEST(CharStringTokenizerTest, EndIsSticky)
{
    const CCharString source("a,,b");
    CCharStringTokenizer t(source, ',');
    EXPECT_FALSE(t.IsAtEnd());
    t.First();
    t.Next();
    t.Next();
    EXPECT_STREQ("b", t.GetToken().GetString());
    EXPECT_FALSE(t.IsAtEnd());
    t.Next();
    EXPECT_TRUE(t.IsAtEnd());
    // Stepping on from the end stays there; First starts the walk again.
    t.Next();
    EXPECT_TRUE(t.IsAtEnd());
    t.First();
    EXPECT_FALSE(t.IsAtEnd());
    EXPECT_STREQ("a", static_cast<const CCharString&>(t).GetString());
}

TEST(CharStringTokenizerTest, ChangingDirection)
{
    const CCharString source("a,b,c");
    CCharStringTokenizer t(source, ',');
    t.First();
    t.Next();
    EXPECT_STREQ("b", t.GetToken().GetString());
    t.Previous();
    EXPECT_STREQ("a", t.GetToken().GetString());
    // Stepping back from the first field reaches the same end state as stepping on from the last.
    t.Previous();
    EXPECT_TRUE(t.IsAtEnd());

    t.Last();
    EXPECT_STREQ("c", t.GetToken().GetString());
    t.Previous();
    EXPECT_STREQ("b", t.GetToken().GetString());
    t.Next();
    EXPECT_STREQ("c", t.GetToken().GetString());
    t.Next();
    EXPECT_TRUE(t.IsAtEnd());
}
