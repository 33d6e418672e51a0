/*
 * Checks a set of name and text pairs: exact lookup, replacement, removal, copying, iteration
 * order and the static getters that parse a stored text. Walk and Names turn a set into plain
 * vectors, which the order tests compare with literal lists or with TableOrder, a separate
 * computation of the hash and the chaining. CForwardingAttributes hides the concrete set, so that
 * ForEach has to work through the interface. The tests share no state; each builds its own sets.
 */
#include "framework/foundation/containers/CNamedAttributes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

using Morvik::Containers::CNamedAttributes;
using Morvik::Containers::IConstNamedAttributes;
using Morvik::Containers::TIConstValueIterator;

namespace {

using Pairs = std::vector<std::pair<std::string, std::string>>;

// Names and values of a set, walked in step as a saver walks them.
Pairs Walk(const IConstNamedAttributes& attributes)
{
    std::unique_ptr<TIConstValueIterator<const char*>> names(attributes.GetNames());
    std::unique_ptr<TIConstValueIterator<const char*>> values(attributes.GetValues());
    Pairs pairs;
    // A new iterator stands at the end, so without First the loop would not run and a full set
    // would look empty.
    names->First();
    values->First();
    while (!names->IsAtEnd()) {
        EXPECT_FALSE(values->IsAtEnd());
        pairs.emplace_back(names->Get(), values->Get());
        names->Next();
        values->Next();
    }
    EXPECT_TRUE(values->IsAtEnd());
    return pairs;
}

std::vector<std::string> Names(const IConstNamedAttributes& attributes)
{
    std::vector<std::string> names;
    for (const auto& pair : Walk(attributes))
        names.push_back(pair.first);
    return names;
}

TEST(NamedAttributes, LookupIsExactAndCaseSensitive)
{
    CNamedAttributes attributes;
    EXPECT_EQ(attributes.GetAttribute("absent"), nullptr);
    attributes.SetAttribute("Name", "upper");
    attributes.SetAttribute("name", "lower");
    attributes.SetAttribute("empty", nullptr);
    EXPECT_STREQ(attributes.GetAttribute("Name"), "upper");
    EXPECT_STREQ(attributes.GetAttribute("name"), "lower");
    EXPECT_EQ(attributes.GetAttribute("NAME"), nullptr);
    // A null value is an empty text, not an absent attribute.
    ASSERT_NE(attributes.GetAttribute("empty"), nullptr);
    EXPECT_STREQ(attributes.GetAttribute("empty"), "");
    EXPECT_EQ(attributes.GetCount(), 3u);
}

TEST(NamedAttributes, SettingANameAgainReplacesItsValue)
{
    CNamedAttributes attributes;
    attributes.SetAttribute("a", "1");
    attributes.SetAttribute("a", "2");
    EXPECT_EQ(attributes.GetCount(), 1u);
    EXPECT_STREQ(attributes.GetAttribute("a"), "2");
    // A value taken from the set itself.
    attributes.SetAttribute("a", attributes.GetAttribute("a"));
    // The argument pointed at the very text being replaced, so the setter must be done reading it
    // before the old text is let go.
    EXPECT_STREQ(attributes.GetAttribute("a"), "2");
}

TEST(NamedAttributes, RemoveAndClear)
{
    CNamedAttributes attributes;
    // ex, fs and id share a bucket: removing from the middle of a chain.
    for (const char* name : {"id", "ex", "fs", "x"})
        attributes.SetAttribute(name, name);
    // Each of the three hashes to 625, for instance 5 * 105 + 100 for id, and 625 % 193 is bucket
    // 46. The chain reads fs, ex, id, so removing ex must link fs to id.
    attributes.RemoveAttribute("ex");
    attributes.RemoveAttribute("absent");
    EXPECT_EQ(attributes.GetAttribute("ex"), nullptr);
    EXPECT_EQ(Names(attributes), (std::vector<std::string>{"fs", "id", "x"}));
    EXPECT_EQ(attributes.GetCount(), 3u);

    attributes.Clear();
    EXPECT_EQ(attributes.GetCount(), 0u);
    // An emptied set still reports the starting size of 193 buckets.
    EXPECT_EQ(attributes.GetBucketCount(), 193u);
    EXPECT_EQ(attributes.GetAttribute("id"), nullptr);
    EXPECT_TRUE(Walk(attributes).empty());
}

TEST(NamedAttributes, NullNamesAreIgnored)
{
    CNamedAttributes attributes;
    attributes.SetAttribute(nullptr, "v");
    attributes.RemoveAttribute(nullptr);
    EXPECT_EQ(attributes.GetAttribute(nullptr), nullptr);
    EXPECT_EQ(attributes.GetCount(), 0u);
}

// The iteration order is the order in which a set is saved.
TEST(NamedAttributes, IterationFollowsBucketsThenChainsMostRecentFirst)
{
    CNamedAttributes attributes;
    // cursor goes in eighth but hashes to 400294, which is bucket 12, and so is walked first. id,
    // ex and fs share bucket 46 and come out in reverse order of insertion. x and y hash to their
    // own character codes, 120 and 121, and stand side by side.
    const char* inserted[] = {"id", "x", "y", "width", "height", "image", "param_id", "cursor", "opacity", "ex", "fs"};
    for (const char* name : inserted)
        attributes.SetAttribute(name, (std::string(name) + "-value").c_str());
    EXPECT_EQ(attributes.GetBucketCount(), 193u);
    const std::vector<std::string> expected
        = {"cursor", "fs", "ex", "id", "opacity", "image", "x", "y", "height", "width", "param_id"};
    EXPECT_EQ(Names(attributes), expected);
    for (const auto& pair : Walk(attributes))
        EXPECT_EQ(pair.second, pair.first + "-value");

    // Replacing a value keeps the place of its name.
    attributes.SetAttribute("id", "other");
    EXPECT_EQ(Names(attributes), expected);
}

// The saving order: buckets of the 5h + c hash in index order, the most recent name first
// within a bucket.
std::vector<std::string> TableOrder(const std::vector<std::string>& inserted, uint32_t buckets)
{
    std::vector<std::pair<uint32_t, size_t>> keys;
    for (size_t i = 0; i < inserted.size(); ++i) {
        uint32_t hash = 0;
        // Each character is sign-extended, so a byte above 127 is added as a negative number, and
        // the unsigned sum wraps modulo 2^32. The set's own hash has to do the same for the two
        // orders to agree on such names.
        for (const char c : inserted[i])
            hash = 5 * hash + static_cast<uint32_t>(static_cast<int32_t>(static_cast<signed char>(c)));
        // The second part of the key falls as i rises, so a later name sorts first within its
        // bucket: for three names it is 3, 2 and 1. No two keys are equal, which leaves std::sort
        // just one possible result.
        keys.emplace_back(hash % buckets, inserted.size() - i);
    }
    std::vector<size_t> order(inserted.size());
    for (size_t i = 0; i < order.size(); ++i)
        order[i] = i;
    std::sort(order.begin(), order.end(), [&keys](size_t a, size_t b) { return keys[a] < keys[b]; });
    std::vector<std::string> names;
    for (size_t i : order)
        names.push_back(inserted[i]);
    return names;
}

// A set of a few names keeps them without a table; it saves, copies and removes in the
// table's order before and after it has held more than kListedAttributes names.
TEST(NamedAttributes, FewAndManyNamesKeepTheTableOrder)
{
    const uint32_t listed = CNamedAttributes::kListedAttributes;
    // The counts around the limit cover the step from list to table; 1 covers a lone name, and
    // listed + 24 a table that went on filling.
    for (const uint32_t count : {1u, listed - 1, listed, listed + 1, listed + 24}) {
        SCOPED_TRACE(count);
        // ex, fs and id share a bucket and come first, so that a chain is moved into the table.
        std::vector<std::string> inserted = {"ex", "id", "fs"};
        for (uint32_t i = 3; i < count; ++i)
            inserted.push_back("n" + std::to_string(i));
        // Matters for a count of 1, where the three fixed names are cut down to ex.
        inserted.resize(count);
        CNamedAttributes attributes;
        for (const std::string& name : inserted)
            attributes.SetAttribute(name.c_str(), ("v" + name).c_str());
        EXPECT_EQ(Names(attributes), TableOrder(inserted, 193));
        for (const std::string& name : inserted)
            EXPECT_STREQ(attributes.GetAttribute(name.c_str()), ("v" + name).c_str());

        // A copy takes the names as they are saved, each put first in its bucket.
        const std::vector<std::string> copied = TableOrder(Names(attributes), 193);
        // The original walks its shared bucket as fs, id, ex. Putting each at the head of the
        // bucket in turn reverses the chain, so the copy walks it as ex, id, fs.
        const CNamedAttributes copy(attributes);
        EXPECT_EQ(Names(copy), copied);
        // Into a set that once held a table.
        CNamedAttributes cleared;
        // The bound is inclusive: listed + 1 names take the set past the limit before it is
        // cleared.
        for (uint32_t i = 0; i <= listed; ++i)
            cleared.SetAttribute(("c" + std::to_string(i)).c_str(), "c");
        cleared.Clear();
        cleared.CopyFrom(attributes);
        EXPECT_EQ(Names(cleared), copied);
        EXPECT_STREQ(cleared.GetAttribute(inserted[0].c_str()), ("v" + inserted[0]).c_str());

        // ex went in first and stands last in its chain, so this removes a tail. With a count of 1
        // it empties the set.
        attributes.RemoveAttribute(inserted[0].c_str());
        inserted.erase(inserted.begin());
        EXPECT_EQ(Names(attributes), TableOrder(inserted, 193));
        EXPECT_EQ(attributes.GetCount(), count - 1);
    }
}

TEST(NamedAttributes, GrowthRehashesInBucketOrderAndKeepsEveryName)
{
    CNamedAttributes attributes;
    for (int i = 0; i < 193; ++i)
        attributes.SetAttribute(("n" + std::to_string(i)).c_str(), std::to_string(i).c_str());
    // 193 names in 193 buckets still fit; one name more than there are buckets brings the larger
    // table.
    EXPECT_EQ(attributes.GetBucketCount(), 193u);
    attributes.SetAttribute("n193", "193");
    EXPECT_EQ(attributes.GetBucketCount(), 389u);
    EXPECT_EQ(attributes.GetCount(), 194u);
    for (int i = 0; i < 194; ++i)
        EXPECT_STREQ(attributes.GetAttribute(("n" + std::to_string(i)).c_str()), std::to_string(i).c_str());

    // Moving the chains reverses the order of names that land in one bucket:
    // n105 was inserted before n110 yet comes first.
    const std::vector<std::string> firstNames = {"n100", "n101", "n102", "n103", "n104", "n105", "n110", "n106", "n111",
        "n107", "n112", "n108", "n113", "n109", "n114", "n115"};
    // n105 and n110 both hash to 15268, as 5 * 48 + 53 equals 5 * 49 + 48. In the old table they
    // shared bucket 21 with n110 in front. Moved one after the other to the head of bucket 97 of
    // 389, they change places. The walk opens with n100 in bucket 92.
    const std::vector<std::string> names = Names(attributes);
    ASSERT_EQ(names.size(), 194u);
    EXPECT_EQ(std::vector<std::string>(names.begin(), names.begin() + 16), firstNames);
}

TEST(NamedAttributes, IteratorsStartAtEndAndResetThere)
{
    CNamedAttributes attributes;
    attributes.SetAttribute("a", "1");
    std::unique_ptr<TIConstValueIterator<const char*>> names(attributes.GetNames());
    EXPECT_TRUE(names->IsAtEnd());
    names->First();
    ASSERT_FALSE(names->IsAtEnd());
    EXPECT_STREQ(names->Get(), "a");
    // Reset goes back to the end and not to the first name, so First is needed to start again.
    names->Reset();
    EXPECT_TRUE(names->IsAtEnd());
    names->First();
    names->Next();
    EXPECT_TRUE(names->IsAtEnd());
    // Stepping on from the end is allowed and stays there.
    names->Next();
    EXPECT_TRUE(names->IsAtEnd());

    CNamedAttributes empty;
    std::unique_ptr<TIConstValueIterator<const char*>> none(empty.GetValues());
    none->First();
    EXPECT_TRUE(none->IsAtEnd());
}

// Another kind of set: seen only through its interface.
class CForwardingAttributes : public IConstNamedAttributes
{
public:
    // Keeps a reference and no copy, so the wrapped set must outlive this object. The iterators
    // pass straight through and still belong to whoever asked for them.
    explicit CForwardingAttributes(const CNamedAttributes& inner) : m_inner(inner) { }
    const char* GetAttribute(const char* name) const override { return m_inner.GetAttribute(name); }
    TIConstValueIterator<const char*>* GetNames() const override { return m_inner.GetNames(); }
    TIConstValueIterator<const char*>* GetValues() const override { return m_inner.GetValues(); }

private:
    const CNamedAttributes& m_inner;
};

// ForEach walks what the iterators walk, in their order, with or without a table, and
// through the iterators of another kind of set.
TEST(NamedAttributes, ForEachWalksTheIterationOrder)
{
    // At 200 names the set has also grown past 193 buckets. For 0 the three fixed names are added
    // and cleared again, so the walk meets a used set and not a new one.
    for (const int count : {0, 3, 16, 17, 200}) {
        SCOPED_TRACE(count);
        CNamedAttributes attributes;
        for (const char* name : {"id", "ex", "fs"})
            attributes.SetAttribute(name, name);
        for (int i = 3; i < count; ++i)
            attributes.SetAttribute(("n" + std::to_string(i)).c_str(), std::to_string(i).c_str());
        if (count == 0)
            attributes.Clear();
        Pairs walked;
        CNamedAttributes::ForEach(
            attributes, [&walked](const char* name, const char* value) { walked.emplace_back(name, value); });
        EXPECT_EQ(walked, Walk(attributes));
        Pairs forwarded;
        CNamedAttributes::ForEach(CForwardingAttributes(attributes),
            [&forwarded](const char* name, const char* value) { forwarded.emplace_back(name, value); });
        EXPECT_EQ(forwarded, walked);

        // Replacing the value of the name at hand keeps the walk whole.
        CNamedAttributes::ForEach(
            attributes, [&attributes](const char* name, const char*) { attributes.SetAttribute(name, "x"); });
        // The callback handed the set its own name while the walk stood on that entry. That works
        // because setting a known name changes its text and leaves the chain alone; adding or
        // removing names during a walk is not covered here.
        for (const auto& pair : Walk(attributes))
            EXPECT_EQ(pair.second, "x");
        EXPECT_EQ(Walk(attributes).size(), walked.size());
    }
}

TEST(NamedAttributes, CopiesHoldTheSamePairs)
{
    CNamedAttributes original;
    original.SetAttribute("a", "1");
    original.SetAttribute("b", "");
    original.SetAttribute("c", "3");
    const CNamedAttributes copy(original);
    // The cast picks the constructor that takes the interface instead of the copy constructor.
    const CNamedAttributes fromInterface(static_cast<const IConstNamedAttributes&>(original));
    EXPECT_EQ(copy.GetCount(), 3u);
    // The walks agree because a, b and c fall into separate buckets, 97, 98 and 99. Names sharing
    // a bucket would come out reversed in the copy.
    EXPECT_EQ(Walk(copy), Walk(original));
    EXPECT_EQ(Walk(fromInterface), Walk(original));
    // The copy owns its texts.
    original.SetAttribute("a", "changed");
    EXPECT_STREQ(copy.GetAttribute("a"), "1");
}

TEST(NamedAttributes, CopyFromKeepsOtherNamesAndOverwritesMatchingOnes)
{
    CNamedAttributes target;
    target.SetAttribute("keep", "k");
    target.SetAttribute("both", "old");
    CNamedAttributes source;
    source.SetAttribute("both", "new");
    source.SetAttribute("added", "a");
    // CopyFrom merges: the text of "both" is overwritten, "keep" stays and "added" is new, which
    // gives 3 names and not 4.
    target.CopyFrom(source);
    EXPECT_EQ(target.GetCount(), 3u);
    EXPECT_STREQ(target.GetAttribute("keep"), "k");
    EXPECT_STREQ(target.GetAttribute("both"), "new");
    EXPECT_STREQ(target.GetAttribute("added"), "a");
}

TEST(NamedAttributes, IntAndFloatGettersReadTheLeadingNumber)
{
    CNamedAttributes attributes;
    attributes.SetAttribute("px", "12px");
    attributes.SetAttribute("word", "px");
    attributes.SetAttribute("negative", " -7");
    attributes.SetAttribute("half", "0.5");
    attributes.SetAttribute("percent", "50%");
    attributes.SetAttribute("empty", "");
    attributes.SetAttribute("huge", "99999999999");
    attributes.SetAttribute("tiny", "-99999999999");
    attributes.SetAttribute("lowest", "-2147483648");
    attributes.SetAttribute("below", "-2147483649");
    struct SIntCase
    {
        const char* name;
        int expected;
    };
    // The default of -1 appears where no number can be read: an absent name, an empty text or a
    // word. Otherwise leading blanks are skipped and reading stops at the first character that
    // does not fit, so 0.5 gives 0. Numbers out of range are clamped to the ends of int. The
    // lowest int is spelled as a difference because 2147483648 alone does not fit one.
    const SIntCase ints[] = {{"px", 12}, {"word", -1}, {"negative", -7}, {"half", 0}, {"absent", -1}, {"empty", -1},
        {"huge", 2147483647}, {"tiny", -2147483647 - 1}, {"lowest", -2147483647 - 1}, {"below", -2147483647 - 1}};
    for (const SIntCase& c : ints)
        EXPECT_EQ(CNamedAttributes::GetIntAttribute(attributes, c.name, -1), c.expected) << c.name;

    struct SFloatCase
    {
        const char* name;
        float expected;
    };
    // The percent sign merely ends the number: 50% reads as 50 and not as 0.5.
    const SFloatCase floats[] = {
        {"half", 0.5f},
        {"percent", 50.0f},
        {"px", 12.0f},
        {"word", 2.5f},
        {"absent", 2.5f},
        {"empty", 2.5f},
    };
    for (const SFloatCase& c : floats)
        EXPECT_EQ(CNamedAttributes::GetFloatAttribute(attributes, c.name, 2.5f), c.expected) << c.name;
}

// What a float cannot hold as a finite number reads as the default; any other number as the plain getter reads it.
TEST(NamedAttributes, TheFiniteFloatGetterReadsWhatAFloatHoldsElseTheDefault)
{
    CNamedAttributes attributes;
    // 1e39 is beyond the largest float, about 3.4e38, and gives the default like nan and inf. Too
    // small is different: 1e-50 lies below the smallest float and reads as 0, which is finite.
    const struct
    {
        const char* value;
        float expected;
    } cases[] = {
        {"0.5", 0.5f},
        {"12px", 12.0f},
        {"px", 2.5f},
        {"", 2.5f},
        {"nan", 2.5f},
        {"-nan", 2.5f},
        {"inf", 2.5f},
        {"-infinity", 2.5f},
        {"1e39", 2.5f},
        {"-1e39", 2.5f},
        {"3.4028234e38", 3.4028234e38f},
        {"-3.4028234e38", -3.4028234e38f},
        {"1e-50", 0.0f},
    };
    for (const auto& c : cases) {
        attributes.SetAttribute("v", c.value);
        EXPECT_EQ(CNamedAttributes::GetFiniteFloatAttribute(attributes, "v", 2.5f), c.expected) << c.value;
    }
    EXPECT_EQ(CNamedAttributes::GetFiniteFloatAttribute(attributes, "absent", 2.5f), 2.5f);
}

struct SColor
{
    uint8_t r, g, b;
};

TEST(NamedAttributes, ColorNeedsAHashAndReadsHexadecimalRGB)
{
    struct SCase
    {
        const char* value;
        SColor expected;
    };
    const SColor fallback = {1, 2, 3};
    // The digits after the hash form one number whose lowest byte is blue. Short forms are not
    // widened: #f80 is 0x000f80, hence 0, 15, 128 and not 255, 136, 0. Reading stops at the first
    // character that is no digit, and a hash without digits gives black.
    const SCase cases[] = {
        {"#ff8000", {255, 128, 0}},
        {"ff8000", fallback},
        {"#FFF", {0, 15, 255}},
        {"#f80", {0, 15, 128}},
        {"#", {0, 0, 0}},
        {"#00ff00zz", {0, 255, 0}},
        {"", fallback},
        {"x#ff", {0, 0, 0}},
    };
    for (const SCase& c : cases) {
        CNamedAttributes attributes;
        attributes.SetAttribute("color", c.value);
        const SColor color = CNamedAttributes::GetColorAttribute(attributes, "color", fallback);
        EXPECT_EQ(color.r, c.expected.r) << c.value;
        EXPECT_EQ(color.g, c.expected.g) << c.value;
        EXPECT_EQ(color.b, c.expected.b) << c.value;
    }
    CNamedAttributes none;
    EXPECT_EQ(CNamedAttributes::GetColorAttribute(none, "color", fallback).b, 3);
}

TEST(NamedAttributes, PathAttributeIsAppendedToTheBaseAndNormalised)
{
    CNamedAttributes attributes;
    attributes.SetAttribute("file", "c/d");
    attributes.SetAttribute("messy", "c\\\\d//e.png");
    attributes.SetAttribute("empty", "");
    struct SCase
    {
        const char* name;
        const char* base;
        const char* expected;
    };
    // One separator joins base and value whether or not the base ends in one, and an empty or null
    // base adds none. Backslashes become slashes, and runs of separators shrink to one. An empty
    // value still gets its separator, so /a becomes /a/.
    const SCase cases[] = {
        {"file", "/a/b", "/a/b/c/d"},
        {"file", "/a/b/", "/a/b/c/d"},
        {"file", "", "c/d"},
        {"file", nullptr, "c/d"},
        {"messy", "/a", "/a/c/d/e.png"},
        {"empty", "/a", "/a/"},
        {"empty", "", ""},
    };
    for (const SCase& c : cases) {
        // The getter returns a new array that the caller must free with delete[], as the array
        // form of unique_ptr does.
        std::unique_ptr<char[]> path(CNamedAttributes::GetPathAttribute(attributes, c.name, c.base));
        ASSERT_NE(path, nullptr) << c.name;
        EXPECT_STREQ(path.get(), c.expected) << c.name << " on " << (c.base ? c.base : "null");
    }
    // Null, and not the bare base, tells an absent attribute from an empty one.
    EXPECT_EQ(CNamedAttributes::GetPathAttribute(attributes, "absent", "/a"), nullptr);
}

TEST(NamedAttributes, AttributeEqualsIsExact)
{
    CNamedAttributes attributes;
    attributes.SetAttribute("flag", "true");
    attributes.SetAttribute("empty", "");
    EXPECT_TRUE(CNamedAttributes::AttributeEquals(attributes, "flag", "true"));
    EXPECT_FALSE(CNamedAttributes::AttributeEquals(attributes, "flag", "True"));
    EXPECT_FALSE(CNamedAttributes::AttributeEquals(attributes, "flag", "tru"));
    // An absent attribute equals nothing, not even the empty text, while a stored empty text does
    // equal it.
    EXPECT_FALSE(CNamedAttributes::AttributeEquals(attributes, "absent", ""));
    EXPECT_TRUE(CNamedAttributes::AttributeEquals(attributes, "empty", ""));
}

} // namespace
