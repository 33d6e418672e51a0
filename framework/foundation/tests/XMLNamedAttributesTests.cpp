/*
 * Checks how names and values given as the XML library's wide characters come out of an attribute
 * set as UTF-8 C strings, and how they mix with attributes set as plain text. The fixture keeps
 * the library initialised for the whole suite, because its Set helper borrows the library's
 * transcoder and buffers. Tests that need exact code units pass wide text straight to
 * SetXMLAttribute. The last test reads the set through its iterators, which fixes the order of the
 * entries too.
 */
#include "framework/foundation/containers/CXMLNamedAttributes.h"

#include <gtest/gtest.h>
#include <xercesc/util/PlatformUtils.hpp>
#include <xercesc/util/XMLString.hpp>

#include <memory>
#include <string>
#include <vector>

using Morvik::Containers::IConstNamedAttributes;
using Morvik::Containers::TIConstValueIterator;
using Morvik::SkinEngine::CXMLNamedAttributes;

namespace {

// The XML library is initialised around the suite, as the skin parser does
// around a parse.
class XMLNamedAttributesTest : public ::testing::Test
{
protected:
    // Runs once before the first test of the suite; transcoding and releasing strings both need
    // the initialised library.
    static void SetUpTestSuite() { xercesc::XMLPlatformUtils::Initialize("en_US"); }
    static void TearDownTestSuite() { xercesc::XMLPlatformUtils::Terminate(); }

    // Sets an attribute from local texts, as the reader would hand them over.
    static void Set(CXMLNamedAttributes& attributes, const char* name, const char* value)
    {
        // A null stays null instead of being transcoded, so a test can hand over a missing name or
        // value. Transcoding allocates a buffer that this helper owns.
        XMLCh* wideName = name ? xercesc::XMLString::transcode(name) : nullptr;
        XMLCh* wideValue = value ? xercesc::XMLString::transcode(value) : nullptr;
        attributes.SetXMLAttribute(wideName, wideValue);
        // The buffers are gone before a test reads the attribute back, so the set must hold
        // converted text of its own and not these pointers.
        xercesc::XMLString::release(&wideName);
        xercesc::XMLString::release(&wideValue);
    }
};

TEST_F(XMLNamedAttributesTest, ElementWithoutAttributesIsEmpty)
{
    const CXMLNamedAttributes attributes;
    EXPECT_EQ(attributes.GetAttribute("id"), nullptr);
    EXPECT_EQ(attributes.GetAttribute(""), nullptr);
    EXPECT_EQ(attributes.GetCount(), 0u);
}

// The prefix in "xlink:href" is part of the name and is not split off.
TEST_F(XMLNamedAttributesTest, AttributesArriveAsTheyWereGiven)
{
    CXMLNamedAttributes attributes;
    Set(attributes, "id", "gain_knob");
    Set(attributes, "xlink:href", "#ref");
    Set(attributes, "image", "knob.png");
    EXPECT_STREQ(attributes.GetAttribute("id"), "gain_knob");
    EXPECT_STREQ(attributes.GetAttribute("xlink:href"), "#ref");
    EXPECT_STREQ(attributes.GetAttribute("image"), "knob.png");
    EXPECT_EQ(attributes.GetCount(), 3u);
}

// The second set replaces the value in place of adding an entry, so the count stays 1.
TEST_F(XMLNamedAttributesTest, SameNameTwiceKeepsTheSecondValue)
{
    CXMLNamedAttributes attributes;
    Set(attributes, "id", "first");
    Set(attributes, "id", "second");
    EXPECT_EQ(attributes.GetCount(), 1u);
    EXPECT_STREQ(attributes.GetAttribute("id"), "second");
}

TEST_F(XMLNamedAttributesTest, NamesAreCaseSensitive)
{
    CXMLNamedAttributes attributes;
    Set(attributes, "Name", "upper");
    Set(attributes, "name", "lower");
    EXPECT_EQ(attributes.GetCount(), 2u);
    EXPECT_STREQ(attributes.GetAttribute("Name"), "upper");
    EXPECT_STREQ(attributes.GetAttribute("name"), "lower");
}

// Absent and empty differ: an absent name gives a null pointer, while an attribute set with an
// empty or null value gives an empty string.
TEST_F(XMLNamedAttributesTest, EmptyValueIsPresentAndEmpty)
{
    CXMLNamedAttributes attributes;
    Set(attributes, "text", "");
    Set(attributes, "none", nullptr);
    ASSERT_NE(attributes.GetAttribute("text"), nullptr);
    EXPECT_STREQ(attributes.GetAttribute("text"), "");
    ASSERT_NE(attributes.GetAttribute("none"), nullptr);
    EXPECT_STREQ(attributes.GetAttribute("none"), "");
    EXPECT_EQ(attributes.GetAttribute("absent"), nullptr);
}

TEST_F(XMLNamedAttributesTest, NonAsciiTextArrivesAsUtf8)
{
    // Paths in this framework are UTF-8; the local code page here is UTF-8.
    const XMLCh name[] = {'f', 'i', 'l', 'e', 0};
    // 0xFC needs two bytes in UTF-8, C3 BC, and 0x4E2D needs three, E4 B8 AD; the ASCII letters
    // stay one byte each.
    const XMLCh value[] = {'M', 0xFC, 'l', 'l', 'e', 'r', '/', 0x4E2D, 0};
    CXMLNamedAttributes attributes;
    attributes.SetXMLAttribute(name, value);
    EXPECT_STREQ(attributes.GetAttribute("file"), "M\xC3\xBCller/\xE4\xB8\xAD");
}

// With its terminator a name of 63 characters fills 64 units and one of 64 needs 65, so the pair
// stands on both sides of that size. The last name is ASCII for 70 characters and then is not, so
// its start alone cannot decide how it is converted.
TEST_F(XMLNamedAttributesTest, NamesOfAnyLengthAndScriptArriveWhole)
{
    // Short ASCII names are converted on the stack, the others by the library's road.
    std::vector<std::u16string> names = {u"x", std::u16string(63, 'a'), std::u16string(64, 'b'),
        std::u16string(200, 'c'), u"gr\u00f6\u00dfe", std::u16string(70, 'd') + u"\u4e2d"};
    const std::vector<std::string> expected = {"x", std::string(63, 'a'), std::string(64, 'b'), std::string(200, 'c'),
        "gr\u00f6\u00dfe", std::string(70, 'd') + "\u4e2d"};
    CXMLNamedAttributes attributes;
    for (const std::u16string& name : names)
        attributes.SetXMLAttribute(name.c_str(), u"v");
    // Equal counts show that no two names were cut down to the same text.
    EXPECT_EQ(attributes.GetCount(), names.size());
    for (const std::string& name : expected)
        EXPECT_STREQ(attributes.GetAttribute(name.c_str()), "v") << name;
}

TEST_F(XMLNamedAttributesTest, NullNameIsIgnored)
{
    CXMLNamedAttributes attributes;
    Set(attributes, nullptr, "value");
    EXPECT_EQ(attributes.GetCount(), 0u);
}

// Both kinds of set share one table: "x" is first set to "1" as plain text, then replaced by "2"
// from wide text.
TEST_F(XMLNamedAttributesTest, MixesWithPlainSetsAndSavesInTableOrder)
{
    CXMLNamedAttributes attributes;
    Set(attributes, "id", "a");
    attributes.SetAttribute("x", "1");
    Set(attributes, "ex", "b");
    Set(attributes, "x", "2");
    // Read through the interface the handlers see.
    const IConstNamedAttributes& view = attributes;
    // The caller owns the iterators. The loop below asks the names alone for the end, which relies
    // on both walking the same entries in the same order.
    std::unique_ptr<TIConstValueIterator<const char*>> names(view.GetNames());
    std::unique_ptr<TIConstValueIterator<const char*>> values(view.GetValues());
    std::vector<std::string> pairs;
    for (names->First(), values->First(); !names->IsAtEnd(); names->Next(), values->Next())
        pairs.push_back(std::string(names->Get()) + "=" + values->Get());
    // "ex" and "id" share a bucket, the most recent first; "x" comes later.
    EXPECT_EQ(pairs, (std::vector<std::string>{"ex=b", "id=a", "x=2"}));
}

} // namespace
