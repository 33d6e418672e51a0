/*
 * Checks the text language that describes a view inside an item, from keyword lookup through
 * parsing to the finished view. A text has a marker, a view type name and a list of groups, the
 * first of which holds the view's id. Some tests stop at the parser and walk its nodes with
 * TakeGroup and Next; others go through CreateViewFromDescription, which also configures the view
 * and gives none when the elements do not suit its type. Strings can come from the plug-in's
 * resource file, so such tests load one first and keep it loaded while they parse.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>

#include "ViewTestSupport.h"
#include "host/library/CControlView.h"
#include "host/library/CDAEError.h"
#include "host/library/CDescriptionParser.h"
#include "host/library/CSliderControlEditor.h"
#include "host/library/CStaticTextView.h"
#include "host/library/ViewTypeRegistry.h"

namespace {

// The fields run top, left, bottom, right, so this is 100 high and 20 wide.
const Rect kRect = {10, 20, 110, 40};

struct SParse
{
    // The order of these three members matters: they are initialised as declared, the parser works
    // on the item in bytes, and described is the result of running that parser.
    std::vector<char> bytes;
    CDescriptionParser parser;
    bool described;
    explicit SParse(const std::string& text)
        : bytes(MakeItem(kRect, 8, text)), parser(AsItem(bytes)), described(parser.ParseDescription())
    {
    }
    // The single element of the first group after the id group.
    const SDescriptionNode* Second()
    {
        // Drops the id group. TakeGroup moves on with each call, so Second is meant to be called
        // once for a parse.
        parser.TakeGroup();
        return parser.TakeGroup();
    }
};

} // namespace

TEST(ViewDescription, RegisteredNames)
{
    int16_t kind = -1;
    int32_t value = -1;
    // The meaning of value depends on the kind: a keyword's number, a function's number, or for a
    // view type the key that ViewFactoryFor takes.
    ASSERT_TRUE(LookUpKeyword("inversePlate", &kind, &value));
    EXPECT_EQ(kind, kNodeKeyword);
    EXPECT_EQ(value, 12);
    ASSERT_TRUE(LookUpKeyword("longVersion", &kind, &value));
    EXPECT_EQ(kind, kNodeFunction);
    EXPECT_EQ(value, 3);
    ASSERT_TRUE(LookUpKeyword("Slider", &kind, &value));
    EXPECT_EQ(kind, kNodeViewType);
    EXPECT_NE(ViewFactoryFor(value), nullptr);
    EXPECT_FALSE(LookUpKeyword("slider", &kind, &value)); // names are case-sensitive
    // A registered name with one more letter does not match, so the whole word is compared and not
    // just its beginning.
    EXPECT_FALSE(LookUpKeyword("ViewPopupX", &kind, &value));
}

TEST(ViewDescription, WhatIsADescription)
{
    // These cases are about form alone: no view is made, so a text counts as described once it
    // scans and its lists and functions are well formed.
    const struct
    {
        const char* text;
        bool described;
    } cases[] = {
        {"! Slider (('sld1' plate) ('gain') (reverse))", true},
        {"!Background(('bg01'))", true},
        {"! Background [('bg01' 3)]", true},
        {"Gain", false}, // an unregistered caption
        {"Slider (('sld1') ('gain') ())", false}, // no marker
        {"! Slider ()", false}, // no group
        {"! Slider (5)", false}, // a group that is no list
        {"! Slider (('sld1') 5)", false},
        {"! Slider (('sld1')) ;", false}, // text left over
        {"! Slider (('sld1')", false}, // list not closed
        {"! Slider (('sld1' \"a\\q\"))", false}, // unknown escape
        {"! Slider (('sld1' \"abc))", false}, // string not closed
        {"! Slider (('sld1' 'ab'))", false}, // two characters in quotes
        {"! Slider (('sld1' - x))", false}, // a minus sign before a letter
        {"! Slider (('sld1' 1.2.3))", false}, // two decimal points
        {"! Slider (('sld1' 99999999999))", false}, // does not fit 32 bits
        {"! Slider (('sld1' 0x123456789))", false},
        {"! Slider (('sld1' getList))", false}, // an unsupported function
        {"! Slider (('sld1' getString (1)))", false}, // getString needs two integers
        {"", false},
    };
    for (const auto& c : cases) {
        SParse p(c.text);
        EXPECT_EQ(p.described, c.described) << c.text;
    }
    // An embedded NUL ends the scan before the end of the text.
    std::string withNul("! Slider (('sld1'))\0 x", 22);
    // The length 22 is 19 characters of description, the NUL and two more. It has to be given,
    // because a string built from the bare literal would end at the NUL.
    EXPECT_FALSE(SParse(withNul).described);
}

TEST(ViewDescription, NumbersCharactersAndStrings)
{
    {
        // The doubled backslash leaves an escape for the parser to resolve, while the single \t
        // after the minus sign is a real tab: blanks may stand between the sign and its digits.
        SParse p("! Background (('bg01') (- \t 5 0x1F 0XfF 2.5 -2.5 .5 'x' '' 'abcd' \"a\\tb\"))");
        ASSERT_TRUE(p.described);
        const SDescriptionNode* e = p.Second();
        const int32_t ints[] = {-5, 31, 255};
        for (int32_t v : ints) {
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->kind, kNodeInteger);
            EXPECT_EQ(e->value, v);
            e = p.parser.Next(e);
        }
        for (float v : {2.5f, -2.5f, 0.5f}) {
            ASSERT_NE(e, nullptr);
            EXPECT_EQ(e->kind, kNodeReal);
            // Reals are read through RealOf, whereas integers and characters are read from the
            // node's value.
            EXPECT_FLOAT_EQ(p.parser.RealOf(e), v);
            e = p.parser.Next(e);
        }
        EXPECT_EQ(e->kind, kNodeCharacter);
        EXPECT_EQ(e->value, 'x');
        e = p.parser.Next(e);
        EXPECT_EQ(e->kind, kNodeCharacter);
        // Empty quotes are a character with value 0. One character gives its code and four give a
        // four-character code, but two are refused, as the table above shows.
        EXPECT_EQ(e->value, 0);
        e = p.parser.Next(e);
        EXPECT_EQ(e->kind, kNodeFourCC);
        EXPECT_EQ(uint32_t(e->value), FourCharCode("abcd"));
        e = p.parser.Next(e);
        EXPECT_EQ(p.parser.StringOf(e), "a\tb");
        EXPECT_EQ(p.parser.Next(e), nullptr);
    }
}

TEST(ViewDescription, CreatesAConfiguredSlider)
{
    std::vector<char> item = MakeItem(kRect, 8, "! Slider (('sld1' plate) ('gain') (reverse))");
    bool described = false;
    // The caller owns the view that is returned, so it goes straight into a unique_ptr.
    std::unique_ptr<CPlugInView> view(CreateViewFromDescription(AsItem(item), &described));
    ASSERT_TRUE(described);
    auto* slider = dynamic_cast<CSliderControlEditor*>(view.get());
    ASSERT_NE(slider, nullptr);
    EXPECT_EQ(slider->GetID(), FourCharCode("sld1"));
    EXPECT_TRUE(slider->IsPlate());
    EXPECT_EQ(slider->GetControlID(), FourCharCode("gain"));
    EXPECT_TRUE(slider->IsEnabled());
    Rect frame;
    slider->GetFrameRect(&frame);
    EXPECT_TRUE(EqualRect(&frame, &kRect));
    // Reversed: the lowest value puts the knob at the top.
    slider->SetValue(INT32_MIN);
    Rect knob;
    slider->GetKnobRect(&knob);
    EXPECT_EQ(knob.top, kRect.top);
}

TEST(ViewDescription, ConfigureErrorsGiveNoView)
{
    // The marker and the brackets are in order in each of these texts; what is wrong is the kind,
    // number or choice of elements for the view type.
    const char* texts[] = {
        "! Slider ((5))", // id of the wrong kind
        "! Slider (('sld1'))", // the control group is missing
        "! Slider (('sld1') ('gain' 'more'))", // an element too many
        "! Slider (('sld1') ('gain') (cyclical))",
        "! Dial (('dia1') ('gain') (reverse 3))",
        "! ProcessControl (('pc01') (\"Gain\" 5))",
        "! Picture (('pic1') (normal))",
        "! Picture (('pic1') (left 128))",
        "! Button (('btn1') (\"OK\" 0 1 0 7))",
        "! ItemList (('il01') (200 'hscr'))",
        "! RadioGroup (('rg01') ('gain') (5))",
        "! ViewPopup (('vp01') ('gain') (300 'a001' 'a002' 'a003' 'a004' 'a005'))",
        "! ViewPopup (('vp01') ('gain') ('a001'))",
        "! TextEditor (('te01') ())",
        "! StaticText (('st01') (plate))",
    };
    for (const char* text : texts) {
        std::vector<char> item = MakeItem(kRect, 8, text);
        // Starts as true so that the false expected below must have been written by the call.
        // These errors are reported this way and not thrown, unlike a null item.
        bool described = true;
        EXPECT_EQ(CreateViewFromDescription(AsItem(item), &described), nullptr) << text;
        EXPECT_FALSE(described) << text;
    }
}

// A control view keeps at most 63 characters of its described name (its name field's size).
TEST(ViewDescription, ControlViewNamesKeep63Characters)
{
    const struct
    {
        size_t length;
        size_t kept;
    } cases[] = {{0, 0}, {4, 4}, {63, 63}, {64, 63}, {200, 63}};
    for (const auto& c : cases) {
        std::string name;
        // The letters run through the alphabet, so text kept from the wrong place would differ. At
        // 200 letters the whole description is 236 characters long.
        for (size_t i = 0; i < c.length; ++i)
            name += char('a' + i % 26);
        std::vector<char> item = MakeItem(kRect, 8, "! ProcessControl (('pc01') (\"" + name + "\" 5 0))");
        bool described = false;
        std::unique_ptr<CPlugInView> view(CreateViewFromDescription(AsItem(item), &described));
        auto* control = dynamic_cast<CControlView*>(view.get());
        ASSERT_NE(control, nullptr) << c.length;
        unsigned char kept[256] = {};
        // The filler shows how far GetName writes. For a 64-letter name, kept[0] is 63, the text
        // fills bytes 1 to 63, and byte 64 must still be 0xee.
        std::memset(kept, 0xee, sizeof kept);
        control->GetName(kept);
        EXPECT_EQ(std::string(reinterpret_cast<char*>(kept + 1), kept[0]), name.substr(0, c.kept)) << c.length;
        EXPECT_EQ(0xee, kept[c.kept + 1]) << c.length;
    }
}

TEST(ViewDescription, StaticTextAndDisabledItem)
{
    // 0x88 is the 8 used elsewhere with the 0x80 bit added, and that bit is what makes the view
    // start out disabled.
    std::vector<char> item = MakeItem(kRect, 0x88, "! StaticText (('st01') (right \"Hello\"))");
    bool described = false;
    std::unique_ptr<CPlugInView> view(CreateViewFromDescription(AsItem(item), &described));
    auto* text = dynamic_cast<CStaticTextView*>(view.get());
    ASSERT_NE(text, nullptr);
    EXPECT_FALSE(text->IsEnabled());
    EXPECT_EQ(text->GetJustification(), -1);
    unsigned char s[256];
    text->GetText(s);
    EXPECT_EQ(std::string(reinterpret_cast<char*>(s + 1), s[0]), "Hello");
}

TEST(ViewDescription, NullItemIsAnError)
{
    bool described = true;
    EXPECT_THROW(CreateViewFromDescription(nullptr, &described), CDAEError);
}

TEST(ViewDescription, StringsFromResources)
{
    CResourceFileBuilder builder;
    // Entries are numbered from 1. The second holds a backslash and a t as two characters, which
    // become a tab only when the parser scans them; the third ends in an escape that it does not
    // know.
    builder.AddStringList(300, {"first", "x\\ty", std::string(200, 'a') + "\\q"});
    builder.AddVersion(1, "3.63", "3.63, Zandor");
    CPlugInResources resources(builder);
    ASSERT_EQ(resources.loadResult, 0);
    {
        SParse p("! StaticText (('st01') (getString (300 2)))");
        ASSERT_TRUE(p.described);
        EXPECT_EQ(p.parser.StringOf(p.Second()), "x\ty"); // scanned as a quoted string
    }
    {
        SParse p("! StaticText (('st01') (shortVersion longVersion))");
        ASSERT_TRUE(p.described);
        // Both functions stand in one group, so their strings are neighbouring nodes and Next
        // leads from the first to the second.
        const SDescriptionNode* e = p.Second();
        EXPECT_EQ(p.parser.StringOf(e), "3.63");
        EXPECT_EQ(p.parser.StringOf(p.parser.Next(e)), "3.63, Zandor");
    }
    EXPECT_FALSE(SParse("! StaticText (('st01') (getString (300 3)))").described); // bad escape
    {
        SParse p("! StaticText (('st01') (getString (300 9)))"); // no such entry: empty
        ASSERT_TRUE(p.described);
        EXPECT_EQ(p.parser.StringOf(p.Second()), "");
    }
}

TEST(ViewDescription, ArenaExhaustion)
{
    CResourceFileBuilder builder;
    builder.AddStringList(3, {std::string(250, 'z')});
    CPlugInResources resources(builder);
    // 16 strings of 251 bytes and their nodes need more than 4096 bytes.
    std::string text = "!Background(('bg01')(";
    // The strings alone take 16 * 251 = 4016 bytes, which leaves 80 of the 4096 for all the nodes,
    // or 5 bytes for each string's node.
    for (int i = 0; i < 16; ++i)
        text += "getString(3 1)";
    text += "))";
    // The text comes to 21 + 16 * 14 + 2 = 247 characters. Writing it without blanks keeps it
    // within the limit, so that the failure below is not down to its length.
    ASSERT_LE(text.size(), 255u);
    EXPECT_FALSE(SParse(text).described);
    // The same call made twice parses, which shows that the string and the syntax are fine and
    // that the number of copies is what fails above.
    std::string few = "!Background(('bg01')(getString(3 1)getString(3 1)))";
    EXPECT_TRUE(SParse(few).described);
}

TEST(ViewDescription, TruncatedAndRandomTextsStayInsideTheirItem)
{
    // Every prefix of a valid description, and random bytes, parse without reading past the item.
    const std::string valid = "! Slider (('sld1' plate 3) ('gain') (reverse)) \"a\\tb\" 0x1F -2.5 'abcd'";
    uint32_t seed = 12345;
    for (size_t n = 0; n <= valid.size(); ++n) {
        std::vector<char> bytes = MakeItem(kRect, 8, valid.substr(0, n));
        // The text starts 14 bytes into the item, so the vector now ends with the last character
        // of the prefix. At n = 0 there is no text at all.
        bytes.resize(14 + n); // no slack after the text
        CDescriptionParser parser(AsItem(bytes));
        parser.ParseDescription();
    }
    for (int round = 0; round < 2000; ++round) {
        std::string text;
        // The unsigned arithmetic wraps at 32 bits and the seed is fixed, so each run makes the
        // same texts, from 0 to 79 characters long.
        const size_t length = (seed = seed * 1103515245 + 12345) % 80;
        for (size_t i = 0; i < length; ++i) {
            seed = seed * 1103515245 + 12345;
            const char alphabet[] = "!()[]'\"\\-.0x9aZ ,Slider plate reverse";
            // The shift takes the higher bits, since the lowest bits of such a generator repeat
            // after a few steps. The - 1 leaves out the literal's closing NUL.
            text += alphabet[(seed >> 16) % (sizeof alphabet - 1)];
        }
        std::vector<char> bytes = MakeItem(kRect, 8, text);
        bytes.resize(14 + text.size());
        bool described = false;
        std::unique_ptr<CPlugInView> view(CreateViewFromDescription(AsItem(bytes), &described));
        // Whatever the text, a view comes back exactly when described is true. An exception would
        // fail the test as well, so bad text must be turned down without one.
        EXPECT_EQ(view != nullptr, described);
    }
}
