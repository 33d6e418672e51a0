#include "SkinParserTestSupport.h"

#include "Source/Common/Morvik/SkinEngine/Core/CSkinMarkupReader.h"

#include "framework/foundation/core/TArgReturnCommand.h"
#include "framework/foundation/core/TReturnCommand.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>

using namespace Morvik;
using namespace Morvik::SkinEngine;
using SkinParserTest::Nest;
using SkinParserTest::Repeat;
using SkinParserTest::SkinParserFixture;
using Strings = std::vector<std::string>;

namespace {

std::string InSkin(const std::string& body)
{
    return "<SKIN>" + body + "</SKIN>";
}

// An entity of 100 000 characters used 9 000 times.
std::string LargeEntitySkin()
{
    return "<?xml version='1.0'?>\n<!DOCTYPE SKIN [<!ENTITY e '" + std::string(100000, 'x') + "'>]>\n<SKIN><A v='"
        + Repeat("&e;", 9000) + "'/></SKIN>";
}

// An entity of the largest size used uses times in the attribute of each of elements elements, after an
// element of its own.
std::string EntityUsesSkin(int uses, int elements)
{
    return "<?xml version='1.0'?>\n<!DOCTYPE SKIN [<!ENTITY e '" + std::string(CParseBudget::kMaxEntityLength, 'x')
        + "'>]>\n<SKIN><B/>" + Repeat("<A v='" + Repeat("&e;", uses) + "'/>", elements) + "</SKIN>";
}

const std::string kLongEntityUsesError
    = "A: the value of 'v' is longer than 65536 characters; the element is left out.";

// Entities that each double the previous one: small text, large expansion.
std::string DoublingEntitySkin()
{
    std::string doc = "<?xml version='1.0'?>\n<!DOCTYPE SKIN [<!ENTITY e0 'xxxxxxxx'>\n";
    for (int i = 1; i < 20; ++i)
        doc += "<!ENTITY e" + std::to_string(i) + " '&e" + std::to_string(i - 1) + ";&e" + std::to_string(i - 1)
            + ";'>\n";
    return doc + "]>\n<SKIN><A v='&e19;'/></SKIN>";
}

// Entities l0 .. l9 whose names are padded to nameLength characters, each holding ten of the one before.
std::string EntityBomb(int nameLength)
{
    const auto name = [nameLength](int i) {
        const std::string number = std::to_string(i);
        return std::string(size_t(nameLength) - number.size(), 'l') + number;
    };
    std::string doc = "<?xml version='1.0'?>\n<!DOCTYPE SKIN [\n<!ENTITY " + name(0) + " 'lol'>\n";
    for (int i = 1; i < 10; ++i)
        doc += "<!ENTITY " + name(i) + " '" + Repeat("&" + name(i - 1) + ";", 10) + "'>\n";
    return doc + "]>\n<SKIN><A v='&" + name(9) + ";'/></SKIN>";
}

// Templates T0 .. T(levels - 1), each instantiating the next one ten times.
std::string FanningTemplates(int levels)
{
    std::string body;
    for (int level = levels - 1; level >= 0; --level) {
        const std::string inner = level == levels - 1 ? "<A/>" : "<T" + std::to_string(level + 1) + "/>";
        body += "<TEMPLATE id='T" + std::to_string(level) + "'>" + Repeat(inner, 10) + "</TEMPLATE>";
    }
    return body + "<T0/>";
}

// A chain of aliases A0 -> A1 -> ... -> A(length), declared from its far end
// so that every single definition looks short.
std::string AliasChain(int length)
{
    std::string body = "<DEFINE>";
    for (int i = 0; i < length; ++i)
        body += "<A" + std::to_string(i) + " base_type='A" + std::to_string(i + 1) + "'/>";
    return body + "</DEFINE><A0/>";
}

struct SHostileSkin
{
    const char* what;
    // The whole file, written with the folder's path at hand (for includes).
    std::function<std::string(CTempFolder&)> write;
    // Part of one of the error messages.
    std::string error;
    // Whether the parse answers false (definition errors only go to the log).
    bool fails = true;
};

const std::string kDepthError = "A: elements nested more than 1000 levels deep are left out.";
const std::string kElementsError
    = "The skin produces more than " + std::to_string(CParseBudget::kMaxElements) + " elements";
// The largest REPEAT count, and one more.
const std::string kLargestCount = std::to_string(CParseBudget::kMaxElements);
const std::string kCountPastTheLargest = std::to_string(CParseBudget::kMaxElements + 1);
const std::string kRecordedError = "The skin records more than " + std::to_string(CParseBudget::kMaxRecordedElements)
    + " elements in templates and repeats";
const std::string kTextError = "The skin produces more than 67108864 characters of attribute values";
const std::string kIterationsError
    = "The skin runs more than " + std::to_string(CParseBudget::kMaxIterations) + " iterations";
const std::string kFormulasError
    = "The skin compiles more than " + std::to_string(CParseBudget::kMaxFormulaCost) + " characters of formulas";

// A repeated element left out at every iteration with its 20 000 children:
// its value is too long once the variable is substituted.
std::string LeftOutContentRepeated()
{
    return InSkin("<VARIABLE id='x' value='" + std::string(40000, 'x') + "'/><REPEAT count='" + kLargestCount
        + "'><A v='$x$$x$'>" + Repeat("<B/>", 20000) + "</A></REPEAT>");
}

const SHostileSkin kHostileSkins[] = {
    {"a doubling variable",
        [](CTempFolder&) {
            return InSkin("<VARIABLE id='a' value='xxxx'/>"
                + Repeat("<VARIABLE id='a' value='$a$$a$' override='true'/>", 30) + "<A v='$a$'/>");
        },
        "VARIABLE: the value of 'value' is longer than 65536 characters"},
    {"a template doubling its parameter",
        [](CTempFolder&) { return InSkin("<TEMPLATE id='T' p='xxxx'><A/><T p='$p$$p$'/></TEMPLATE><T/>"); },
        "T: the value of 'p' is longer than 65536 characters"},
    {"a template bomb", [](CTempFolder&) { return InSkin("<TEMPLATE id='T'><T/><T/></TEMPLATE><T/>"); },
        kElementsError},
    {"templates fanning out by 10 per level", [](CTempFolder&) { return InSkin(FanningTemplates(8)); }, kElementsError},
    {"includes fanning out by 10 per level",
        [](CTempFolder& folder) {
            for (int level = 0; level < 8; ++level) {
                const std::string inner
                    = level == 7 ? "<A/>" : "<INCLUDE file='f" + std::to_string(level + 1) + ".xml'/>";
                folder.Write("f" + std::to_string(level) + ".xml", "<LAYER>" + Repeat(inner, 10) + "</LAYER>");
            }
            return InSkin("<INCLUDE file='f0.xml'/>");
        },
        kElementsError},
    {"a count without a value", [](CTempFolder&) { return InSkin("<REPEAT count='1/0'><A/></REPEAT>"); },
        "Line 1:'1/0' is an invalid formula."},
    {"the largest int as count", [](CTempFolder&) { return InSkin("<REPEAT count='2147483647'><A/></REPEAT>"); },
        "Line 1: the REPEAT count '2147483647' exceeds the limit of " + kLargestCount + "; it counts as 0."},
    {"a count of 60 000 digits",
        [](CTempFolder&) { return InSkin("<REPEAT count='" + std::string(60000, '9') + "'><A/></REPEAT>"); },
        "Line 1: the REPEAT count '999"},
    {"a count larger than any parse",
        [](CTempFolder&) { return InSkin("<REPEAT count='" + kCountPastTheLargest + "'><A/></REPEAT>"); },
        "Line 1: the REPEAT count '" + kCountPastTheLargest + "' exceeds the limit of " + kLargestCount
            + "; it counts as 0."},
    {"2000 nested repeats", [](CTempFolder&) { return InSkin(Nest("<REPEAT count='1'>", "</REPEAT>", 2000)); },
        "REPEAT: elements nested more than 1000 levels deep are left out."},
    {"900 nested repeats replayed inside each other",
        [](CTempFolder&) { return InSkin(Nest("<REPEAT count='1'><A/>", "</REPEAT>", 900)); }, kRecordedError},
    {"a template of 60 000 elements",
        [](CTempFolder&) { return InSkin("<TEMPLATE id='T'>" + Repeat("<A/>", 60000) + "</TEMPLATE><T/>"); },
        kRecordedError},
    {"repeats of long attributes",
        [](CTempFolder&) { return InSkin("<REPEAT count='2000'><A v='" + std::string(60000, 'x') + "'/></REPEAT>"); },
        kTextError},
    {"70 000 nested elements", [](CTempFolder&) { return InSkin(Nest("<A>", "</A>", 70000)); }, kDepthError},
    {"a chain of 30 000 aliases", [](CTempFolder&) { return InSkin(AliasChain(30000)); },
        "A0: more than 64 definitions lead to its base type; the element is left out."},
    {"aliases based on each other",
        [](CTempFolder&) { return InSkin("<DEFINE><P base_type='Q'/><Q base_type='P'/></DEFINE><P/><Q/>"); },
        "Q: invalid definition, its base_type chain leads back to this element.", false},
    {"a large internal entity used many times", [](CTempFolder&) { return LargeEntitySkin(); },
        "Entity 'e' expands to more than 4096 characters"},
    {"an entity of the largest size used 9 999 times in one attribute",
        [](CTempFolder&) { return EntityUsesSkin(9999, 1); }, kLongEntityUsesError},
    {"an entity of many ampersands",
        [](CTempFolder&) {
            return "<?xml version='1.0'?>\n<!DOCTYPE SKIN [<!ENTITY e '" + Repeat("&#38;", 200000)
                + "'>]>\n<SKIN><A v='&e;'/></SKIN>";
        },
        "Entity 'e' expands to more than 4096 characters"},
    {"entities doubling each other", [](CTempFolder&) { return DoublingEntitySkin(); }, "Entity 'e"},
    {"an entity bomb",
        [](CTempFolder&) {
            std::string doc = "<?xml version='1.0'?>\n<!DOCTYPE SKIN [\n<!ENTITY l0 'lol'>\n";
            for (int i = 1; i < 10; ++i)
                doc += "<!ENTITY l" + std::to_string(i) + " '" + Repeat("&l" + std::to_string(i - 1) + ";", 10)
                    + "'>\n";
            return doc + "]>\n<SKIN><A v='&l9;'/></SKIN>";
        },
        "Entity 'l"},
    {"an entity bomb of the longest names", [](CTempFolder&) { return EntityBomb(Limits::kSkinEntityNameCharacters); },
        "Entity 'l"},
    {"an entity bomb of longer names", [](CTempFolder&) { return EntityBomb(Limits::kSkinEntityNameCharacters + 1); },
        "An entity's name is longer than 256 characters"},
    {"an external entity",
        [](CTempFolder&) {
            return "<?xml version='1.0'?>\n<!DOCTYPE SKIN [<!ENTITY s SYSTEM "
                   "'file:///etc/passwd'>]>\n<SKIN><A>&s;</A></SKIN>";
        },
        "External entity refused: file:///etc/passwd"},
    {"nested empty repeats",
        [](CTempFolder&) {
            return InSkin(
                "<REPEAT count='" + kLargestCount + "'><REPEAT count='" + kLargestCount + "'></REPEAT></REPEAT>");
        },
        kIterationsError},
    {"empty repeats in a template used by a repeat",
        [](CTempFolder&) {
            return InSkin("<TEMPLATE id='T'><REPEAT count='" + kLargestCount + "'/></TEMPLATE><REPEAT count='"
                + kLargestCount + "'><T/></REPEAT>");
        },
        kIterationsError},
    {"index lists of empty pieces around an empty repeat",
        [](CTempFolder&) {
            return InSkin("<REPEAT index_list='" + std::string(60000, ';') + "'><REPEAT index_list='"
                + std::string(60000, ';') + "'/></REPEAT>");
        },
        kIterationsError},
    {"a long alias chain used many times",
        [](CTempFolder&) { return InSkin(AliasChain(60) + "<REPEAT count='" + kLargestCount + "'><A0/></REPEAT>"); },
        kIterationsError},
    {"a repeated element left out with its content", [](CTempFolder&) { return LeftOutContentRepeated(); },
        kIterationsError},
    {"a variable computed by a formula in every iteration",
        [](CTempFolder&) {
            return InSkin(
                "<REPEAT count='" + kLargestCount + "'><LOCAL_VARIABLE id='n' formula='$index$+1'/></REPEAT>");
        },
        kFormulasError},
    {"a repeat counted by a formula in every iteration",
        [](CTempFolder&) {
            return InSkin("<REPEAT count='" + kLargestCount + "'><REPEAT count='1+0+0+0+0+0'/></REPEAT>");
        },
        kFormulasError},
    {"files including each other",
        [](CTempFolder& folder) {
            folder.Write("a.xml", "<A><INCLUDE file='b.xml'/></A>");
            folder.Write("b.xml", "<B><INCLUDE file='a.xml'/></B>");
            return InSkin("<INCLUDE file='a.xml'/>");
        },
        "/a.xml: recursive inclusion refused"},
};

class SkinParserLimits : public SkinParserFixture, public ::testing::WithParamInterface<SHostileSkin>
{
protected:
    // The skin loaded without a message, and its first element holds the most attributes an element may have.
    void ExpectAnElementAtTheAttributeBound()
    {
        EXPECT_EQ(Messages(0), Strings{});
        const Strings body = Body();
        ASSERT_EQ(4u, body.size());
        EXPECT_EQ(
            static_cast<long>(CParseBudget::kMaxElementAttributes), std::count(body[0].begin(), body[0].end(), '='));
    }
};

TEST_P(SkinParserLimits, HostileSkinEndsWithItsErrorAndTheParserStaysUsable)
{
    const SHostileSkin& skin = GetParam();
    EXPECT_EQ(parser.Parse(folder.Write("hostile.xml", skin.write(folder)).c_str()), !skin.fails) << skin.what;
    const Strings errors = Messages(0);
    ASSERT_FALSE(errors.empty()) << skin.what;
    bool found = false;
    for (const std::string& error : errors)
        found = found || error.find(skin.error) != std::string::npos;
    EXPECT_TRUE(found) << skin.what << ": " << errors.front();
    // Work is bounded by the element budget, not by the skin.
    EXPECT_LE(handlers.events.size(), 2u * CParseBudget::kMaxElements + 2) << skin.what;

    log.Clear();
    handlers.events.clear();
    EXPECT_TRUE(ParseSkin("<VARIABLE id='v' value='1'/><REPEAT count='2'><A v='$v$$index$'/></REPEAT>")) << skin.what;
    EXPECT_EQ(Body(), (Strings{"<A v=10>", "</A>", "<A v=11>", "</A>"})) << skin.what;
    EXPECT_EQ(log.GetMessageCount(), 0) << skin.what;
}

INSTANTIATE_TEST_SUITE_P(SkinParser, SkinParserLimits, ::testing::ValuesIn(kHostileSkins));

// Iterations that produce nothing run up to the budget; one more ends the parse.
TEST_F(SkinParserLimits, EmptyIterationsUpToTheBudgetRun)
{
    // SKIN, REPEAT and A, and per outer iteration: itself, the inner REPEAT and its iterations.
    const long long perOuter = 998 + 2;
    ASSERT_LE(3 + 998 * perOuter, CParseBudget::kMaxIterations);
    EXPECT_TRUE(ParseSkin("<REPEAT count='998'><REPEAT count='998'></REPEAT></REPEAT><A/>"));
    EXPECT_EQ(Body(), (Strings{"<A>", "</A>"}));
    EXPECT_EQ(log.CountMessages(0), 0);

    log.Clear();
    handlers.events.clear();
    EXPECT_FALSE(ParseSkin("<REPEAT count='1000'><REPEAT count='1000'></REPEAT></REPEAT><A/>"));
    EXPECT_EQ(Body(), Strings{});
    ASSERT_EQ(Messages(0).size(), 1u);
    EXPECT_EQ(Messages(0)[0].rfind(kIterationsError, 0), 0u) << Messages(0)[0];
}

// Once nothing more of a file can count, the reader stops: a skin whose budget ran out, or that nests a
// hundred times as deep as is read, is not read on to its end (which cost seconds and the reader's memory
// for every level still open: 3,000,000 nested elements took 1.2 GB). The broken end of these files shows
// whether the reader got there.
TEST_F(SkinParserLimits, TheRestOfAFileIsNotReadOnceNothingMoreOfItCounts)
{
    const std::string brokenEnd = "<A></B>";
    const struct
    {
        const char* what;
        std::string body;
        std::string error;
    } cases[] = {
        {"iterations run out", "<REPEAT count='1000'><REPEAT count='1000'/></REPEAT>" + brokenEnd, kIterationsError},
        {"elements nested a hundred times as deep as is read",
            Nest("<A>", "</A>", 100 * CParseBudget::kMaxElementDepth + 1, brokenEnd),
            folder.Path("hostile.xml")
                + ": elements nested more than 100000 levels deep; the rest of the file is not "
                  "read."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        EXPECT_FALSE(parser.Parse(folder.Write("hostile.xml", InSkin(c.body)).c_str()));
        const Strings errors = Messages(0);
        ASSERT_FALSE(errors.empty());
        EXPECT_EQ(errors.back().rfind(c.error, 0), 0u) << errors.back();
        for (const std::string& error : errors)
            EXPECT_EQ(error.find("Fatal error"), std::string::npos) << error;
    }
}

// Uses of an entity in one attribute value that expand past the longest value are refused as that value is, before
// the reader expands any (thousands of uses of a large entity took seconds): nothing of the file is read. Uses that
// fit, a few hundred in a skin, load.
TEST_F(SkinParserLimits, EntityUsesPastTheLongestValueAreRefusedBeforeAnyIsExpanded)
{
    const int fitting = IParserElementHandler::kMaxAttributeLength / CParseBudget::kMaxEntityLength;
    const struct
    {
        const char* what;
        int uses;
        int elements;
        bool loads;
    } cases[] = {
        {"9 999 uses in one value", 9999, 1, false},
        {"one use too many in one value", fitting + 1, 1, false},
        {"as many uses as a value holds", fitting, 1, true},
        {"three hundred values of two uses each", 2, 300, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        handlers.events.clear();
        EXPECT_EQ(c.loads, parser.Parse(folder.Write("skin.xml", EntityUsesSkin(c.uses, c.elements)).c_str()));
        if (c.loads) {
            EXPECT_EQ(0, log.GetMessageCount());
            EXPECT_EQ(size_t(2 + 2 * c.elements), Body().size());
            continue;
        }
        EXPECT_EQ(Messages(0), Strings{kLongEntityUsesError});
        EXPECT_EQ(Body(), Strings{});
    }
}

// An element of count attributes named a0, a1, ... in base 36, then tail (more attributes), then an element B.
std::string ManyAttributes(int count, const std::string& tail = "")
{
    std::string skin = "<SKIN><A";
    for (int i = 0; i < count; ++i) {
        std::string name;
        for (int n = i; n > 0 || name.empty(); n /= 36)
            name.insert(name.begin(), "0123456789abcdefghijklmnopqrstuvwxyz"[n % 36]);
        skin += " a" + name + "=''";
    }
    return skin + tail + "/><B/></SKIN>";
}

// A document type whose processing instruction holds a quote, then markup.
std::string BehindADocumentType(const std::string& markup)
{
    return "<!DOCTYPE SKIN [<?pi \" ?>\n<!-- ' -->]>" + markup;
}

// markup (a skin from "<SKIN>" on) behind a comment whose "-->" begins shortOfThePiece bytes before the end of the
// pre-scan's first piece: 1 or 2 lay it across the piece's end, 3 ends it there.
std::string BehindAComment(const std::string& markup, size_t shortOfThePiece)
{
    // The pre-scan looks for the comment's end from its "!", after "<SKIN><".
    const size_t end = 7 + Morvik::SkinEngine::CSkinMarkupReader::kPieceBytes - shortOfThePiece;
    return "<SKIN><!--" + std::string(end - 10, 'x') + "-->" + markup.substr(6);
}

// An element's attributes are bounded as the reader meets them: past one more than the bound the reader never
// gets them (its time grows with the square of one element's attributes: 3.5 million took a minute and 1.5 GB),
// and the element is left out with its message. An element of the most attributes a skin may give loads.
TEST_F(SkinParserLimits, AnElementPastTheAttributeBoundIsLeftOutBeforeTheReaderTakesItsAttributes)
{
    const int bound = CParseBudget::kMaxElementAttributes;
    const std::string refused = "A: more than " + std::to_string(bound) + " attributes; the element is left out.";
    const struct
    {
        const char* what;
        std::string skin;
        bool loads;
    } cases[] = {
        {"the most attributes an element may have", ManyAttributes(bound), true},
        {"one more", ManyAttributes(bound + 1), false},
        // The reader would tell of the second "a0" as an error of its own.
        {"an attribute past the bound named again", ManyAttributes(bound + 1, " a0='again'"), false},
        {"1.7 million in 16 MiB", ManyAttributes(1700000), false},
        // The document type's quotes and brackets are its own: they hide nothing after it (the reader would
        // tell of the second "a0").
        {"the most behind a document type", BehindADocumentType(ManyAttributes(bound)), true},
        {"one more behind a document type", BehindADocumentType(ManyAttributes(bound + 1, " a0='again'")), false},
        // The pre-scan reads a piece at a time: a comment's end across a piece's end ends the comment there too.
        {"one more behind a comment ending across a piece (1)",
            BehindAComment(ManyAttributes(bound + 1, " a0='again'"), 1), false},
        {"one more behind a comment ending across a piece (2)",
            BehindAComment(ManyAttributes(bound + 1, " a0='again'"), 2), false},
        {"one more behind a comment ending with a piece", BehindAComment(ManyAttributes(bound + 1, " a0='again'"), 3),
            false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        handlers.events.clear();
        ASSERT_LE(static_cast<long long>(c.skin.size()), CParseBudget::kMaxFileBytes);
        EXPECT_EQ(c.loads, parser.Parse(folder.Write("skin.xml", c.skin).c_str()));
        if (c.loads) {
            ExpectAnElementAtTheAttributeBound();
            continue;
        }
        EXPECT_EQ(Messages(0), Strings{refused});
        EXPECT_EQ(Body(), (Strings{"<B>", "</B>"}));
    }
}

// An ATTLIST declaring count attributes of A, with defaults (through a parameter entity when entity is set),
// then an A.
std::string DeclaredAttributes(int count, bool entity = false)
{
    std::string list = "<!ATTLIST A";
    for (int i = 0; i < count; ++i)
        list += " d" + std::to_string(i) + " CDATA 'x'";
    list += ">";
    if (entity)
        list = "<!ENTITY % list \"" + list + "\">%list;";
    return "<!DOCTYPE SKIN [" + list + "]><SKIN><A/><B/></SKIN>";
}

// The reader gives an element each attribute its document type declares of it: the declarations are counted as
// the reader reports them, however they are written (200,000 declared gave each element seconds of work).
TEST_F(SkinParserLimits, AttributesADocumentTypeDeclaresAreBoundedAsAnElementsOwn)
{
    const int bound = CParseBudget::kMaxElementAttributes;
    const struct
    {
        const char* what;
        std::string skin;
        bool loads;
    } cases[] = {
        {"the most an element may have", DeclaredAttributes(bound), true},
        {"one more", DeclaredAttributes(bound + 1), false},
        {"one more through a parameter entity", DeclaredAttributes(bound + 1, true), false},
        {"200,000", DeclaredAttributes(200000), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        handlers.events.clear();
        const std::string path = folder.Write("skin.xml", c.skin);
        EXPECT_EQ(c.loads, parser.Parse(path.c_str()));
        if (c.loads) {
            ExpectAnElementAtTheAttributeBound();
            continue;
        }
        EXPECT_EQ(Messages(0),
            Strings{"A: the document type of " + path + " declares more than " + std::to_string(bound)
                + " attributes of it; the file is not read on."});
        EXPECT_EQ(Body(), Strings{});
    }
}

// The attributes of a parse's elements are bounded together: each costs the reader and the dispatch however
// short it is.
TEST_F(SkinParserLimits, AttributesOfAllElementsUpToTheBudgetAreRead)
{
    const int perElement = 1000;
    const long long elements = CParseBudget::kMaxAttributes / perElement;
    ASSERT_EQ(CParseBudget::kMaxAttributes, elements * perElement);
    std::string element = "<A";
    for (int i = 0; i < perElement; ++i)
        element += " a" + std::to_string(i) + "=''";
    element += "/>";
    const std::string atTheBudget = Repeat(element, static_cast<int>(elements));
    const struct
    {
        const char* what;
        std::string body;
        bool loads;
    } cases[] = {
        {"the budget", atTheBudget, true},
        {"one more", atTheBudget + "<B b=''/>", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        handlers.events.clear();
        EXPECT_EQ(c.loads, ParseSkin(c.body));
        EXPECT_EQ(size_t(2 * elements), Body().size());
        EXPECT_EQ(Messages(0),
            c.loads ? Strings{}
                    : Strings{"The skin produces more than 1000000 attributes (templates, repeats "
                              "and includes counted): the rest of it is left out."});
    }
}

// A file whose markup the reader would read in an encoding of its own (sensed from its first bytes or declared)
// is not read: the bounds that look at its bytes before the reader would not see what the reader sees. Every
// encoding the reader reads ASCII markup in as it is loads, its other bytes whatever they are, and so does one
// that reads ASCII as itself whose second bytes may be markup, read into UTF-8 first (see SkinEncodingTests).
TEST_F(SkinParserLimits, AFileTheReaderReadsInAnotherEncodingThanAsciiMarkupIsNotRead)
{
    std::string utf16 = "\xFF\xFE";
    for (const char c : std::string("<SKIN><A/></SKIN>"))
        utf16 += std::string(1, c) + '\0';
    const std::string skin = "<SKIN><A/></SKIN>";
    // "\xA4" is the euro sign in ISO-8859-15, "\xE8" c with caron in windows-1250.
    const std::string bytes = "<SKIN><!-- \xA4 \xE8\xBD --><A/></SKIN>";
    // UTF-7 reads "+ADw-" as "<": an element the bytes do not show.
    const std::string shifted = "<SKIN>+ADw-B/+AD4-<A/></SKIN>";
    const struct
    {
        const char* what;
        std::string text;
        // Empty when the file loads.
        std::string encoding;
    } cases[] = {
        {"UTF-16 with its mark", utf16, "UTF-16 or UTF-32"},
        {"UTF-16 declared", "<?xml version='1.0' encoding='UTF-16'?>" + skin, "UTF-16"},
        {"EBCDIC declared", "<?xml version=\"1.0\" encoding = \"IBM037\"?>" + skin, "IBM037"},
        {"UTF-8 declared", "<?xml version='1.0' encoding='utf-8'?>" + skin, ""},
        {"UTF-8 with its mark", "\xEF\xBB\xBF" + skin, ""},
        {"ISO-8859-1 declared", "<?xml version='1.0' encoding='ISO-8859-1'?>" + skin, ""},
        {"ISO-8859-15 declared", "<?xml version='1.0' encoding='ISO-8859-15'?>" + bytes, ""},
        {"windows-1250 declared", "<?xml version='1.0' encoding='windows-1250'?>" + bytes, ""},
        {"KOI8-R declared", "<?xml version='1.0' encoding='KOI8-R'?>" + bytes, ""},
        {"ISO-8859-2 declared by an alias", "<?xml version='1.0' encoding='latin2'?>" + bytes, ""},
        {"UTF-7 declared", "<?xml version='1.0' encoding='UTF-7'?>" + shifted, "UTF-7"},
        {"ISO-2022-JP declared", "<?xml version='1.0' encoding='ISO-2022-JP'?>" + skin, "ISO-2022-JP"},
        {"Shift_JIS declared (read into UTF-8 first)", "<?xml version='1.0' encoding='Shift_JIS'?>" + skin, ""},
        {"HZ declared", "<?xml version='1.0' encoding='HZ-GB-2312'?>" + skin, "HZ-GB-2312"},
        {"UTF-32 declared", "<?xml version='1.0' encoding='UTF-32'?>" + skin, "UTF-32"},
        {"an encoding the reader does not know", "<?xml version='1.0' encoding='x-none'?>" + skin, "x-none"},
        {"no declaration", skin, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        handlers.events.clear();
        const std::string path = folder.Write("skin.xml", c.text);
        EXPECT_EQ(c.encoding.empty(), parser.Parse(path.c_str()));
        if (c.encoding.empty()) {
            EXPECT_EQ(Messages(0), Strings{});
            EXPECT_EQ(Body(), (Strings{"<A>", "</A>"}));
            continue;
        }
        EXPECT_EQ(Messages(0),
            Strings{path + ": cannot be read (written in " + c.encoding
                + "; skins are read in UTF-8 or an encoding that keeps ASCII)"});
        EXPECT_EQ(Body(), Strings{});
    }
}

// A REPEAT count may ask for as many iterations either way as a parse may have elements. Past that its error names
// the limit (not an invalid formula, with a formula warning beside it) and the body runs as with a count of 0.
TEST_F(SkinParserLimits, RepeatCountsUpToTheLimitRunAndOnesPastItNameIt)
{
    const struct
    {
        const char* what;
        std::string count;
        // Empty for a count that is run.
        std::string error;
    } cases[] = {
        {"the largest count", kLargestCount, ""},
        {"the most negative count", "-" + kLargestCount, ""},
        {"one more", kCountPastTheLargest,
            "Line 2: the REPEAT count '" + kCountPastTheLargest + "' exceeds the limit of " + kLargestCount
                + "; it counts as 0."},
        {"one less than the most negative", "-" + kCountPastTheLargest,
            "Line 2: the REPEAT count '-" + kCountPastTheLargest + "' is below the limit of -" + kLargestCount
                + "; it counts as 0."},
        {"a formula past the limit", "(" + kLargestCount + "+1)*2",
            "Line 2: the REPEAT count '(" + kLargestCount + "+1)*2' exceeds the limit of " + kLargestCount
                + "; it counts as 0."},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        handlers.events.clear();
        const bool runs = c.error.empty();
        // A run body of the largest count must produce nothing, or the elements run out.
        EXPECT_EQ(runs, ParseSkin("\n<REPEAT count='" + c.count + "'>" + (runs ? "" : "<B/>") + "</REPEAT><A/>"));
        EXPECT_EQ(Body(), (Strings{"<A>", "</A>"}));
        EXPECT_EQ(Messages(0), runs ? Strings{} : Strings{c.error});
        EXPECT_EQ(log.GetMessageCount(), runs ? 0 : 1);
    }
}

TEST_F(SkinParserLimits, ElementsUpToTheBudgetAreRead)
{
    // SKIN, REPEAT and the repeated elements.
    const int count = CParseBudget::kMaxElements - 3;
    EXPECT_TRUE(ParseSkin("<REPEAT count='" + std::to_string(count) + "'><A/></REPEAT>"));
    EXPECT_EQ(Body().size(), 2u * count);
    EXPECT_EQ(log.CountMessages(0), 0);
}

// A template's elements count when read and again when replayed: the recorded budget is what a template replayed
// once can hold, and one recorded element past it ends the parse with its own error, not the elements'.
TEST_F(SkinParserLimits, TemplatesUpToTheRecordedBudgetAreReadAndOneMoreElementEndsTheParse)
{
    const struct
    {
        const char* what;
        int elements;
        bool used;
        // Empty for a template that is read.
        std::string error;
    } cases[] = {
        {"a template at the recorded budget", CParseBudget::kMaxRecordedElements, false, ""},
        {"one element more", CParseBudget::kMaxRecordedElements + 1, false, kRecordedError},
        // SKIN, TEMPLATE and T besides the template's elements read and replayed.
        {"the largest template replayed once", (CParseBudget::kMaxElements - 3) / 2, true, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        log.Clear();
        handlers.events.clear();
        const bool read = c.error.empty();
        EXPECT_EQ(
            read, ParseSkin("<TEMPLATE id='T'>" + Repeat("<A/>", c.elements) + "</TEMPLATE>" + (c.used ? "<T/>" : "")));
        EXPECT_EQ(Body().size(), c.used ? 2u * c.elements : 0u);
        const Strings errors = Messages(0);
        ASSERT_EQ(errors.size(), read ? 0u : 1u);
        if (!read) {
            EXPECT_EQ(0u, errors.front().find(c.error)) << errors.front();
        }
    }
}

} // namespace

namespace {

// Starts and stops the content recorder as the element factories' collections do.
class CCollectionHandlers
{
public:
    explicit CCollectionHandlers(CSkinParser& parser) : m_parser(parser)
    {
        parser.RegisterStartElementHandler("COLLECTION",
            new Core::TArgReturnCommand<CCollectionHandlers, bool, const Containers::IConstNamedAttributes&>(
                this, &CCollectionHandlers::Start));
        parser.RegisterEndElementHandler(
            "COLLECTION", new Core::TReturnCommand<CCollectionHandlers, bool>(this, &CCollectionHandlers::End));
    }
    int recorded = 0;

private:
    bool Start(const Containers::IConstNamedAttributes&)
    {
        m_parser.StartRecording(nullptr);
        return true;
    }
    bool End()
    {
        std::unique_ptr<IParsedTemplate> content(m_parser.StopRecording(nullptr));
        recorded += content ? 1 : 0;
        return true;
    }
    CSkinParser& m_parser;
};

TEST_F(SkinParserLimits, AFileThatEndsInsideRecordedContentLeavesTheNextParseAlone)
{
    CCollectionHandlers collections(parser);
    EXPECT_FALSE(parser.Parse(folder.Write("cut.xml", "<SKIN><COLLECTION><A/><B>").c_str()));
    log.Clear();
    handlers.events.clear();
    EXPECT_TRUE(ParseSkin("<A/><COLLECTION><B/></COLLECTION>"));
    EXPECT_EQ(Body(), (Strings{"<A>", "</A>"}));
    EXPECT_EQ(collections.recorded, 1);
}

} // namespace

namespace {

TEST_F(SkinParserLimits, TemplatesCallingEachOtherBehindTheirContentStop)
{
    // Each call happens in the replay that an end tag resumes, so no element stays open around it.
    EXPECT_FALSE(ParseSkin("<TEMPLATE id='T'><TEMPLATE_INNER_CONTENT/><A/><U/></TEMPLATE>"
                           "<TEMPLATE id='U'><TEMPLATE_INNER_CONTENT/><B/><T/></TEMPLATE><T/>"));
    const Strings warnings = Messages(1);
    ASSERT_FALSE(warnings.empty());
    EXPECT_EQ(warnings.back().rfind("Recursion detected: '", 0), 0u) << warnings.back();
}

} // namespace

namespace {

// A skin that nests levels deep in one way, with one A at every level it reaches.
struct SNesting
{
    // The test's name.
    const char* name;
    const char* what;
    // The deepest nesting that is read whole.
    int limit;
    // The skin's own file, nesting levels deep; other files go to the folder.
    std::function<std::string(CTempFolder&, int levels)> write;
    // The message of the level past the limit, and its severity.
    std::function<std::string(CTempFolder&)> message;
    int severity;
};

const SNesting kNestings[] = {
    {"IncludedFiles", "files including each other in a chain (the skin's own file counted)", 64,
        [](CTempFolder& folder, int levels) {
            for (int file = 2; file <= levels; ++file) {
                const std::string next = file < levels ? "<INCLUDE file='f" + std::to_string(file + 1) + ".xml'/>" : "";
                folder.Write("f" + std::to_string(file) + ".xml", "<LAYER><A/>" + next + "</LAYER>");
            }
            return InSkin(levels > 1 ? "<A/><INCLUDE file='f2.xml'/>" : "<A/>");
        },
        [](CTempFolder& folder) {
            return folder.Path() + "/f65.xml: refused, files are included at most 64 deep (the skin's own counted)";
        },
        Core::IMessageLog::kError},
    {"TemplateInstances", "a template instantiating itself until a count runs out", 256,
        [](CTempFolder&, int levels) {
            // n grows by a term per level; the REPEAT stops the recursion at levels.
            return InSkin("<TEMPLATE id='R' n='1'><A/><REPEAT count='max(0, min(1, " + std::to_string(levels)
                + " - ($n$)))'><R n='$n$+1'/></REPEAT></TEMPLATE><R/>");
        },
        [](CTempFolder&) { return "Recursion detected: 'R has been recursively instantiated more than 256 times."; },
        Core::IMessageLog::kWarning},
    {"NestedReplays", "templates each called behind the content of the one before", 2000,
        [](CTempFolder&, int levels) {
            // Each call runs in the replay of its caller's end, so no element
            // stays open around it and only the nested replays grow.
            std::string body;
            for (int level = 0; level <= levels; ++level) {
                const std::string next = level < levels ? "<T" + std::to_string(level + 1) + "/>" : "";
                body += "<TEMPLATE id='T" + std::to_string(level) + "'><TEMPLATE_INNER_CONTENT/>"
                    + (level > 0 ? "<A/>" : "") + next + "</TEMPLATE>";
            }
            return InSkin(body + "<T0/>");
        },
        [](CTempFolder&) {
            return "Recursion detected: 'T2001 is called inside more than 2000 nested template replays.";
        },
        Core::IMessageLog::kWarning},
};

class SkinParserNesting : public SkinParserFixture, public ::testing::WithParamInterface<SNesting>
{
protected:
    int CountOf(const std::string& event) const
    {
        int count = 0;
        for (const std::string& seen : handlers.events)
            count += seen == event ? 1 : 0;
        return count;
    }
};

TEST_P(SkinParserNesting, TheLimitIsReadWholeAndOneLevelMoreStopsWithItsMessage)
{
    const SNesting& nesting = GetParam();
    EXPECT_TRUE(parser.Parse(folder.Write("skin.xml", nesting.write(folder, nesting.limit)).c_str())) << nesting.what;
    EXPECT_EQ(CountOf("<A>"), nesting.limit) << nesting.what;
    EXPECT_EQ(log.GetMessageCount(), 0) << nesting.what << ": " << log.GetMessage(0).text.GetString();

    log.Clear();
    handlers.events.clear();
    EXPECT_FALSE(parser.Parse(folder.Write("skin.xml", nesting.write(folder, nesting.limit + 1)).c_str()))
        << nesting.what;
    EXPECT_EQ(CountOf("<A>"), nesting.limit) << nesting.what;
    EXPECT_EQ(Messages(nesting.severity), Strings{nesting.message(folder)}) << nesting.what;
}

INSTANTIATE_TEST_SUITE_P(SkinParser, SkinParserNesting, ::testing::ValuesIn(kNestings),
    [](const ::testing::TestParamInfo<SNesting>& info) { return std::string(info.param.name); });

} // namespace

// An entity of the longest name a document may declare expands wherever it is used.
TEST_F(SkinParserLimits, AnEntityOfTheLongestNameExpandsWhereItIsUsed)
{
    const std::string name(size_t(Limits::kSkinEntityNameCharacters), 'n');
    const std::string doc = "<?xml version='1.0'?>\n<!DOCTYPE SKIN [<!ENTITY " + name + " 'warm'>]>\n<SKIN><A v='&"
        + name + ";&" + name + ";'/></SKIN>";
    EXPECT_TRUE(parser.Parse(folder.Write("named.xml", doc).c_str()));
    EXPECT_EQ(Body(), (Strings{"<A v=warmwarm>", "</A>"}));
    EXPECT_EQ(log.GetMessageCount(), 0);
}

namespace {

// count attributes of short names and empty values, each after a blank.
std::string ShortAttributes(int count)
{
    std::string attributes;
    for (int i = 0; i < count; ++i)
        attributes += " a" + std::to_string(i) + "=''";
    return attributes;
}

// What count attributes of a skin file's tags cost its load.
long long AttributesCost(long long count)
{
    return CLoadBudget::AttributesCost(CLoadBudget::EKind::kSkinFile, count);
}

// Charges load exactly amount: bytes of an earlier skin file and of a text's value.
void ChargeBefore(CLoadBudget& load, long long amount)
{
    long long values = 0;
    while ((amount - CLoadBudget::BuildCost(CLoadBudget::EBuild::kTextValueByte, values))
            % Limits::kSkinFileByteNanoseconds
        != 0)
        ASSERT_LT(++values, Limits::kSkinFileByteNanoseconds);
    const long long bytes = (amount - CLoadBudget::BuildCost(CLoadBudget::EBuild::kTextValueByte, values))
        / Limits::kSkinFileByteNanoseconds;
    ASSERT_TRUE(load.AdmitFile("earlier.xml", bytes));
    ASSERT_TRUE(load.AdmitBuild(CLoadBudget::EBuild::kTextValueByte, "earlier.xml", values));
    ASSERT_EQ(load.GetCost(), amount);
}

} // namespace

// Every element reaching the dispatch is charged to the load beside its file's bytes: one read, and a REPEAT's body
// as it is recorded and again each time it is repeated. So is each attribute of the file's tags, once, as many of a
// tag as the reader is handed: none in comments or sections, an element's bound and one more of a tag of more (the
// element is left out for them, said); and each the document type gives an element beside them.
TEST_F(SkinParserLimits, EveryElementReachingTheDispatchIsChargedToTheLoad)
{
    const int bound = CParseBudget::kMaxElementAttributes;
    const struct
    {
        const char* name;
        std::string body;
        // SKIN counted.
        long long elements;
        long long attributes = 0;
        int messages = 0;
        // Before SKIN.
        std::string prolog = "";
        // Attributes replays handed elements, and the text of inc.xml with the times it is read.
        long long replayed = 0;
        std::string include = "";
        long long includeReads = 0;
    } cases[] = {
        {"elements read", "<A/><B><C/></B>", 4},
        {"a repeated body", "<REPEAT count='3'><A/></REPEAT>", 6, 1},
        {"attributes of tags",
            "<!-- <A a='1'/> --><![CDATA[<A a='1'/>]]><A a='1' b=\"2\"><B" + ShortAttributes(100) + "/></A>", 3, 102},
        {"a tag of more attributes than an element may have", "<A" + ShortAttributes(bound + 100) + "/>", 1, bound + 1,
            1},
        {"attributes a document type gives", "<A/><A d0='z'/>", 3, 4, 0,
            "<!DOCTYPE SKIN [<!ATTLIST A d0 CDATA 'x' d1 CDATA 'y'>]>"},
        {"attributes a repeat replays, each time", "<REPEAT count='3'><A a='1' b='2'/></REPEAT>", 6, 3, 0, "", 6},
        {"a file a replay includes, its attributes charged as it is read",
            "<REPEAT count='2'><INCLUDE file='inc.xml'/>"
            "</REPEAT>",
            7, 2 + 2 * 2, 0, "", 2, "<B a='1' b='2'/>", 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        log.Clear();
        CLoadBudget load(&log, CLoadBudget::EKind::kSkinFile);
        parser.GetBudget().SetLoadBudget(&load);
        const std::string text = c.prolog + InSkin(c.body);
        if (!c.include.empty())
            folder.Write("inc.xml", c.include);
        const bool parsed = parser.Parse(folder.Write("skin.xml", text).c_str());
        parser.GetBudget().SetLoadBudget(nullptr);
        EXPECT_TRUE(parsed || c.messages > 0);
        EXPECT_EQ(log.GetMessageCount(), c.messages);
        EXPECT_EQ(load.GetCost(),
            CLoadBudget::CostOf(CLoadBudget::EKind::kSkinFile,
                static_cast<long long>(text.size() + c.includeReads * c.include.size()), 0)
                + AttributesCost(c.attributes) + CLoadBudget::BuildCost(CLoadBudget::EBuild::kElement, c.elements)
                + CLoadBudget::BuildCost(CLoadBudget::EBuild::kReplayedAttribute, c.replayed));
    }
}

// Each attribute costs the reader and both passes' dispatch more than its bytes: a file's are charged to the load
// as the pre-scan counts them, before the reader reads any. A file whose attributes fill the load to the nanosecond
// loads; one whose attributes would take it a nanosecond past is refused naming the file, none of it dispatched:
// the skin's own file and its includes alike.
TEST_F(SkinParserLimits, AFileWhoseAttributesWouldPassTheLoadIsRefusedUnread)
{
    const int attributes = 100;
    const int elements = 20;
    const std::string dense = Repeat("<A" + ShortAttributes(attributes) + "/>", elements);
    const struct
    {
        const char* name;
        std::string skin;
        // The file of dense elements the skin includes; none when they are its own.
        std::string include;
    } cases[] = {
        {"the skin's own", InSkin(dense), ""},
        {"an include", InSkin("<INCLUDE file='dense.xml'/>"), "<B>" + dense + "</B>"},
        {"an include read once", InSkin("<INCLUDE_ONCE file='dense.xml'/>"), "<B>" + dense + "</B>"},
    };
    const auto bytes = [](const std::string& text) {
        return CLoadBudget::CostOf(CLoadBudget::EKind::kSkinFile, static_cast<long long>(text.size()), 0);
    };
    const auto element = [](long long count) { return CLoadBudget::BuildCost(CLoadBudget::EBuild::kElement, count); };
    const auto dispatched = [this]() { return std::count(handlers.events.begin(), handlers.events.end(), "</A>"); };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const bool included = !c.include.empty();
        const std::string skin = folder.Write("skin.xml", c.skin);
        const std::string denseFile = included ? folder.Write("dense.xml", c.include) : skin;
        // Before the dense file's attributes: the skin's file, its attribute, SKIN and the include's element.
        const long long before = included ? bytes(c.skin) + AttributesCost(1) + element(2) : 0;
        const long long denseCost = bytes(included ? c.include : c.skin) + AttributesCost(elements * attributes);
        // The dense elements and B, or SKIN.
        const long long after = element(elements + 1);
        for (const bool past : {false, true}) {
            SCOPED_TRACE(past ? "a nanosecond past" : "filling the load");
            log.Clear();
            handlers.events.clear();
            CLoadBudget load(&log, CLoadBudget::EKind::kSkinFile);
            const long long earlier = Limits::kLoadNanoseconds - before - denseCost - (past ? -1 : after);
            ASSERT_NO_FATAL_FAILURE(ChargeBefore(load, earlier));
            parser.GetBudget().SetLoadBudget(&load);
            const bool loaded = parser.Parse(skin.c_str());
            parser.GetBudget().SetLoadBudget(nullptr);
            if (!past) {
                EXPECT_TRUE(loaded);
                EXPECT_EQ(Messages(0), Strings{});
                EXPECT_EQ(load.GetCost(), Limits::kLoadNanoseconds);
                EXPECT_EQ(dispatched(), elements);
                continue;
            }
            EXPECT_FALSE(loaded);
            ASSERT_GE(log.GetMessageCount(), 1);
            EXPECT_EQ(std::string(log.GetMessage(0).text.GetString()),
                denseFile + ": a skin file of " + std::to_string(elements * attributes) + " attributes, at "
                    + std::to_string(Limits::kSkinAttributeNanoseconds) + " ns an attribute, would take the load past "
                    + std::to_string(Limits::kLoadNanoseconds)
                    + " ns of one core's work (what it read and built before took "
                    + std::to_string(earlier + before + bytes(included ? c.include : c.skin)) + "); it is not read.");
            EXPECT_EQ(dispatched(), 0);
            EXPECT_EQ(load.GetCost(), earlier + before + bytes(included ? c.include : c.skin));
        }
    }
}

// The attributes a document type declares are given each element of the name as the reader reads it: they are
// charged as they come, before the element's dispatch, and those that would take the load past its bound end the
// file there, said naming it.
TEST_F(SkinParserLimits, AttributesADocumentTypeGivesAreChargedAsTheElementsAreRead)
{
    const int declared = 100;
    const int elements = 20;
    std::string list;
    for (int i = 0; i < declared; ++i)
        list += " a" + std::to_string(i) + " CDATA ''";
    const std::string text = "<!DOCTYPE SKIN [<!ATTLIST A" + list + ">]>" + InSkin(Repeat("<A/>", elements));
    const std::string skin = folder.Write("skin.xml", text);
    // The file's bytes, the attributes of every A, SKIN and the As.
    const long long all = CLoadBudget::CostOf(CLoadBudget::EKind::kSkinFile, static_cast<long long>(text.size()), 0)
        + AttributesCost(declared * elements) + CLoadBudget::BuildCost(CLoadBudget::EBuild::kElement, elements + 1);
    // Before the last A's attributes: all but them and its dispatch.
    const long long beforeLast
        = all - AttributesCost(declared) - CLoadBudget::BuildCost(CLoadBudget::EBuild::kElement, 1);
    for (const bool past : {false, true}) {
        SCOPED_TRACE(past ? "a nanosecond past" : "filling the load");
        log.Clear();
        handlers.events.clear();
        CLoadBudget load(&log, CLoadBudget::EKind::kSkinFile);
        const long long earlier = Limits::kLoadNanoseconds - (past ? beforeLast + AttributesCost(declared) - 1 : all);
        ASSERT_NO_FATAL_FAILURE(ChargeBefore(load, earlier));
        parser.GetBudget().SetLoadBudget(&load);
        const bool loaded = parser.Parse(skin.c_str());
        parser.GetBudget().SetLoadBudget(nullptr);
        const long long dispatched = std::count(handlers.events.begin(), handlers.events.end(), "</A>");
        if (!past) {
            EXPECT_TRUE(loaded);
            EXPECT_EQ(Messages(0), Strings{});
            EXPECT_EQ(load.GetCost(), Limits::kLoadNanoseconds);
            EXPECT_EQ(dispatched, elements);
            continue;
        }
        EXPECT_FALSE(loaded);
        ASSERT_GE(log.GetMessageCount(), 1);
        EXPECT_EQ(std::string(log.GetMessage(0).text.GetString()),
            skin + ": " + std::to_string(declared) + " attributes its document type gives an element, at "
                + std::to_string(Limits::kSkinAttributeNanoseconds) + " ns an attribute, would take the load past "
                + std::to_string(Limits::kLoadNanoseconds)
                + " ns of one core's work (what it read and built before took " + std::to_string(earlier + beforeLast)
                + "); the rest of it is not read.");
        EXPECT_EQ(dispatched, elements - 1);
        EXPECT_EQ(load.GetCost(), earlier + beforeLast);
    }
}
