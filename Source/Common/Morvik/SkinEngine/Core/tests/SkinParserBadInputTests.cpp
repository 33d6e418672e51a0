/*
 * Feeds the skin parser broken, oversized and random files, and the formula compilers random text,
 * and checks how each ends and that later input is still handled properly. The skin tests write a
 * file into the fixture's folder, parse it and then look at the fixture's log and recorded events;
 * a test that parses again clears whichever of these it checks next. The formula tests need no
 * fixture but share the compilers' last error text, which has to be read before the next compile.
 * The random generators have fixed seeds, so a failing input comes up again on the next run.
 */
#include "SkinParserTestSupport.h"

#include "Source/Common/Morvik/SkinEngine/Core/FormulaCompiler.h"
#include "testsupport/core/SanitizerRounds.h"

#include <cmath>
#include <memory>
#include <random>

using namespace Morvik;
using namespace Morvik::SkinEngine;
using SkinParserTest::Nest;
using SkinParserTest::SkinParserFixture;
using Strings = std::vector<std::string>;

namespace {

class SkinParserBadInput : public SkinParserFixture
{
protected:
    // True when some error message contains text.
    bool HasErrorContaining(const std::string& text) const
    {
        // Messages takes a severity, and 0 is that of errors: a matching warning does not count.
        for (const std::string& message : Messages(0)) {
            if (message.find(text) != std::string::npos)
                return true;
        }
        return false;
    }
};

TEST_F(SkinParserBadInput, EntityBombStopsWithAReport)
{
    std::string doc = "<?xml version='1.0'?>\n<!DOCTYPE SKIN [\n<!ENTITY l0 'lol'>\n";
    // Each entity holds ten uses of the one before: l1 stands for 30 characters, l2 for 300 and l9
    // for 3,000,000,000, all from a file of under a kilobyte.
    for (int i = 1; i < 10; ++i) {
        doc += "<!ENTITY l" + std::to_string(i) + " '";
        for (int j = 0; j < 10; ++j)
            doc += "&l" + std::to_string(i - 1) + ";";
        doc += "'>\n";
    }
    doc += "]>\n<SKIN><A v='&l9;'/></SKIN>";
    EXPECT_FALSE(parser.Parse(folder.Write("bomb.xml", doc).c_str()));
    // Only some error is asked for, not which: the wording of the entity errors is not pinned
    // here.
    EXPECT_GE(log.CountMessages(0), 1);
}

TEST_F(SkinParserBadInput, ExternalEntityIsNotRead)
{
    // The file exists and can be read, so a parser that followed the entity would find its text
    // rather than fail for want of a file.
    const std::string secret = folder.Write("secret.txt", "TOPSECRET");
    const std::string doc = "<?xml version='1.0'?>\n<!DOCTYPE SKIN [<!ENTITY s SYSTEM 'file://" + secret
        + "'>]>\n<SKIN><A>&s;</A><B/></SKIN>";
    EXPECT_FALSE(parser.Parse(folder.Write("xxe.xml", doc).c_str()));
    EXPECT_TRUE(HasErrorContaining("External entity refused")) << log.GetMessage(0).text.GetString();
    for (const std::string& event : handlers.events)
        EXPECT_EQ(event.find("TOPSECRET"), std::string::npos) << event;
}

TEST_F(SkinParserBadInput, ExternalDtdIsNotFetched)
{
    const std::string doc = "<?xml version='1.0'?>\n<!DOCTYPE SKIN SYSTEM 'http://example.invalid/skin.dtd'>\n"
                            "<SKIN><A/></SKIN>";
    // The answer is not checked, only that the body is dispatched without the DTD. Names under
    // .invalid are reserved and never resolve, so the test depends on no server.
    parser.Parse(folder.Write("dtd.xml", doc).c_str());
    EXPECT_EQ(Body(), (Strings{"<A>", "</A>"}));
}

TEST_F(SkinParserBadInput, DeepNestingIsLeftOutWithOneErrorAndTheParserStaysUsable)
{
    const std::string doc = "<SKIN>" + Nest("<A>", "</A>", 10000) + "<B/></SKIN>";
    EXPECT_FALSE(parser.Parse(folder.Write("deep.xml", doc).c_str()));
    // Of the 10000 nested A, 999 fit below SKIN and 9001 are left out, yet a single message is
    // expected, not one for each element.
    EXPECT_EQ(Messages(0), Strings{"A: elements nested more than 1000 levels deep are left out."});
    // SKIN is the first level; the element after the deep stretch is read again.
    ASSERT_EQ(Body().size(), 2u * 999 + 2);
    // The 999 A give a start and an end event each, indexes 0 to 1997, so B's start is at 1998.
    EXPECT_EQ(Body()[2 * 999], "<B>");

    // Both are emptied so that the checks below see the second parse alone.
    log.Clear();
    handlers.events.clear();
    EXPECT_TRUE(ParseSkin("<A/>"));
    EXPECT_EQ(Body(), (Strings{"<A>", "</A>"}));
}

TEST_F(SkinParserBadInput, DeepNestingInsideRecordedContentIsCutWithAnError)
{
    const std::string doc = "<SKIN><TEMPLATE id='T'>" + Nest("<A>", "</A>", 10000) + "</TEMPLATE><T/><REPEAT count='1'>"
        + Nest("<B>", "</B>", 10000) + "</REPEAT></SKIN>";
    EXPECT_FALSE(parser.Parse(folder.Write("deep.xml", doc).c_str()));
    // Two stretches are cut, the template's A and the repeat's B, but the error is told once in a
    // parse and names the first element past the limit.
    EXPECT_EQ(Messages(0), Strings{"A: elements nested more than 1000 levels deep are left out."});
    // Each body keeps the 998 levels below SKIN and its defining element.
    EXPECT_EQ(Body().size(), 2u * (998 + 998));
}

TEST_F(SkinParserBadInput, DeepTemplatesInstantiatingEachOtherStop)
{
    // Neither template is too deep as written; only replaying them adds up. Each round through T
    // and U opens 900 more A, so the thousandth level falls inside the second round's A, which is
    // why the error names A.
    const std::string doc = "<SKIN><TEMPLATE id='T'>" + Nest("<A>", "</A>", 900, "<U/>")
        + "</TEMPLATE><TEMPLATE id='U'><T/></TEMPLATE><T/></SKIN>";
    EXPECT_FALSE(parser.Parse(folder.Write("deep.xml", doc).c_str()));
    EXPECT_EQ(Messages(0), Strings{"A: elements nested more than 1000 levels deep are left out."});
}

TEST_F(SkinParserBadInput, TooLongAttributeLeavesItsElementOutWithAnError)
{
    const int limit = CSkinParser::kMaxAttributeLength;
    const std::string fits(static_cast<size_t>(limit), 'x');
    // Far longer than a value may be, within what a file may hold.
    const std::string huge(static_cast<size_t>(CParseBudget::kMaxFileBytes / 2), 'x');
    // The limit is inclusive: A's value of exactly that length passes, B's with one character more
    // does not. The REPEAT is refused for its length alone, with no formula error for its count.
    EXPECT_FALSE(
        ParseSkin("<A v='" + fits + "'/><B v='" + fits + "y'><C/></B><REPEAT count='" + huge + "'><C/></REPEAT>"));
    // The length is spelled out here while the values are built from kMaxAttributeLength, so a
    // change of the constant needs these texts changed too.
    EXPECT_EQ(Messages(0),
        (Strings{"B: the value of 'v' is longer than 65536 characters; the element is left out.",
            "REPEAT: the value of 'count' is longer than 65536 characters; the element is left out."}));
    // Only A's start and end remain: an element left out takes its content with it, so neither C
    // appears.
    ASSERT_EQ(Body().size(), 2u);
    // The event's length shows that the value at the limit arrives whole, not cut.
    EXPECT_EQ(Body()[0].size(), std::string("<A v=>").size() + fits.size());
}

TEST_F(SkinParserBadInput, TruncatedFilesEndWithAFatalError)
{
    const std::string full = "<SKIN><A v='1'><B/></A><C/></SKIN>";
    // Covers every cut, from the empty file at length 0 to the one that lacks just the last '>'.
    for (size_t length = 0; length < full.size(); ++length) {
        log.Clear();
        EXPECT_FALSE(parser.Parse(folder.Write("cut.xml", full.substr(0, length)).c_str())) << length;
        EXPECT_GE(log.CountMessages(0), 1) << length;
    }
}

TEST_F(SkinParserBadInput, InvalidUtf8EndsWithAFatalError)
{
    EXPECT_FALSE(parser.Parse(folder
                                  .Write("utf.xml",
                                      "<?xml version='1.0' encoding='UTF-8'?><SKIN><A v='\xC3\x28\xFF'/>"
                                      "</SKIN>")
                                  .c_str()));
    EXPECT_TRUE(HasErrorContaining("Fatal error line 1: "));
}

// Random skins built from the parser's own vocabulary, including broken ones.
std::string RandomSkin(std::mt19937& random)
{
    // Start and end tags are separate pieces, so skins come out unbalanced as well as whole. A
    // piece added here changes which skins the seed gives.
    static const char* const kPieces[] = {"<A>", "</A>", "<B v='$x$'/>", "<VARIABLE id='x' value='1'/>",
        "<LOCAL_VARIABLE id='l' formula='2*3'/>", "<REPEAT count='3'>", "</REPEAT>", "<REPEAT index_list='a;b'>",
        "<TEMPLATE id='T'>", "</TEMPLATE>", "<T a='1'>", "</T>", "<T/>", "<TEMPLATE_INNER_CONTENT/>", "<DEFINE>",
        "</DEFINE>", "<D base_type='A'/>", "<E base_type='D'/>", "<D/>", "<E/>", "<UNDEFINE><D/></UNDEFINE>",
        "<INCLUDE file='part.xml'/>", "<INCLUDE_ONCE file='part.xml'/>", "<SCRIPT src='s'/>", "<SKIN/>",
        "<REPEAT count='1/0'>", "<C v='$index$'/>", "<VARIABLE id='x' formula='(('/>", "<", "'", "&amp;", "&bad;",
        "text", "<X", "/>", "]]>", "<!-- c -->", "<LAYER>", "</LAYER>", "<TEMPLATE id='R'><R/></TEMPLATE><R/>"};
    std::string body;
    // Between 0 and 39 pieces, so an empty SKIN comes up too. The remainder is used rather than a
    // standard distribution, whose results may differ between libraries for the same seed.
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i)
        body += kPieces[random() % (sizeof(kPieces) / sizeof(kPieces[0]))];
    return "<SKIN>" + body + "</SKIN>";
}

TEST_F(SkinParserBadInput, FuzzedSkinsNeverCrash)
{
    // Written before the rounds because two of the pieces include it.
    folder.Write("part.xml", "<A><B/></A>");
    std::mt19937 random(20261212);
    // Each round draws from every piece; a sanitizer's checks need each piece parsed, not parsed often.
    for (int i = 0; i < SanitizerRounds::Rounds(400, 100); ++i) {
        const std::string skin = RandomSkin(random);
        log.Clear();
        handlers.events.clear();
        // The answer is ignored, as a random skin may be valid or not; the parse only has to
        // return.
        parser.Parse(folder.Write("fuzz.xml", skin).c_str());
        // A second parse of a clean skin must not see anything of the previous one.
        log.Clear();
        handlers.events.clear();
        // No variable x is defined here, so $x$ must stay as written. Had the fuzzed skin's
        // VARIABLE x survived, the event would be "<A v=1>".
        ASSERT_TRUE(ParseSkin("<A v='$x$'/>")) << skin;
        ASSERT_EQ(Body(), (Strings{"<A v=$x$>", "</A>"})) << skin;
    }
}

// The same value, NaN included.
bool SameValue(float a, float b)
{
    // NaN is unequal even to itself, so == alone would fail a formula that gives NaN both times.
    return a == b || (std::isnan(a) && std::isnan(b));
}

// Every compile leaves its reason: none after a success, one after a failure.
template <class T>
void ExpectReasonFits(const std::unique_ptr<T>& compiled, const std::string& text)
{
    // The error text belongs to the latest compile, so this has to be called before anything else
    // is compiled.
    if (compiled)
        EXPECT_STREQ(GetFormulaError(), "") << text;
    else
        EXPECT_STRNE(GetFormulaError(), "") << text;
}

// A valid formula after a broken one compiles as if it came first.
void ExpectCleanFormulaAfter(const std::string& text)
{
    std::unique_ptr<Math::IFunction> clean(CompileFunctionFormula("2*x+1", "x"));
    // A failed ASSERT leaves only this helper, not the calling test, whose loop goes on.
    ASSERT_TRUE(clean) << "after " << text;
    EXPECT_FLOAT_EQ(clean->Evaluate(0.5f), 2.0f) << "after " << text;
}

TEST(FormulaFuzz, RandomTextsGiveAReasonOrOneValueForEveryKind)
{
    // Pieces are joined without blanks, so neighbours can merge into new tokens: "1" and "2.5"
    // give 12.5, "x" and "y" the name xy.
    static const char* const kPieces[] = {"1", "2.5", ".5", "5.", "x", "y", "pi", "a.b", "$v", "+", "-", "*", "/", "%",
        "^", "(", ")", ",", "!", "not ", " or ", " and ", "||", "&&", "=", "==", "!=", "<>", "<", "<=", ">",
        ">=", "sin", "min", "max", "f", "true", "false", "'s'", "'\\u12", "#d#", "#", "?", "|", "&", " ", "\t", "\xff"};
    std::mt19937 random(1337);
    // Counts the texts that compile as constants. The comparisons below run only for those, so the
    // end asks for more than rounds / 300 of them: over 10 in 3000 rounds, over 2 in 600.
    int constants = 0;
    // A few hundred texts already draw every piece many times over, constants among them.
    const int rounds = SanitizerRounds::Rounds(3000, 600);
    for (int i = 0; i < rounds; ++i) {
        std::string text;
        const int count = static_cast<int>(random() % 24);
        for (int j = 0; j < count; ++j)
            text += kPieces[random() % (sizeof(kPieces) / sizeof(kPieces[0]))];
        std::unique_ptr<Math::IConstant> constant(CompileConstantFormula(text.c_str()));
        ExpectReasonFits(constant, text);
        std::unique_ptr<Math::IFunction> function(CompileFunctionFormula(text.c_str(), "x"));
        ExpectReasonFits(function, text);
        std::unique_ptr<Math::TIParametrizedFunction<Math::IBinaryFunction>> surface(
            CompileParametrizedBinaryFunctionFormula(text.c_str(), "x", "y"));
        ExpectReasonFits(surface, text);
        // A formula without names is the same constant as a function and as a surface.
        if (constant) {
            ++constants;
            const float value = constant->GetValue();
            ASSERT_TRUE(function) << text;
            // The arguments are arbitrary: a text that compiles as a constant uses neither x nor
            // y, so they cannot change the result.
            EXPECT_PRED2(SameValue, function->Evaluate(0.5f), value) << text;
            ASSERT_TRUE(surface) << text;
            EXPECT_PRED2(SameValue, surface->GetFunction()->Evaluate(0.5f, 2.0f), value) << text;
        }
        ExpectCleanFormulaAfter(text);
    }
    // The pieces make formulas too, not only errors.
    EXPECT_GT(constants, rounds / 300);
}

TEST(FormulaFuzz, RandomBytesGiveAReasonOrAFunction)
{
    std::mt19937 random(4242);
    int functions = 0;
    // Under a sanitizer fewer texts: every byte value still comes up in them.
    for (int i = 0; i < SanitizerRounds::Rounds(3000, 400); ++i) {
        std::string text;
        const int count = static_cast<int>(random() % 32);
        for (int j = 0; j < count; ++j) {
            // Gives 1 to 255 and never 0: the text is passed as a C string, which a zero byte
            // would end early.
            const char c = static_cast<char>(random() % 255 + 1);
            text += c;
        }
        std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> function(
            CompileParametrizedFunctionFormula(text.c_str(), "x"));
        ExpectReasonFits(function, text);
        if (function) {
            ++functions;
            // There is no expected value for a random formula, so it is evaluated twice with the
            // same argument and has to repeat itself.
            const float value = function->GetFunction()->Evaluate(1.0f);
            EXPECT_PRED2(SameValue, function->GetFunction()->Evaluate(1.0f), value) << text;
        }
        ExpectCleanFormulaAfter(text);
    }
    // Without a single compiled text the evaluation above would never have run.
    EXPECT_GT(functions, 0);
}

} // namespace
