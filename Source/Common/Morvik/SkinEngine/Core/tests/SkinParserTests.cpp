/*
 * Drives a CSkinParser with small skins written to a temporary folder and compares what reaches
 * the recording handlers and the message log with exact expected lists. The fixture gives each
 * test its own folder, log, parser and handlers, so parser state can carry over only between
 * parses made inside one test. In the log checks, severity 0 holds errors, 1 warnings and 2
 * information. Tests about files run their lookups from a PROBE start handler, because file
 * attributes resolve against the skin being parsed, and they end each load by clearing the
 * parser's file caches. The tests on size limits build their input from the parser's own
 * constants, so they follow a change of those limits.
 */
#include "SkinParserTestSupport.h"

#include "framework/foundation/serialization/CMemDataObject.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <sys/stat.h>

using namespace Morvik;
using namespace Morvik::SkinEngine;
using SkinParserTest::SkinParserFixture;
using Strings = std::vector<std::string>;

namespace {

// TEST_F uses its first argument both as the suite name and as the fixture class, so this empty
// class does nothing but run the shared fixture under the suite name SkinParser.
class SkinParser : public SkinParserFixture
{
};

TEST_F(SkinParser, DispatchesElementsToTheirHandlers)
{
    // The loose text between the two elements reaches no handler and logs nothing. Each end event
    // follows the events of the element's children, so the list fixes the nesting as well as the
    // order.
    EXPECT_TRUE(ParseSkin("<A a='1'><B/></A>text<C/>"));
    EXPECT_EQ(handlers.events, (Strings{"<SKIN>", "<A a=1>", "<B>", "</B>", "</A>", "<C>", "</C>", "</SKIN>"}));
    EXPECT_EQ(log.CountAllMessages(), 0);
}

TEST_F(SkinParser, MissingFileIsAnError)
{
    const std::string path = folder.Path() + "/none.xml";
    EXPECT_FALSE(parser.Parse(path.c_str()));
    EXPECT_EQ(Messages(0), Strings{path + ": file does not exist"});
}

TEST_F(SkinParser, WrongRootIsRefusedButChildrenAreRead)
{
    // A has handlers, yet neither its start nor its end is recorded: a wrong root is left out
    // itself while its child B is dispatched as usual. The error only turns the result to false.
    EXPECT_FALSE(parser.Parse(folder.Write("skin.xml", "<A><B/></A>").c_str()));
    EXPECT_EQ(Messages(0), Strings{"Invalid file: root element must be 'SKIN'"});
    EXPECT_EQ(handlers.events, (Strings{"<B>", "</B>"}));
}

TEST_F(SkinParser, RootNameBelowTheRootIsReserved)
{
    // The fixture registers handlers for SKIN too, so having a handler does not make the root's
    // name acceptable further down.
    EXPECT_FALSE(ParseSkin("<A><SKIN/></A>"));
    EXPECT_EQ(Messages(0), Strings{"Invalid file: 'SKIN' is reserved for root element"});
}

TEST_F(SkinParser, EmptyRootNameChecksNothing)
{
    parser.SetRootElementName("");
    EXPECT_TRUE(parser.Parse(folder.Write("skin.xml", "<A><SKIN/></A>").c_str()));
    EXPECT_EQ(log.CountAllMessages(), 0);
}

TEST_F(SkinParser, UnknownTagIsSkippedWithInformation)
{
    // Skipping drops the unknown element but not what it holds, so A is still dispatched. The
    // notice has severity 2 and leaves the result true, which lets a skin carry tags this parser
    // has no handler for.
    EXPECT_TRUE(ParseSkin("<UNKNOWN><A/></UNKNOWN>"));
    EXPECT_EQ(Messages(2), Strings{"Skipping 'UNKNOWN': unknown tag"});
    EXPECT_EQ(Body(), (Strings{"<A>", "</A>"}));
}

TEST_F(SkinParser, FatalXmlErrorNamesLineAndFile)
{
    EXPECT_FALSE(parser.Parse(folder.Write("bad.xml", "<SKIN>\n<A>\n</B></SKIN>").c_str()));
    const Strings errors = Messages(0);
    ASSERT_EQ(errors.size(), 1u);
    // A reverse search that starts at position 0 can match only at the very beginning, so this is
    // a prefix test. The XML library's own wording between the prefix and the file name is left
    // unchecked, as it may differ between library releases.
    EXPECT_EQ(errors[0].rfind("Fatal error line 3: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("(bad.xml)"), std::string::npos) << errors[0];
}

TEST_F(SkinParser, HandlerFailureLowersResultButParsingGoesOn)
{
    // A's start handler still records its event before it answers false. The end of A and the
    // whole of B follow, so a failing handler affects the return value and nothing else in the
    // sequence.
    handlers.Fail("A");
    EXPECT_FALSE(ParseSkin("<A/><B/>"));
    EXPECT_EQ(Body(), (Strings{"<A>", "</A>", "<B>", "</B>"}));
}

TEST_F(SkinParser, SecondRegistrationReplacesTheFirst)
{
    int calls = 0;
    struct CCount : CSkinParser::StartHandler
    {
        int& calls;
        explicit CCount(int& c) : calls(c) { }
        // The count is raised before the comparison, so the answer is true and the handler does
        // not lower the parse result.
        bool Execute(const Containers::IConstNamedAttributes&) override { return ++calls > 0; }
    };
    parser.RegisterStartElementHandler("A", new CCount(calls));
    EXPECT_TRUE(ParseSkin("<A/>"));
    EXPECT_EQ(calls, 1);
    // Start and end handlers are replaced separately. CCount took the place of the recording start
    // handler and records nothing, while the recording end handler of A is still registered, so
    // only the end event appears.
    EXPECT_EQ(Body(), Strings{"</A>"});
    EXPECT_FALSE(parser.RegisterStartElementHandler(nullptr, new CCount(calls)));
    // A refused registration must leave the earlier handlers in place. The parse of B below proves
    // it, since both of its recording handlers still answer.
    EXPECT_FALSE(parser.RegisterStartElementHandler("B", nullptr));
    EXPECT_FALSE(parser.RegisterEndElementHandler("B", nullptr));
    // Events pile up over all parses of a test, so the list is emptied before the second skin is
    // compared.
    handlers.events.clear();
    EXPECT_TRUE(ParseSkin("<B/>"));
    EXPECT_EQ(Body(), (Strings{"<B>", "</B>"}));
}

TEST_F(SkinParser, NullPathIsAMissingFile)
{
    // A null path behaves like an empty one: the message has nothing in front of its colon, and
    // the parser reports an error instead of reading the pointer.
    EXPECT_FALSE(parser.Parse(nullptr));
    EXPECT_EQ(Messages(0), Strings{": file does not exist"});
}

struct SSubstitution
{
    // The text is pasted into an attribute written in single quotes, so a case must not contain a
    // single quote or characters that XML reserves.
    const char* value;
    const char* expected;
};

class VariableSubstitution : public SkinParserFixture, public ::testing::WithParamInterface<SSubstitution>
{
};

TEST_P(VariableSubstitution, ReplacesKnownNamesOnly)
{
    EXPECT_TRUE(ParseSkin(
        std::string("<VARIABLE id='a' value='7'/><VARIABLE id='b' value='8'/><A v='") + GetParam().value + "'/>"));
    EXPECT_EQ(Body(), (Strings{std::string("<A v=") + GetParam().expected + ">", "</A>"}));
}

// Scanning runs from left to right and a dollar sign belongs to one name only. In "$a$b$" the
// first two dollars enclose a and give 7, which leaves "b$" with a single dollar, so b stays as
// text although it is defined as 8. In "cost $5 and $a$" the text after the first dollar is no
// known name, so that dollar is kept and the next one can still open $a$.
INSTANTIATE_TEST_SUITE_P(SkinParser, VariableSubstitution,
    ::testing::Values(SSubstitution{"$a$", "7"}, SSubstitution{"x$a$y", "x7y"}, SSubstitution{"$a$$a$", "77"},
        SSubstitution{"$c$", "$c$"}, SSubstitution{"cost $5 and $a$", "cost $5 and 7"}, SSubstitution{"$a$b$", "7b$"},
        SSubstitution{"$$", "$$"}, SSubstitution{"$", "$"}));

TEST_F(SkinParser, DollarBeforeKnownNameKeepsTheFirstDollar)
{
    // The first two dollars enclose no known name, so only the first is copied and the second is
    // tried again as an opening one. It then encloses x, which gives "$" followed by 5.
    EXPECT_TRUE(ParseSkin("<VARIABLE id='x' value='5'/><A v='$$x$'/>"));
    EXPECT_EQ(Body(), (Strings{"<A v=$5>", "</A>"}));
}

struct SVariableFormula
{
    const char* formula;
    const char* value;
};

class VariableFormula : public SkinParserFixture, public ::testing::WithParamInterface<SVariableFormula>
{
};

TEST_P(VariableFormula, StoresTheFormattedValue)
{
    // The formula is evaluated when the variable is defined and its result is stored as text. The
    // following A reads that text back through the ordinary substitution.
    EXPECT_TRUE(ParseSkin(std::string("<VARIABLE id='v' formula='") + GetParam().formula + "'/><A v='$v$'/>"));
    EXPECT_EQ(Body(), (Strings{std::string("<A v=") + GetParam().value + ">", "</A>"}));
}

// Results are single precision numbers written with up to eleven significant digits and no
// trailing zeros. So 2/3 shows the nearest float, 0.66666668653, and 10^20 shows 1.00000002e+20.
// 1/2 gives 0.5, which means that division is not done on integers. Very large and very small
// values switch to exponent notation.
INSTANTIATE_TEST_SUITE_P(SkinParser, VariableFormula,
    ::testing::Values(SVariableFormula{"1/2", "0.5"}, SVariableFormula{"3*2", "6"},
        SVariableFormula{"2/3", "0.66666668653"}, SVariableFormula{"-4", "-4"},
        SVariableFormula{"10^20", "1.00000002e+20"}, SVariableFormula{"0.00001", "9.9999997474e-06"}));

TEST_F(SkinParser, FloatToTextUsesElevenDigits)
{
    Core::CCharString text;
    CSkinParser::FloatToText(2.5f, text);
    EXPECT_STREQ(text.GetString(), "2.5");
    // The same string object is used again, so the call has to replace its old content and not
    // append to it. The float nearest to 0.1 is about 0.10000000149, and the digits that differ
    // from 0.1 show up because eleven are written.
    CSkinParser::FloatToText(0.1f, text);
    EXPECT_STREQ(text.GetString(), "0.10000000149");
}

TEST_F(SkinParser, VariableErrorsAndWarnings)
{
    // Five definitions, three outcomes. The first has no id and is an error. The formula '1+'
    // gives a warning from the formula reader and an error that names v. The second w overwrites
    // the first with a warning, and the third does so silently because it says override. A then
    // sees the last value, 3, so the earlier errors did not stop later definitions.
    EXPECT_FALSE(ParseSkin("<VARIABLE value='1'/><VARIABLE id='v' formula='1+'/><VARIABLE id='w' value='1'/>"
                           "<VARIABLE id='w' value='2'/><VARIABLE id='w' value='3' override='true'/><A v='$w$'/>"));
    EXPECT_EQ(Messages(0),
        (Strings{"mandatory id for VARIABLE attribute empty or missing", "v:'1+' is an invalid formula."}));
    EXPECT_EQ(Messages(1),
        (Strings{"Formula error: an unexpected end.",
            "w variable already in use. New definition will overwrite previous one."}));
    EXPECT_EQ(Body(), (Strings{"<A v=3>", "</A>"}));
}

TEST_F(SkinParser, LocalVariableEndsWithItsEnclosingElement)
{
    // Both definitions belong to the same A. Within it the later value 2 is in force, and the end
    // of A removes the name altogether and does not bring back 1, so C keeps its text unreplaced.
    EXPECT_TRUE(ParseSkin("<A><LOCAL_VARIABLE id='l' value='1'/><LOCAL_VARIABLE id='l' value='2' override='true'/>"
                          "<B v='$l$'/></A><C v='$l$'/>"));
    EXPECT_EQ(Body(), (Strings{"<A>", "<B v=2>", "</B>", "</A>", "<C v=$l$>", "</C>"}));
}

TEST_F(SkinParser, LocalVariableOverGlobalIsKept)
{
    // Overriding a name that already exists globally writes to the global variable. The end of A
    // therefore neither removes g nor restores 1, and C reads 2.
    EXPECT_TRUE(ParseSkin("<VARIABLE id='g' value='1'/><A><LOCAL_VARIABLE id='g' value='2' override='true'/></A>"
                          "<C v='$g$'/>"));
    EXPECT_EQ(Body(), (Strings{"<A>", "</A>", "<C v=2>", "</C>"}));
}

TEST_F(SkinParser, RepeatRunsCountTimesFromStart)
{
    // The count gives the number of passes and not the last index: from start 1, three passes
    // yield 1, 2 and 3.
    EXPECT_TRUE(ParseSkin("<REPEAT count='3' start='1'><A i='$index$'/></REPEAT>"));
    EXPECT_EQ(Body(), (Strings{"<A i=1>", "</A>", "<A i=2>", "</A>", "<A i=3>", "</A>"}));
}

TEST_F(SkinParser, RepeatWithFormulaCountAndIndexName)
{
    // The count is a formula, here 4, and without a start attribute the index begins at 0. Each
    // pass records two events, which makes 8, so entry 6 is the start event of the fourth pass,
    // with index 3.
    EXPECT_TRUE(ParseSkin("<REPEAT count='2*2' index_name='i'><A i='$i$'/></REPEAT>"));
    EXPECT_EQ(Body().size(), 8u);
    EXPECT_EQ(Body()[6], "<A i=3>");
}

TEST_F(SkinParser, RepeatWithZeroOrNegativeCountRunsNothing)
{
    // A count of zero or below is valid input: the body is read past without being dispatched and
    // the result stays true.
    EXPECT_TRUE(ParseSkin("<REPEAT count='0'><A/></REPEAT><REPEAT count='-2'><A/></REPEAT>"));
    EXPECT_TRUE(Body().empty());
}

TEST_F(SkinParser, RepeatIndexListOverridesCount)
{
    // The list is cut at every semicolon and empty pieces are kept, so "a;;b;" gives a, an empty
    // text, b and another empty text. That makes four passes, whatever the count of 5 says, and
    // the conflict is reported as a warning.
    EXPECT_TRUE(ParseSkin("<REPEAT count='5' index_list='a;;b;'><A i='$index$'/></REPEAT>"));
    EXPECT_EQ(Messages(1), Strings{"REPEAT: index_list attribute overrides count attribute"});
    EXPECT_EQ(Body(), (Strings{"<A i=a>", "</A>", "<A i=>", "</A>", "<A i=b>", "</A>", "<A i=>", "</A>"}));
}

TEST_F(SkinParser, InvalidRepeatCountIsReportedWithItsLine)
{
    EXPECT_FALSE(parser.Parse(folder.Write("skin.xml", "<SKIN>\n\n<REPEAT count='abc'><A/></REPEAT></SKIN>").c_str()));
    EXPECT_EQ(Messages(0), Strings{"Line 3:'abc' is an invalid formula."});
    EXPECT_TRUE(Body().empty());
}

TEST_F(SkinParser, NestedRepeatsHaveTheirOwnIndexes)
{
    // The inner loop is itself part of the outer loop's body and runs in full on every outer pass.
    // The outer index i must stay replaceable while the inner body is replayed, otherwise the
    // first digit would be missing from the pairs 00, 01, 10 and 11.
    EXPECT_TRUE(ParseSkin("<REPEAT count='2' index_name='i'><REPEAT count='2' index_name='j'>"
                          "<A v='$i$$j$'/></REPEAT></REPEAT>"));
    EXPECT_EQ(Body(), (Strings{"<A v=00>", "</A>", "<A v=01>", "</A>", "<A v=10>", "</A>", "<A v=11>", "</A>"}));
}

TEST_F(SkinParser, RepeatIndexPastTheIntRangeDoesNotWrap)
{
    // The start is the largest value of a 32-bit int. The second index has to be 2147483648, so
    // the running index needs a wider type than the start and the count.
    EXPECT_TRUE(ParseSkin("<REPEAT count='2' start='2147483647'><A i='$index$'/></REPEAT>"));
    EXPECT_EQ(Body(), (Strings{"<A i=2147483647>", "</A>", "<A i=2147483648>", "</A>"}));
}

struct SIntegerCase
{
    const char* text;
    bool valid;
    int value;
};

class IntegerAttribute : public SkinParserFixture, public ::testing::WithParamInterface<SIntegerCase>
{
};

TEST_P(IntegerAttribute, SaturatesOrFails)
{
    Containers::CNamedAttributes attributes;
    attributes.SetAttribute("count", GetParam().text);
    // No valid case expects -1, so a call that answered true without writing the value would be
    // noticed.
    int value = -1;
    EXPECT_EQ(parser.GetIntegerAttribute("count", attributes, value), GetParam().valid) << GetParam().text;
    if (GetParam().valid)
        EXPECT_EQ(value, GetParam().value) << GetParam().text;
    else
        EXPECT_EQ(Messages(0), Strings{std::string("Line 0:'") + GetParam().text + "' is an invalid formula."});
}

// Values outside the int range are held at its ends, both for plain digits and for formula
// results. Fractions are cut towards zero: 7/2 is 3.5 and gives 3, and -7/2 gives -3 where
// rounding down would give -4. 0/0 has no usable value and fails like unreadable text. The
// smallest int is written as a subtraction because 2147483648 does not fit an int literal.
INSTANTIATE_TEST_SUITE_P(SkinParser, IntegerAttribute,
    ::testing::Values(SIntegerCase{"", true, 0}, SIntegerCase{"12", true, 12}, SIntegerCase{"-3", true, -3},
        SIntegerCase{"99999999999999999999", true, 2147483647},
        SIntegerCase{"-99999999999999999999", true, -2147483647 - 1}, SIntegerCase{"10^20", true, 2147483647},
        SIntegerCase{"-(10^20)", true, -2147483647 - 1}, SIntegerCase{"7/2", true, 3}, SIntegerCase{"-7/2", true, -3},
        SIntegerCase{"0/0", false, 0}, SIntegerCase{"abc", false, 0}));

TEST_F(SkinParser, IncludeReadsInPlaceAndIncludeOnceOnlyOnce)
{
    folder.Write("part.xml", "<A/>");
    // Each reading of the part records two events, so six events mean three readings: two by
    // INCLUDE and one by INCLUDE_ONCE. The first INCLUDE_ONCE therefore reads the file even though
    // plain INCLUDE already did, and only the second is left out.
    EXPECT_TRUE(ParseSkin("<INCLUDE file='part.xml'/><INCLUDE file='part.xml'/>"
                          "<INCLUDE_ONCE file='part.xml'/><INCLUDE_ONCE file='part.xml'/>"));
    EXPECT_EQ(Body().size(), 6u);
}

TEST_F(SkinParser, IncludeWithoutFileReportsAnEmptyPath)
{
    // A missing file attribute is not reported as such. It becomes an empty path, and the error is
    // the same as for a null path given to Parse.
    EXPECT_FALSE(ParseSkin("<INCLUDE/>"));
    EXPECT_EQ(Messages(0), Strings{": file does not exist"});
}

TEST_F(SkinParser, IncludedRootIsReserved)
{
    // The check is for the root of the whole parse. The root of an included file lies below it, so
    // SKIN is refused there, while the A inside it is still dispatched.
    folder.Write("part.xml", "<SKIN><A/></SKIN>");
    EXPECT_FALSE(ParseSkin("<INCLUDE file='part.xml'/>"));
    EXPECT_EQ(Messages(0), Strings{"Invalid file: 'SKIN' is reserved for root element"});
    EXPECT_EQ(Body(), (Strings{"<A>", "</A>"}));
}

TEST_F(SkinParser, RecursiveIncludeIsRefused)
{
    // The file names itself, so it is already open when the inner INCLUDE is met. The refusal
    // comes at that first repetition and names the full path, which gives a single error and not
    // one for every level.
    folder.Write("loop.xml", "<A><INCLUDE file='loop.xml'/></A>");
    EXPECT_FALSE(ParseSkin("<INCLUDE file='loop.xml'/>"));
    EXPECT_EQ(Messages(0), Strings{folder.Path() + "/loop.xml: recursive inclusion refused"});
}

// A folder named in another encoding than UTF-8 (Latin-1 here) holds skins like any other: the skin and
// the files it includes are read, and a fatal error still names the file.
TEST_F(SkinParser, SkinsInAFolderWhoseNameIsNotUtf8AreRead)
{
    // The byte e9 is a Latin-1 letter and is not valid UTF-8 in front of a plain n, and ff occurs
    // nowhere in UTF-8. A path converted or checked as UTF-8 on its way to the file system would
    // therefore no longer match the folder.
    const std::string latin1 = "Sk\xe9ns \xff";
    // Some file systems refuse such names. The assertion then ends the test here, before the
    // parser is blamed for files that could not be written.
    ASSERT_EQ(0, mkdir(folder.Path(latin1).c_str(), 0755));
    folder.Write(latin1 + "/part.xml", "<B/>");
    const std::string skin = folder.Write(latin1 + "/skin.xml", "<SKIN><A/><INCLUDE file='part.xml'/></SKIN>");
    EXPECT_TRUE(parser.Parse(skin.c_str()));
    EXPECT_EQ(log.CountAllMessages(), 0);
    EXPECT_EQ(Body(), (Strings{"<A>", "</A>", "<B>", "</B>"}));
    const std::string bad = folder.Write(latin1 + "/bad.xml", "<SKIN>\n<A>\n</B></SKIN>");
    EXPECT_FALSE(parser.Parse(bad.c_str()));
    const Strings errors = Messages(0);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_EQ(errors[0].rfind("Fatal error line 3: ", 0), 0u) << errors[0];
    EXPECT_NE(errors[0].find("bad.xml)"), std::string::npos) << errors[0];
}

TEST_F(SkinParser, OnlyRegularFilesAreRead)
{
    // The folder exists, so this must be told apart from a missing file and needs its own message.
    EXPECT_FALSE(parser.Parse(folder.Path().c_str()));
    EXPECT_EQ(Messages(0), Strings{folder.Path() + ": not a regular file"});
}

TEST_F(SkinParser, ScriptOnlyWarns)
{
    EXPECT_FALSE(ParseSkin("<SCRIPT src=''/><SCRIPT/>"));
    EXPECT_EQ(Messages(1), Strings{"SCRIPT: current engine does not supports scripts."});
    EXPECT_EQ(Messages(0), Strings{"SCRIPT: missing mandatory src attribute."});
}

TEST_F(SkinParser, DefinedElementCompletesAttributes)
{
    // A definition supplies only the attributes that the element does not give itself: b.png wins
    // over a.png, x is passed on, and base_type reaches the KNOB handler as an ordinary attribute.
    // The recorder sorts attributes by name, so their order in the event says nothing about the
    // order in the skin.
    EXPECT_TRUE(ParseSkin("<DEFINE><MY_KNOB base_type='KNOB' image='a.png'/></DEFINE>"
                          "<MY_KNOB image='b.png' x='3'/>"));
    EXPECT_EQ(Body(), (Strings{"<KNOB base_type=KNOB image=b.png x=3>", "</KNOB>"}));
}

TEST_F(SkinParser, DefinitionChainsResolveNearestFirst)
{
    // BB leads to AA and AA to A, whose handler runs. Attributes are filled in from the nearest
    // definition outwards: p is b from BB, q is a from AA, and base_type stays AA because BB had
    // already set it.
    EXPECT_TRUE(ParseSkin("<DEFINE><AA base_type='A' p='a' q='a'/><BB base_type='AA' p='b'/></DEFINE><BB/>"));
    EXPECT_EQ(Body(), (Strings{"<A base_type=AA p=b q=a>", "</A>"}));
}

TEST_F(SkinParser, DefinitionErrors)
{
    // Each child breaks a different rule: no base_type, a base_type equal to its own name, and a
    // name that has registered handlers. All three are reported, so one bad definition does not
    // end the reading of the DEFINE block.
    EXPECT_FALSE(ParseSkin("<DEFINE><NOBASE x='1'/><SELF base_type='SELF'/><A base_type='B'/></DEFINE>"));
    EXPECT_EQ(Messages(0),
        (Strings{"NOBASE: invalid definition, the mandatory 'base_type' attribute is not defined",
            "SELF: base_type cannot be the same as the defined element name.",
            "A: you cannot redefine reserved elements. Please choose another name for your definition"}));
}

TEST_F(SkinParser, LoopingDefinitionsAreRefused)
{
    // Following P1 leads to P2 and back to P1. Resolution stops at P2, which has no handler and is
    // then skipped as unknown. The result stays true although an error is logged, so the log has
    // to be checked as well to notice this case.
    EXPECT_TRUE(ParseSkin("<DEFINE><P1 base_type='P2'/><P2 base_type='P1'/></DEFINE><P1/>"));
    EXPECT_EQ(Messages(0), Strings{"P2: invalid definition, its base_type chain leads back to this element."});
    EXPECT_EQ(Messages(2), Strings{"Skipping 'P2': unknown tag"});
}

TEST_F(SkinParser, RedefinitionWarnsAndUndefineForgets)
{
    // The second definition replaces the first entirely, so K becomes B with v=2. Undefining
    // NEVER, which was not defined, adds no message. After that K is an unknown tag again, and
    // only the middle use of it records events.
    EXPECT_TRUE(ParseSkin("<DEFINE><K base_type='A' v='1'/><K base_type='B' v='2'/></DEFINE><K/>"
                          "<UNDEFINE><K/><NEVER/></UNDEFINE><K/>"));
    EXPECT_EQ(Messages(1),
        Strings{"K: this element has already been defined. The new definition overrides the previous one."});
    EXPECT_EQ(Body(), (Strings{"<B base_type=B v=2>", "</B>"}));
    EXPECT_EQ(Messages(2), Strings{"Skipping 'K': unknown tag"});
}

TEST_F(SkinParser, TemplateWithParametersAndInnerContent)
{
    // The parameter a is 0 by default and 1 in the instance, b keeps its default 2, so v becomes
    // 12. c is neither a parameter nor a variable and "x$a" has no closing dollar, so both stay as
    // written. The instance's X takes the place of the marker together with the C inside it, which
    // is why C is not recorded.
    EXPECT_TRUE(ParseSkin("<TEMPLATE id='T' a='0' b='2'><LAYER v='$a$$b$' w='$c$' u='x$a'>"
                          "<TEMPLATE_INNER_CONTENT><C/></TEMPLATE_INNER_CONTENT></LAYER><B/></TEMPLATE>"
                          "<T a='1'><X/></T>"));
    EXPECT_EQ(Body(), (Strings{"<LAYER u=x$a v=12 w=$c$>", "<X>", "</X>", "</LAYER>", "<B>", "</B>"}));
}

TEST_F(SkinParser, TemplateWithoutInnerContentEmitsItsBodyFirst)
{
    // Without a marker the instance's own content follows the template's body, so X comes after A.
    // A template with an empty body is still a known tag: E records nothing and logs no notice.
    EXPECT_TRUE(ParseSkin("<TEMPLATE id='T'><A/></TEMPLATE><T><X/></T><TEMPLATE id='E'></TEMPLATE><E/>"));
    EXPECT_EQ(Body(), (Strings{"<A>", "</A>", "<X>", "</X>"}));
}

TEST_F(SkinParser, TemplateErrors)
{
    // The template without an id is refused, and the second T is an error that leaves the first in
    // place, so T gives A and not B. The repeated marker in U is only a warning, raised while U is
    // being defined, as U is not used here.
    EXPECT_FALSE(ParseSkin("<TEMPLATE><A/></TEMPLATE><TEMPLATE id='T'><A/></TEMPLATE>"
                           "<TEMPLATE id='T'><B/></TEMPLATE><T/>"
                           "<TEMPLATE id='U'><TEMPLATE_INNER_CONTENT/><TEMPLATE_INNER_CONTENT/></TEMPLATE>"));
    EXPECT_EQ(Messages(0), (Strings{"id attribute missing in template definition.", "'T': template already defined."}));
    EXPECT_EQ(Messages(1), Strings{"TEMPLATE_INNER_CONTENT: cannot be used multiple times within a TEMPLATE"});
    EXPECT_EQ(Body(), (Strings{"<A>", "</A>"}));
}

TEST_F(SkinParser, SelfInstantiatingTemplateStopsAfter256Levels)
{
    // Every level records A's start and end before it goes one level deeper, so 256 levels give
    // 512 events. The limit makes the result false although its message is a warning.
    EXPECT_FALSE(ParseSkin("<TEMPLATE id='R'><A/><R/></TEMPLATE><R/>"));
    EXPECT_EQ(Messages(1), Strings{"Recursion detected: 'R has been recursively instantiated more than 256 times."});
    EXPECT_EQ(Body().size(), 2u * 256u);
}

TEST_F(SkinParser, NestedTemplateIsDefinedWhenOuterIsInstantiated)
{
    EXPECT_TRUE(ParseSkin("<TEMPLATE id='O' n='I'><TEMPLATE id='$n$'><A v='$n$'/></TEMPLATE></TEMPLATE>"
                          "<I/><O/><I/>"));
    EXPECT_EQ(Messages(2), Strings{"Skipping 'I': unknown tag"});
    EXPECT_EQ(Body(), (Strings{"<A v=I>", "</A>"}));
}

TEST_F(SkinParser, StateIsResetBetweenParses)
{
    // The mismatched end tag stops this skin with a variable, a template, an instance of it, a
    // local variable and several elements still open. The second parse must find none of them: T
    // is unknown again and both names stay unreplaced.
    EXPECT_FALSE(ParseSkin("<VARIABLE id='v' value='1'/><TEMPLATE id='T'><LAYER><TEMPLATE_INNER_CONTENT/>"
                           "</LAYER></TEMPLATE><T><A><LOCAL_VARIABLE id='l' value='1'/><B></A>"));
    handlers.events.clear();
    log.Clear();
    EXPECT_TRUE(ParseSkin("<T/><A v='$v$$l$'/>"));
    EXPECT_EQ(Body(), (Strings{"<A v=$v$$l$>", "</A>"}));
    EXPECT_EQ(Messages(2), Strings{"Skipping 'T': unknown tag"});
}

TEST_F(SkinParser, RecordingHandsOverContentForReplay)
{
    // The pointer begins as something other than null, so the check below shows that StopRecording
    // clears it even when no recording is running.
    void* data = &log;
    EXPECT_EQ(parser.StopRecording(&data), nullptr);
    EXPECT_EQ(data, nullptr);
    struct CRecordStart : CSkinParser::StartHandler
    {
        CSkinParser& parser;
        explicit CRecordStart(CSkinParser& p) : parser(p) { }
        bool Execute(const Containers::IConstNamedAttributes&) override
        {
            // The handler passes its own address as user data. StopRecording hands that pointer
            // back at the end of the element, which lets a pair of handlers carry an object from
            // start to end.
            parser.StartRecording(this);
            return true;
        }
    };
    std::unique_ptr<IParsedTemplate> recorded;
    void* userData = nullptr;
    struct CRecordEnd : CSkinParser::EndHandler
    {
        CSkinParser& parser;
        std::unique_ptr<IParsedTemplate>& recorded;
        void*& userData;
        CRecordEnd(CSkinParser& p, std::unique_ptr<IParsedTemplate>& r, void*& u) : parser(p), recorded(r), userData(u)
        {
        }
        bool Execute() override
        {
            // StopRecording returns a plain pointer that the caller must keep, and the unique_ptr
            // takes it over here. The recorded content then outlives the parse and can be replayed
            // afterwards.
            recorded.reset(parser.StopRecording(&userData));
            return true;
        }
    };
    parser.RegisterStartElementHandler("COLLECTION", new CRecordStart(parser));
    parser.RegisterEndElementHandler("COLLECTION", new CRecordEnd(parser, recorded, userData));
    // Between the start and the end of COLLECTION the elements are recorded and not dispatched, so
    // Body is empty. The text $item_id$ is kept as written until the replay supplies a value.
    EXPECT_TRUE(ParseSkin("<COLLECTION><A v='$item_id$'><B/></A></COLLECTION>"));
    EXPECT_TRUE(Body().empty());
    ASSERT_NE(recorded, nullptr);
    EXPECT_NE(userData, nullptr);
    Containers::CNamedAttributes parameters;
    parameters.SetAttribute("item_id", "rows[0]");
    // The replay starts with A and not with SKIN, so the check of the root's name is switched off
    // first.
    parser.SetRootElementName("");
    // The replay sends its elements to the handlers of the parser given to it. The useful outcome
    // is the list of events, and the returned pointer is null.
    EXPECT_EQ(recorded->CreateInstance(parameters, &parser), nullptr);
    EXPECT_EQ(Body(), (Strings{"<A v=rows[0]>", "<B>", "</B>", "</A>"}));
}

TEST_F(SkinParser, FileAttributesResolveAgainstTheSkinFolder)
{
    // Only the mask and the mouse picture are written, and knob.png itself does not exist. That
    // separates the calls that merely build a path from those that look for a file.
    folder.Write("knob_mask.png", "");
    folder.Write("img_mouse.png", "");
    Containers::CNamedAttributes attributes;
    attributes.SetAttribute("image", "knob.png");
    attributes.SetAttribute("img", "img.png");
    std::string base;
    struct CProbe : CSkinParser::StartHandler
    {
        std::function<void(const Containers::IConstNamedAttributes&)> probe;
        bool Execute(const Containers::IConstNamedAttributes& a) override
        {
            probe(a);
            return true;
        }
    };
    auto* probe = new CProbe;
    std::vector<std::string> found;
    probe->probe = [&](const Containers::IConstNamedAttributes&) {
        // The parser returns a character array that the caller owns, so it is copied and then
        // released with delete[]. Null means that nothing was found and is recorded as a text of
        // its own.
        auto take = [&found](char* path) {
            found.push_back(path ? path : "(null)");
            delete[] path;
        };
        take(parser.GetFileAttribute(attributes, {"image"}));
        take(parser.FindFileAttributeWithSuffix(attributes, {"image"}, {"_mask"}));
        // knob_mouse_mask.png does not exist, so the search gives up the state but keeps the last
        // suffix and finds knob_mask.png.
        take(parser.FindFileAttributeWithSuffix(attributes, {"image"}, {"_mouse", "_mask"}));
        take(parser.FindFileAttribute(attributes, {"img", "_mouse"}));
        // This call builds knob_hover.png without looking for it, and the file is indeed absent. A
        // missing attribute gives null instead, as the next call shows.
        take(parser.GetFileAttributeWithSuffix(attributes, "image", "_hover", "_hover"));
        take(parser.GetFileAttributeWithSuffix(attributes, "missing", nullptr, nullptr));
    };
    parser.RegisterStartElementHandler("PROBE", probe);
    EXPECT_TRUE(ParseSkin("<PROBE/>"));
    const std::string dir = folder.Path() + "/";
    EXPECT_EQ(found,
        (Strings{dir + "knob.png", dir + "knob_mask.png", dir + "knob_mask.png", dir + "img_mouse.png",
            dir + "knob_hover.png", "(null)"}));
}

TEST_F(SkinParser, FileExistsAnswersAreCached)
{
    const std::string path = folder.Write("cached.xml", "");
    EXPECT_FALSE(parser.FileExists(""));
    EXPECT_FALSE(parser.FileExists(nullptr));
    EXPECT_TRUE(parser.FileExists(path.c_str()));
    // The file is removed behind the parser's back. The old answer has to remain until the cache
    // is cleared, since repeated questions within one load are meant to be answered without asking
    // the file system again.
    std::remove(path.c_str());
    EXPECT_TRUE(parser.FileExists(path.c_str()));
    parser.ClearFileExistsCache();
    EXPECT_FALSE(parser.FileExists(path.c_str()));
}

// Adds what the tests on file lookups share: running code inside a load, taking over returned
// paths, and counting wrong answers so that thousands of checks end in one comparison.
class SkinParserFiles : public SkinParserFixture
{
protected:
    // Runs probe for every PROBE element the parser meets, as element handlers run.
    void RegisterProbe(const std::function<void()>& probe)
    {
        struct CProbe : CSkinParser::StartHandler
        {
            std::function<void()> probe;
            bool Execute(const Containers::IConstNamedAttributes&) override
            {
                probe();
                return true;
            }
        };
        auto* handler = new CProbe;
        handler->probe = probe;
        parser.RegisterStartElementHandler("PROBE", handler);
    }
    // Runs probe inside a load, as element handlers do, then ends the load as the skin window does.
    void DuringLoad(const std::function<void()>& probe)
    {
        // The handler stays registered after the load and is replaced by the next call. Whatever
        // the probe captures by reference must therefore live as long as skins with a PROBE
        // element are parsed.
        RegisterProbe(probe);
        EXPECT_TRUE(ParseSkin("<PROBE/>"));
        // This drops the remembered searches, the existence answers and the folder listings.
        // Counters that show how full they are must be read inside the probe, since after this
        // call they are back to zero.
        parser.ClearFileExistsCache();
    }
    static std::string Take(char* path)
    {
        // The text must be copied before the array is released. Deleting a null pointer is
        // allowed, so the case where nothing was found needs no branch of its own.
        const std::string text = path ? path : "(null)";
        delete[] path;
        return text;
    }
    std::string In(const std::string& name) const { return folder.Path() + "/" + name; }
    // Counts in wrongAnswers whether name in the skin folder is answered other than exists.
    void ExpectExists(const std::string& name, bool exists)
    {
        if (parser.FileExists(In(name).c_str()) != exists)
            ++wrongAnswers;
    }
    int wrongAnswers = 0;
};

TEST_F(SkinParserFiles, APictureAddedOrRemovedBetweenTwoLoadsIsSeenByTheNext)
{
    folder.Write("knob.png", "");
    Containers::CNamedAttributes attributes;
    attributes.SetAttribute("image", "knob.png");
    auto load = [&] {
        Strings found;
        DuringLoad([&] {
            // The second pass asks the same questions within one load, so a remembered answer is
            // compared with the one just searched for.
            for (int twice = 0; twice < 2; ++twice) {
                found.push_back(Take(parser.FindFileAttribute(attributes, {"image", "_hover"})));
                found.push_back(Take(parser.FindFileAttributeWithSuffix(attributes, {"image"}, {"_mask"})));
            }
        });
        return found;
    };
    // The two searches end differently when their file is missing: the state search falls back to
    // the plain picture, while the mask search has no fallback and returns null.
    const Strings before{In("knob.png"), "(null)", In("knob.png"), "(null)"};
    EXPECT_EQ(load(), before);
    folder.Write("knob_hover.png", "");
    folder.Write("knob_mask.png", "");
    // The new pictures are seen only because the load before ended by clearing the caches. Without
    // that, the remembered answers from the first load would come back.
    EXPECT_EQ(load(), (Strings{In("knob_hover.png"), In("knob_mask.png"), In("knob_hover.png"), In("knob_mask.png")}));
    std::remove(In("knob_hover.png").c_str());
    std::remove(In("knob_mask.png").c_str());
    EXPECT_EQ(load(), before);
}

TEST_F(SkinParserFiles, SearchesForOtherSuffixesOrValuesAreNotConfused)
{
    for (const char* name : {"knob.png", "knob_hover.png", "knob_mask.png", "knob_mouse_mask.png", "other.png"})
        folder.Write(name, "");
    // A null image or imageHover leaves that attribute unset, withSuffixes chooses which of the
    // two searches is called, and a null expected name means that nothing may be found.
    struct SCase
    {
        const char* image;
        const char* imageHover;
        CSkinParser::NameParts parts;
        bool withSuffixes;
        CSkinParser::NameParts suffixes;
        const char* expected;
    };
    // Neighbouring rows differ in one part, a value, a state or a suffix, so an answer remembered
    // under too short a key would turn up in the wrong row. An explicit image_hover attribute wins
    // over a picture found by name: with other.png set, the existing knob_hover.png is ignored. A
    // state without a picture of its own falls back, as _focus with _mask gives knob_mask.png.
    const SCase cases[] = {
        {"knob.png", nullptr, {"image", "_hover"}, false, {}, "knob_hover.png"},
        {"knob.png", nullptr, {"image", "_focus"}, false, {}, "knob.png"},
        {"other.png", nullptr, {"image", "_hover"}, false, {}, "other.png"},
        {"knob.png", "other.png", {"image", "_hover"}, false, {}, "other.png"},
        {"knob.png", nullptr, {"image"}, true, {"_mask"}, "knob_mask.png"},
        {"knob.png", nullptr, {"image"}, true, {"_mouse", "_mask"}, "knob_mouse_mask.png"},
        {"other.png", nullptr, {"image"}, true, {"_mask"}, nullptr},
        {"knob.png", nullptr, {"image", "_focus"}, true, {"_mask"}, "knob_mask.png"},
        {nullptr, "other.png", {"image", "_hover"}, false, {}, "other.png"},
        {nullptr, nullptr, {"image", "_hover"}, true, {"_mask"}, nullptr},
    };
    DuringLoad([&] {
        // The second round is answered from what the first found.
        for (int round = 0; round < 2; ++round) {
            for (const SCase& c : cases) {
                // The attributes are built anew for every search, so the second round can be
                // matched with the first only by its values and not by the object.
                Containers::CNamedAttributes attributes;
                if (c.image)
                    attributes.SetAttribute("image", c.image);
                if (c.imageHover)
                    attributes.SetAttribute("image_hover", c.imageHover);
                const std::string found
                    = Take(c.withSuffixes ? parser.FindFileAttributeWithSuffix(attributes, c.parts, c.suffixes)
                                          : parser.FindFileAttribute(attributes, c.parts));
                EXPECT_EQ(found, c.expected ? In(c.expected) : "(null)")
                    << "round " << round << ", image " << (c.image ? c.image : "none") << ", " << c.parts.back();
            }
        }
    });
}

TEST_F(SkinParserFiles, AStateOrMaskPictureIsFoundAmongNamesThatBeginLikeIt)
{
    // The names share beginnings on purpose: p1 with p10, and p1_hover_x.png with the absent
    // p1_hover.png. A lookup that compared only the start of a name would find the wrong file. In
    // knob.png_hover.png the state follows the extension, where the search does not look.
    for (const char* name : {"p1.png", "p10.png", "p1_mask.png", "p10_hover.png", "p1_hover_x.png", "knob.png",
             "knob.png_hover.png", "alone.png", "v_hover.d/pic", "v.d/pic", "solo_mask.png"}) {
        const std::string path = In(name);
        // Two of the names lie in folders of their own, which must exist before the file can be
        // written. For the others this creates nothing, as the skin folder is already there.
        std::filesystem::create_directories(std::filesystem::path(path).parent_path());
        folder.Write(name, "");
    }
    struct SCase
    {
        const char* image;
        CSkinParser::NameParts parts;
        CSkinParser::NameParts suffixes;
        const char* expected;
    };
    // The state goes in front of the last dot and the whole name must match: p1.png with _hover
    // needs p1_hover.png, which is absent, so the plain picture is returned. A mask does not need
    // its picture, as solo.png is missing and solo_mask.png is still found. In "v.d/../p10.png"
    // the path is returned as written, with its dots kept.
    const SCase cases[] = {
        {"p1.png", {"image", "_hover"}, {}, "p1.png"},
        {"p10.png", {"image", "_hover"}, {}, "p10_hover.png"},
        {"p1.png", {"image"}, {"_mask"}, "p1_mask.png"},
        {"p1.png", {"image", "_hover"}, {"_mask"}, "p1_mask.png"},
        {"p10.png", {"image"}, {"_mask"}, nullptr},
        {"p1.png", {"image", "_hover"}, {"_x"}, "p1_hover_x.png"},
        {"knob.png", {"image", "_hover"}, {}, "knob.png"},
        {"alone.png", {"image", "_hover"}, {"_mask"}, nullptr},
        {"solo.png", {"image"}, {"_mask"}, "solo_mask.png"},
        {"alone.png", {"image", "_hover"}, {}, "alone.png"},
        {"gone.png", {"image", "_hover"}, {}, nullptr},
        // Without an extension in the file's name, the state goes into its folder's.
        {"v.d/pic", {"image", "_hover"}, {}, "v_hover.d/pic"},
        {"v.d/../p10.png", {"image", "_hover"}, {}, "v.d/../p10_hover.png"},
    };
    DuringLoad([&] {
        for (int round = 0; round < 2; ++round) {
            for (const SCase& c : cases) {
                Containers::CNamedAttributes attributes;
                attributes.SetAttribute("image", c.image);
                // An empty suffix list selects the plain search, which can fall back to the
                // picture itself. The suffix search would return null in that case.
                const std::string found
                    = Take(c.suffixes.empty() ? parser.FindFileAttribute(attributes, c.parts)
                                              : parser.FindFileAttributeWithSuffix(attributes, c.parts, c.suffixes));
                EXPECT_EQ(found, c.expected ? In(c.expected) : "(null)")
                    << "round " << round << ", " << c.image << ", " << c.parts.back();
            }
        }
    });
}

TEST_F(SkinParserFiles, TheSearchesOfKnobsOverFourThousandPicturesAreAllRemembered)
{
    const int pictures = 4000;
    // Five states with three searches each make 15 entries for a picture, or 60000 for 4000
    // pictures. No picture is written, so this also requires that failed searches are remembered.
    const std::vector<CSkinParser::NameParts> states{
        {"image"}, {"image", "_disabled"}, {"image", "_hover"}, {"image", "_focus"}, {"image", "_pushed"}};
    size_t remembered = 0;
    DuringLoad([&] {
        for (int i = 0; i < pictures; ++i) {
            Containers::CNamedAttributes attributes;
            attributes.SetAttribute("image", ("p" + std::to_string(i) + ".png").c_str());
            for (const CSkinParser::NameParts& state : states) {
                Take(parser.FindFileAttribute(attributes, state));
                Take(parser.FindFileAttributeWithSuffix(attributes, state, {"_mask"}));
                Take(parser.FindFileAttributeWithSuffix(attributes, state, {"_mouse", "_mask"}));
            }
        }
        // The count is read while the load is still running, because DuringLoad clears it before
        // it returns.
        remembered = parser.GetRememberedFileCount();
    });
    EXPECT_EQ(remembered, pictures * states.size() * 3);
}

TEST_F(SkinParserFiles, ASkinOfThousandsOfPicturesResolvesEachWhileWhatIsRememberedStaysBounded)
{
    // A thousand searches more than can be remembered, so the last ones run with the memory
    // already full.
    const int pictures = static_cast<int>(CSkinParser::kRememberedLimit) + 1000;
    const int middle = pictures / 2;
    const int last = pictures - 1;
    for (int i : {0, middle, last})
        folder.Write("p" + std::to_string(i) + ".png", "");
    size_t mostRemembered = 0;
    int wrong = 0;
    DuringLoad([&] {
        for (int i = 0; i < pictures; ++i) {
            const std::string name = "p" + std::to_string(i) + ".png";
            Containers::CNamedAttributes attributes;
            attributes.SetAttribute("image", name.c_str());
            // Only three pictures exist: the first, one in the middle and the last, which is
            // searched for when nothing more can be remembered. All others must give null, so a
            // full memory may neither hide a file nor invent one.
            const bool exists = i == 0 || i == middle || i == last;
            if (Take(parser.FindFileAttribute(attributes, {"image", "_hover"})) != (exists ? In(name) : "(null)"))
                ++wrong;
            if (Take(parser.GetFileAttribute(attributes, {"image"})) != In(name))
                ++wrong;
            mostRemembered = std::max(mostRemembered, parser.GetRememberedFileCount());
        }
    });
    EXPECT_EQ(wrong, 0);
    EXPECT_LE(mostRemembered, 2 * CSkinParser::kRememberedLimit);
    // Reaching the limit exactly shows two things at once: entries are stored right up to it, and
    // no later search goes past it.
    EXPECT_EQ(mostRemembered, CSkinParser::kRememberedLimit);
    EXPECT_EQ(parser.GetRememberedFileCount(), 0u);
}

TEST_F(SkinParserFiles, LongPictureNamesStopBeingRememberedAtTheByteBound)
{
    // Each element's searches hold its name twice: in its key and in the path found.
    const size_t nameLength = 60000;
    // An entry takes at least 120000 bytes for its two copies of the name, so the division gives
    // the number of entries that could fit at most, and twenty more are searched for to run into
    // the bound.
    const int elements = static_cast<int>(CSkinParser::kRememberedBytes / (2 * nameLength)) + 20;
    size_t mostBytes = 0;
    size_t mostRemembered = 0;
    int wrong = 0;
    DuringLoad([&] {
        for (int i = 0; i < elements; ++i) {
            const std::string name = std::string(nameLength, 'x') + std::to_string(i) + ".png";
            Containers::CNamedAttributes attributes;
            attributes.SetAttribute("image", name.c_str());
            // Past the bound the second search cannot be answered from memory and has to work out
            // the same path again. Names this long cannot exist as files, so a search by the
            // attribute alone must return its path without requiring the file.
            for (int twice = 0; twice < 2; ++twice)
                if (Take(parser.FindFileAttribute(attributes, {"image"})) != In(name))
                    ++wrong;
            mostBytes = std::max(mostBytes, parser.GetRememberedBytes());
            mostRemembered = std::max(mostRemembered, parser.GetRememberedFileCount());
        }
    });
    EXPECT_EQ(wrong, 0);
    EXPECT_LE(mostBytes, CSkinParser::kRememberedBytes);
    // The memory must also be well used. The largest total has to come within about one entry of
    // the bound, with 100 bytes added for each copy of the name to cover the folder, the number
    // and other small parts.
    EXPECT_GT(mostBytes, CSkinParser::kRememberedBytes - 2 * (nameLength + 100));
    EXPECT_LT(mostRemembered, static_cast<size_t>(elements));
    EXPECT_EQ(parser.GetRememberedBytes(), 0u);
}

TEST_F(SkinParserFiles, FilesInFoldersTooFullOrTooManyToListAreStillFound)
{
    // One name more than a listing may hold, so this folder cannot be answered from a list and its
    // files have to be asked for one by one.
    const size_t full = CSkinParser::kListedNameLimit + 1;
    std::filesystem::create_directory(In("full"));
    for (size_t i = 0; i < full; ++i)
        folder.Write("full/p" + std::to_string(i) + ".png", "");
    // Three folders more than may be listed, so the last ones are reached when the number of
    // listings is used up.
    const size_t folders = CSkinParser::kListedFolderLimit + 3;
    for (size_t i = 0; i < folders; ++i) {
        std::filesystem::create_directory(In("f" + std::to_string(i)));
        folder.Write("f" + std::to_string(i) + "/a.png", "");
    }
    ExpectExists("full/p0.png", true);
    ExpectExists("full/p" + std::to_string(full - 1) + ".png", true);
    // The files are numbered from 0 to full - 1, so this is the first number without a file.
    ExpectExists("full/p" + std::to_string(full) + ".png", false);
    for (size_t i = 0; i < folders; ++i) {
        ExpectExists("f" + std::to_string(i) + "/a.png", true);
        ExpectExists("f" + std::to_string(i) + "/b.png", false);
    }
    ExpectExists("missing/a.png", false);
    // The path goes through a.png, which is a file and not a folder, so nothing can exist below
    // it.
    ExpectExists("f0/a.png/b.png", false);
    EXPECT_EQ(wrongAnswers, 0);
    EXPECT_LE(parser.GetListedFolderCount(), CSkinParser::kListedFolderLimit);
    EXPECT_LE(parser.GetListedNameCount(), CSkinParser::kListedFolderLimit * CSkinParser::kListedNameLimit);
    // The names read from the overfull folder must not stay counted. What remains comes from the
    // small folders and the skin folder.
    EXPECT_LT(parser.GetListedNameCount(), full);
}

TEST_F(SkinParserFiles, AFolderThatAListedFolderAboveLacksHoldsNothing)
{
    folder.Write("knob.png", "");
    struct SCase
    {
        const char* name;
        bool exists;
    };
    // The operating system follows a path step by step, so "gone/../knob.png" fails at the missing
    // folder although the text seems to lead back to knob.png. Shortening such paths before the
    // lookup would give the wrong answer. The two late rows are false only during this load,
    // because the listing is older than the folder.
    const SCase cases[] = {
        {"knob.png", true},
        {"./knob.png", true},
        {"gone/a.png", false},
        {"gone/deeper/a.png", false},
        {"gone/../knob.png", false},
        {"knob.png/a.png", false},
        {"late/a.png", false},
        {"late/../knob.png", false},
    };
    DuringLoad([&] {
        // This question makes sure the skin folder is listed before the late folder is created. In
        // the other order the listing would already contain it.
        EXPECT_TRUE(parser.FileExists(In("knob.png").c_str()));
        // Made after the skin folder was listed: this load still answers from that listing.
        std::filesystem::create_directory(In("late"));
        folder.Write("late/a.png", "");
        for (const SCase& c : cases)
            EXPECT_EQ(parser.FileExists(In(c.name).c_str()), c.exists) << c.name;
    });
    // The first load cleared its listings when it ended, so the skin folder is read again and both
    // paths through late are now answered from the disk's present state.
    DuringLoad([&] {
        EXPECT_TRUE(parser.FileExists(In("late/a.png").c_str()));
        EXPECT_TRUE(parser.FileExists(In("late/../knob.png").c_str()));
    });
}

TEST_F(SkinParserFiles, ManySmallFoldersAreAllListedAndFullOnesStopAtTheNameBudget)
{
    // Each of these folders holds a single name, so 600 of them use very little of the name budget
    // and every one has to be listed.
    const size_t small = 600;
    for (size_t i = 0; i < small; ++i) {
        std::filesystem::create_directory(In("s" + std::to_string(i)));
        folder.Write("s" + std::to_string(i) + "/a.png", "");
    }
    // One full folder more than the budget can hold. Each has exactly kListedNameLimit names, so
    // it is the budget over all folders that stops the listing and not the limit for a single
    // folder.
    const size_t full = CSkinParser::kListedNameBudget / CSkinParser::kListedNameLimit + 1;
    for (size_t i = 0; i < full; ++i) {
        std::filesystem::create_directory(In("f" + std::to_string(i)));
        for (size_t n = 0; n < CSkinParser::kListedNameLimit; ++n)
            folder.Write("f" + std::to_string(i) + "/p" + std::to_string(n) + ".png", "");
    }
    DuringLoad([&] {
        for (size_t i = 0; i < small; ++i) {
            ExpectExists("s" + std::to_string(i) + "/a.png", true);
            ExpectExists("s" + std::to_string(i) + "/b.png", false);
        }
        // The full folders are asked about only afterwards, so at this point the count shows that
        // the small ones were listed before the budget came under pressure.
        EXPECT_GE(parser.GetListedFolderCount(), small);
        for (size_t i = 0; i < full; ++i) {
            ExpectExists("f" + std::to_string(i) + "/p0.png", true);
            ExpectExists(
                "f" + std::to_string(i) + "/p" + std::to_string(CSkinParser::kListedNameLimit) + ".png", false);
        }
        EXPECT_LE(parser.GetListedNameCount(), CSkinParser::kListedNameBudget);
    });
    EXPECT_EQ(wrongAnswers, 0);
}

TEST_F(SkinParserFiles, ExistenceAnswersStopAtTheirBoundAndStayRightPastIt)
{
    // A folder too full to list is asked file by file.
    const size_t files = CSkinParser::kListedNameLimit + 1;
    std::filesystem::create_directory(In("full"));
    for (size_t i = 0; i < files; ++i)
        folder.Write("full/p" + std::to_string(i) + ".png", "");
    // The questions go 2000 past the number of answers that may be kept. Indexes from files
    // upwards have no file, so both true and false answers are among them.
    const size_t asked = CSkinParser::kExistenceAnswerLimit + 2000;
    size_t most = 0;
    int wrong = 0;
    DuringLoad([&] {
        // In the second round some answers come from memory, and the ones past the limit must be
        // asked again. Both kinds are held against the same rule, that a file exists when its
        // index is below files.
        for (int round = 0; round < 2; ++round)
            for (size_t i = 0; i < asked; ++i) {
                if (parser.FileExists(In("full/p" + std::to_string(i) + ".png").c_str()) != (i < files))
                    ++wrong;
                most = std::max(most, parser.GetExistenceAnswerCount());
            }
    });
    EXPECT_EQ(wrong, 0);
    EXPECT_EQ(most, CSkinParser::kExistenceAnswerLimit);
    EXPECT_EQ(parser.GetExistenceAnswerCount(), 0u);
}

TEST_F(SkinParserFiles, AValueResolvesAgainstTheSkinFolderOfItsParse)
{
    CTempFolder other{"skincore-other"};
    Containers::CNamedAttributes attributes;
    attributes.SetAttribute("image", "knob.png");
    Strings found;
    Serialization::CMemDataObject state;
    bool saved = false;
    // The same probe runs in both parses and looks up the same value in each, so the difference
    // between the results comes from the skin folder alone.
    RegisterProbe([&] {
        found.push_back(Take(parser.GetFileAttribute(attributes, {"image"})));
        // The left side is tested first, so the state is saved once, in the first parse. Saving
        // again in the second would overwrite it with the other folder.
        saved = saved || parser.GetPublicState().Serialize(state);
    });
    EXPECT_TRUE(parser.Parse(folder.Write("skin.xml", "<SKIN><PROBE/></SKIN>").c_str()));
    EXPECT_TRUE(saved);
    EXPECT_TRUE(parser.Parse(other.Write("skin.xml", "<SKIN><PROBE/></SKIN>").c_str()));
    // A collection's items resolve in the skin folder it saved.
    EXPECT_TRUE(parser.GetPublicState().DeSerialize(state));
    found.push_back(Take(parser.GetFileAttribute(attributes, {"image"})));
    EXPECT_EQ(found, (Strings{In("knob.png"), other.Path() + "/knob.png", In("knob.png")}));
}

TEST_F(SkinParser, PublicStateRoundTrips)
{
    Serialization::CMemDataObject data;
    struct CSave : CSkinParser::StartHandler
    {
        CSkinParser& parser;
        Serialization::CMemDataObject& data;
        CSave(CSkinParser& p, Serialization::CMemDataObject& d) : parser(p), data(d) { }
        bool Execute(const Containers::IConstNamedAttributes&) override
        {
            // The state is saved while the skin is open, when its folder and file are known. A
            // failed save would make the handler answer false and so fail the parse.
            return parser.GetPublicState().Serialize(data);
        }
    };
    parser.RegisterStartElementHandler("SAVE", new CSave(parser, data));
    EXPECT_TRUE(ParseSkin("<SAVE/>"));
    CoreUtilities::CMemMessageLog otherLog;
    CSkinParser other(&otherLog);
    EXPECT_TRUE(other.GetPublicState().DeSerialize(data));
    // The second parser has read no file, so both values can come only from the saved data. The
    // directory ends with a slash, which lets a file name be appended directly.
    EXPECT_EQ(std::string(other.GetSkinDirectory()), folder.Path() + "/");
    EXPECT_EQ(std::string(other.GetCurrentFile()), folder.Path() + "/skin.xml");
}

} // namespace

namespace {

class SkinParserEdges : public SkinParserFixture
{
};

TEST_F(SkinParserEdges, InnerContentNameIsOrdinaryInRepeatBodies)
{
    // The name marks a place only inside a template. In a loop body it is an ordinary tag without
    // a handler and is skipped with the usual notice.
    EXPECT_TRUE(ParseSkin("<REPEAT count='1'><TEMPLATE_INNER_CONTENT/></REPEAT>"));
    EXPECT_EQ(Messages(2), Strings{"Skipping 'TEMPLATE_INNER_CONTENT': unknown tag"});
}

TEST_F(SkinParserEdges, InnerContentOfANestedTemplateBelongsToIt)
{
    EXPECT_TRUE(ParseSkin("<TEMPLATE id='O'><A/><TEMPLATE id='I'><LAYER><TEMPLATE_INNER_CONTENT/></LAYER></TEMPLATE>"
                          "</TEMPLATE><O><X/></O><I><C/></I>"));
    EXPECT_EQ(Body(), (Strings{"<A>", "</A>", "<X>", "</X>", "<LAYER>", "<C>", "</C>", "</LAYER>"}));
}

TEST_F(SkinParserEdges, LocalVariableOfARepeatBodyLivesForOneIteration)
{
    // In each pass A comes before the definition and B after it. In the second pass A again shows
    // $l$ unreplaced, so the value 0 from the first pass did not survive, and neither does 1 after
    // the loop.
    EXPECT_TRUE(ParseSkin("<REPEAT count='2'><A v='$l$'/><LOCAL_VARIABLE id='l' value='$index$'/><B v='$l$'/>"
                          "</REPEAT><C v='$l$'/>"));
    EXPECT_EQ(Body(),
        (Strings{"<A v=$l$>", "</A>", "<B v=0>", "</B>", "<A v=$l$>", "</A>", "<B v=1>", "</B>", "<C v=$l$>", "</C>"}));
}

TEST_F(SkinParserEdges, ElementBeforeItsAliasKeepsItsName)
{
    // An alias applies from its definition onwards. The first K was already handled as an unknown
    // tag and is not looked at again.
    EXPECT_TRUE(ParseSkin("<K/><DEFINE><K base_type='A'/></DEFINE><K/>"));
    EXPECT_EQ(Messages(2), Strings{"Skipping 'K': unknown tag"});
    EXPECT_EQ(Body(), (Strings{"<A base_type=A>", "</A>"}));
}

TEST_F(SkinParserEdges, AliasWithoutBaseTypeOnlyCompletesAttributes)
{
    // A definition without base_type is accepted here because T is a template, while the same
    // thing is an error for a name that means nothing else. It replaces the earlier definition
    // with its base_type B, so the element is still the template T and merely receives v=2.
    EXPECT_TRUE(ParseSkin("<TEMPLATE id='T'><A v='$v$'/></TEMPLATE>"
                          "<DEFINE><T base_type='B' v='1'/><T v='2'/></DEFINE><T/>"));
    EXPECT_EQ(Body(), (Strings{"<A v=2>", "</A>"}));
}

TEST_F(SkinParserEdges, TemplateParameterWinsOverVariable)
{
    // The parameter a hides the variable of the same name. The variable b is defined after the
    // template but before its use and is still found, so variables are looked up when the template
    // is instantiated and not when it is recorded.
    EXPECT_TRUE(ParseSkin("<VARIABLE id='a' value='var'/><TEMPLATE id='T' a='param'><A v='$a$' w='$b$'/>"
                          "</TEMPLATE><VARIABLE id='b' value='2'/><T/>"));
    EXPECT_EQ(Body(), (Strings{"<A v=param w=2>", "</A>"}));
}

// An element's end undoes what its start did, whatever the names defined or undefined meanwhile: a DEFINE or
// UNDEFINE child named like a template ends nothing of the template instance around it, an element that becomes
// a template or an alias before its end still ends as it started, and one whose alias goes before its end too. A
// file that stops inside elements leaves none of them open, in the file including it or in the next parse.
TEST_F(SkinParserEdges, AnElementsEndUndoesWhatItsStartDid)
{
    // B stands after LAYER, so its events appear only if the instance finishes properly once its
    // content is done. An instance ended too early or too late would lose B or move it.
    const std::string layered = "<TEMPLATE id='T'><LAYER><TEMPLATE_INNER_CONTENT/></LAYER><B/></TEMPLATE>";
    // Ends inside an instance of T and an element of its content.
    const std::string stopsInside = "<T><A>";
    // Nested to the depth bound with the parse's root (and the template element and its content) counted.
    const int deepest = CParseBudget::kMaxElementDepth - 4;
    // The expected events for the deep skin: all the starts, X with its end, then as many ends.
    // The nesting uses up the depth limit, so a single element left counted as open by the parse
    // before would push it past the bound.
    Strings nested(static_cast<size_t>(deepest), "<A>");
    nested.push_back("<X>");
    nested.push_back("</X>");
    nested.insert(nested.end(), static_cast<size_t>(deepest), "</A>");
    const struct
    {
        const char* what;
        // A skin parsed first (empty: none), what part.xml holds, and the skin's body.
        std::string before;
        std::string part;
        std::string body;
        // For the include that stops inside its elements, LAYER and A have start events and no end
        // events, while C and X of the including file are complete. Broken elements are dropped
        // without calling their end handlers.
        Strings events;
        // Whether the parse logs no error.
        bool clean;
    } cases[] = {
        {"a DEFINE child named like the template around it", "", "",
            layered + "<T><DEFINE><T base_type='A'/></DEFINE><C/></T>",
            {"<LAYER>", "<C>", "</C>", "</LAYER>", "<B>", "</B>"}, true},
        {"an UNDEFINE child named like the template around it", "", "",
            layered + "<T><UNDEFINE><T/></UNDEFINE><C/></T>", {"<LAYER>", "<C>", "</C>", "</LAYER>", "<B>", "</B>"},
            true},
        {"an element becoming a template inside a template instance", "", "",
            layered + "<T><A><TEMPLATE id='A'><X/></TEMPLATE></A><C/></T>",
            {"<LAYER>", "<A>", "</A>", "<C>", "</C>", "</LAYER>", "<B>", "</B>"}, true},
        {"an unknown element becoming an alias", "", "", "<K><DEFINE><K base_type='A'/></DEFINE></K><C/>",
            {"<C>", "</C>"}, true},
        {"an alias undefined inside its element", "", "",
            "<DEFINE><K base_type='A'/></DEFINE><K><UNDEFINE><K/></UNDEFINE></K><C/>",
            {"<A base_type=A>", "</A>", "<C>", "</C>"}, true},
        {"a handled element refused as a definition", "", "", "<DEFINE><A/></DEFINE><C/>", {"<C>", "</C>"}, false},
        {"an include stopping inside a template instance", "", stopsInside,
            layered + "<C><INCLUDE file='part.xml'/></C><X/>", {"<C>", "<LAYER>", "<A>", "</C>", "<X>", "</X>"}, false},
        {"a parse after one that stopped inside a template instance", "<SKIN>" + layered + stopsInside, "",
            SkinParserTest::Nest("<A>", "</A>", deepest, "<X><TEMPLATE id='X'><B/></TEMPLATE></X>"), nested, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // This parse is expected to break, so its result is not used. It runs on the same parser
        // as the skin that follows, which is what makes leftovers visible.
        if (!c.before.empty())
            parser.Parse(folder.Write("before.xml", c.before).c_str());
        folder.Write("part.xml", c.part);
        // Messages and events of the preceding skin and of earlier cases must not count towards
        // this one.
        log.Clear();
        handlers.events.clear();
        // The flag serves as the expected result too: a case that logs no error must succeed and
        // the others must fail.
        EXPECT_EQ(ParseSkin(c.body), c.clean);
        EXPECT_EQ(Body(), c.events);
        if (c.clean) {
            EXPECT_EQ(Messages(0), Strings{});
        }
    }
}

} // namespace
