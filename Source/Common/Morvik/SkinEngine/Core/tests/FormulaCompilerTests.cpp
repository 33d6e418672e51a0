#include "Source/Common/Morvik/SkinEngine/Core/FormulaCompiler.h"
#include "Source/Common/Morvik/SkinEngine/Core/CFormulaCache.h"
#include "Source/Common/Morvik/SkinEngine/Core/TParametrizedFunction.h"

#include "framework/foundation/core/Limits.h"
#include "framework/math/FunctionsLibrary.h"
#include "framework/math/TBinaryFunction.h"
#include "framework/math/TFunction.h"
#include "testsupport/core/SanitizerRounds.h"

#include <gtest/gtest.h>
#include <malloc.h>

#include <cmath>
#include <memory>
#include <set>
#include <string>
#include <vector>

using namespace Morvik;
using namespace Morvik::SkinEngine;

namespace {

// Bytes the allocator hands out now, large blocks of their own included.
long long HeldBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

struct SConstantCase
{
    const char* text;
    float value;
};

class ConstantFormula : public ::testing::TestWithParam<SConstantCase>
{
};

TEST_P(ConstantFormula, EvaluatesToItsValue)
{
    std::unique_ptr<Math::IConstant> constant(CompileConstantFormula(GetParam().text));
    ASSERT_NE(constant, nullptr) << GetParam().text;
    EXPECT_FLOAT_EQ(constant->GetValue(), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Formula, ConstantFormula,
    ::testing::Values(SConstantCase{"2*(3+4)", 14.0f}, SConstantCase{"1/4", 0.25f}, SConstantCase{"2^-1", 0.5f},
        SConstantCase{"-2^2", 4.0f}, SConstantCase{"pi", 3.14159274f}, SConstantCase{"min(3, 4)", 3.0f},
        SConstantCase{"max(3, 4)", 4.0f}, SConstantCase{"sin(0)", 0.0f}, SConstantCase{"sqrt(4)", 2.0f},
        SConstantCase{"true", 1.0f}, SConstantCase{"false", 0.0f}, SConstantCase{"1 < 2", 1.0f},
        SConstantCase{"!1", 0.0f}, SConstantCase{"not 0", 1.0f}, SConstantCase{"3 = 3", 1.0f},
        SConstantCase{"3 == 4", 0.0f}, SConstantCase{"3 <> 4", 1.0f}, SConstantCase{"3 != 3", 0.0f},
        SConstantCase{"2^3^2", 64.0f}, SConstantCase{"8/2/2", 2.0f}, SConstantCase{"3 < 2 < 1", 1.0f},
        SConstantCase{"1 or 0", 1.0f}, SConstantCase{"1 || 0", 1.0f}, SConstantCase{"1 and 0", 0.0f},
        SConstantCase{"1 && 1", 1.0f}, SConstantCase{"2 <= 2", 1.0f}, SConstantCase{"2 >= 3", 0.0f},
        SConstantCase{"3 > 2", 1.0f}, SConstantCase{".5", 0.5f}, SConstantCase{"((1))", 1.0f},
        SConstantCase{"-(-3)", 3.0f}, SConstantCase{"!(!2)", 1.0f}, SConstantCase{"1 + 2 * 3", 7.0f},
        SConstantCase{"10 - 4 - 3", 3.0f}, SConstantCase{"abs(-2)", 2.0f}, SConstantCase{"floor(2.5)", 2.0f},
        SConstantCase{"ceil(2.5)", 3.0f}, SConstantCase{"exp(0)", 1.0f}, SConstantCase{"log(1)", 0.0f},
        SConstantCase{"cos(0)", 1.0f}, SConstantCase{"2 + ?3", 5.0f}, SConstantCase{"1+1 or 0", 1.0f},
        SConstantCase{"\t1\n+\r2 ", 3.0f}, SConstantCase{"340000000000000000000000000000000000000", 3.4e38f}));

class InvalidConstantFormula : public ::testing::TestWithParam<const char*>
{
};

TEST_P(InvalidConstantFormula, GivesNoObject)
{
    std::unique_ptr<Math::IConstant> constant(CompileConstantFormula(GetParam()));
    EXPECT_EQ(constant, nullptr) << GetParam();
}

INSTANTIATE_TEST_SUITE_P(Formula, InvalidConstantFormula,
    ::testing::Values("7 % 2", "'a'", "f()", "x", "", "   ", "1 2", "x y", "f(1) 2", "(1", "1 +", "--1", "- -1", "-!1",
        "!!1", "not not 1", "5.", "1e5", "0x10", "#2020-01-01#", "'it\\'s'", "min(1)", "min(1, 2, 3)", "sin(1, 2)",
        "foo(1)", "2 ? 3", "a | b", "True", "OR", "order", "1 or", "sin()"));

struct SRefusedCase
{
    const char* text;
    const char* reason;
};

// A sum of 600 terms, each an operation inside the one before.
std::string SumOf600()
{
    std::string sum = "1";
    for (int i = 1; i < 600; ++i)
        sum += "+1";
    return sum;
}
const std::string kDeepSum = SumOf600();

class RefusedFormula : public ::testing::TestWithParam<SRefusedCase>
{
};

TEST_P(RefusedFormula, GivesNoObjectAndTellsWhyWithoutPrinting)
{
    ::testing::internal::CaptureStderr();
    std::unique_ptr<Math::IConstant> constant(CompileConstantFormula(GetParam().text));
    EXPECT_EQ(::testing::internal::GetCapturedStderr(), "") << GetParam().text;
    EXPECT_EQ(constant, nullptr) << GetParam().text;
    EXPECT_STREQ(GetFormulaError(), GetParam().reason) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Formula, RefusedFormula,
    ::testing::Values(
        // A lone "|" or "&" used to be skipped with what followed it: 3 | 5 gave 3.
        SRefusedCase{
            "3 | 5", "an incomplete token (a single '|' or '&', or a '.' without digits after it) at character 3"},
        SRefusedCase{
            "3|5", "an incomplete token (a single '|' or '&', or a '.' without digits after it) at character 2"},
        SRefusedCase{
            "1 & 1", "an incomplete token (a single '|' or '&', or a '.' without digits after it) at character 3"},
        SRefusedCase{
            "5.+1", "an incomplete token (a single '|' or '&', or a '.' without digits after it) at character 2"},
        SRefusedCase{"1 2", "an unexpected '2'"}, SRefusedCase{"(1", "a missing ')'"},
        SRefusedCase{"", "an unexpected end"},
        SRefusedCase{"nosuchname", "an unknown name, or a call with the wrong number of arguments"},
        SRefusedCase{kDeepSum.c_str(), "operations nested more than 512 deep"},
        // Infinite as a float: a curve holding it would save "inf".
        SRefusedCase{"1000000000000000000000000000000000000000", "a number a float cannot hold"},
        SRefusedCase{"2 * 1000000000000000000000000000000000000000", "a number a float cannot hold"}));

TEST(Formula, ASuccessClearsTheReason)
{
    std::unique_ptr<Math::IConstant> refused(CompileConstantFormula("1 +"));
    EXPECT_STRNE(GetFormulaError(), "");
    std::unique_ptr<Math::IConstant> compiled(CompileConstantFormula("1 + ?2"));
    ASSERT_NE(compiled, nullptr);
    EXPECT_STREQ(GetFormulaError(), "");
}

TEST(Formula, NullTextGivesNullForEveryOperation)
{
    EXPECT_EQ(CompileConstantFormula(nullptr), nullptr);
    EXPECT_EQ(CompileFunctionFormula(nullptr, "x"), nullptr);
    EXPECT_EQ(CompileParametrizedConstantFormula(nullptr), nullptr);
    EXPECT_EQ(CompileParametrizedFunctionFormula(nullptr, "x"), nullptr);
    EXPECT_EQ(CompileParametrizedBinaryFunctionFormula(nullptr, "x", "y"), nullptr);
}

TEST(Formula, SyntaxErrorGivesNullForEveryOperation)
{
    EXPECT_EQ(CompileConstantFormula("1 +"), nullptr);
    EXPECT_EQ(CompileFunctionFormula("1 +", "x"), nullptr);
    EXPECT_EQ(CompileParametrizedConstantFormula("1 +"), nullptr);
    EXPECT_EQ(CompileParametrizedFunctionFormula("1 +", "x"), nullptr);
    EXPECT_EQ(CompileParametrizedBinaryFunctionFormula("1 +", "x", "y"), nullptr);
}

struct SFunctionCase
{
    const char* text;
    const char* variable;
    float x;
    float value;
};

class FunctionFormula : public ::testing::TestWithParam<SFunctionCase>
{
};

TEST_P(FunctionFormula, EvaluatesAtX)
{
    std::unique_ptr<Math::IFunction> function(CompileFunctionFormula(GetParam().text, GetParam().variable));
    ASSERT_NE(function, nullptr) << GetParam().text;
    EXPECT_FLOAT_EQ(function->Evaluate(GetParam().x), GetParam().value) << GetParam().text;
}

INSTANTIATE_TEST_SUITE_P(Formula, FunctionFormula,
    ::testing::Values(SFunctionCase{"x^2", "x", 3.0f, 9.0f}, SFunctionCase{"sin(x) + 1", "x", 0.0f, 1.0f},
        SFunctionCase{"pi", "x", 5.0f, 3.14159274f}, SFunctionCase{"t*2", "t", 4.0f, 8.0f},
        SFunctionCase{"-x^2", "x", 3.0f, 9.0f}, SFunctionCase{"x > 1 and x < 3", "x", 2.0f, 1.0f},
        SFunctionCase{"max(x, 1)", "x", 0.0f, 1.0f}, SFunctionCase{"abs(x)", "x", -2.0f, 2.0f}));

TEST(Formula, FunctionRefusesOtherNames)
{
    EXPECT_EQ(std::unique_ptr<Math::IFunction>(CompileFunctionFormula("y", "x")), nullptr);
    EXPECT_EQ(std::unique_ptr<Math::IFunction>(CompileFunctionFormula("x", "t")), nullptr);
}

std::vector<std::string> IdsOf(Containers::TIConstValueIterator<const char*>* iterator)
{
    std::unique_ptr<Containers::TIConstValueIterator<const char*>> owned(iterator);
    std::vector<std::string> ids;
    for (owned->First(); !owned->IsAtEnd(); owned->Next())
        ids.push_back(owned->Get());
    return ids;
}

std::set<std::string> Names(Containers::TIConstValueIterator<const char*>* iterator)
{
    const std::vector<std::string> ids = IdsOf(iterator);
    return std::set<std::string>(ids.begin(), ids.end());
}

TEST(ParametrizedFormula, ParameterFollowsPushedValue)
{
    std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> formula(
        CompileParametrizedConstantFormula("dsp.Gain * 2"));
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(Names(formula->CreateParamNamesIterator()), std::set<std::string>{"dsp.Gain"});
    EXPECT_FLOAT_EQ(formula->GetFunction()->GetValue(), 0.0f);
    EXPECT_TRUE(formula->SetParamValue("dsp.Gain", 3.0f));
    EXPECT_FLOAT_EQ(formula->GetFunction()->GetValue(), 6.0f);
}

TEST(ParametrizedFormula, RepeatedNameSetsEveryOccurrence)
{
    std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> formula(
        CompileParametrizedConstantFormula("gain + gain"));
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(Names(formula->CreateParamNamesIterator()).size(), 1u);
    EXPECT_TRUE(formula->SetParamValue("gain", 2.0f));
    EXPECT_FLOAT_EQ(formula->GetFunction()->GetValue(), 4.0f);
}

// A square that counts the clones made of it.
class CCountedSquare : public Math::TFunction<&Math::FunctionsLibrary::Square>
{
public:
    explicit CCountedSquare(int* clones) : m_clones(clones) { }
    Math::IFunction* Clone() const override
    {
        ++*m_clones;
        return new CCountedSquare(m_clones);
    }

private:
    int* m_clones;
};

// Curves each using the one before 100 times, three deep: the first one is copied once, not once for every
// path to it (a million), while an evaluation still counts the operations of every path.
TEST(ParametrizedFormula, CurvesUsingCurvesManyTimesCopyEachOnce)
{
    std::string uses = "c(x)";
    for (int i = 1; i < 100; ++i)
        uses += " + c(x)";
    int clones = 0;
    const CCountedSquare first(&clones);
    std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> levels[3];
    const Math::IFunction* used = &first;
    for (auto& level : levels) {
        level.reset(CompileParametrizedFunctionFormula(uses.c_str(), "x"));
        ASSERT_NE(level, nullptr);
        ASSERT_TRUE(level->SetCurve("c", *used));
        used = level->GetFunction();
    }
    EXPECT_EQ(1, clones);
    EXPECT_FLOAT_EQ(1e6f * 4.0f, used->Evaluate(2.0f));
    EXPECT_GE(used->GetEvaluationCost(), 1e6);
    std::unique_ptr<Math::IFunction> copy(used->Clone());
    EXPECT_EQ(1, clones);
}

TEST(ParametrizedFormula, NamesAreCaseSensitive)
{
    std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> formula(
        CompileParametrizedConstantFormula("Gain - gain"));
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(Names(formula->CreateParamNamesIterator()), (std::set<std::string>{"Gain", "gain"}));
    EXPECT_TRUE(formula->SetParamValue("Gain", 5.0f));
    EXPECT_FLOAT_EQ(formula->GetFunction()->GetValue(), 5.0f);
}

TEST(ParametrizedFormula, NoReferencesGiveEmptyTables)
{
    std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> formula(
        CompileParametrizedConstantFormula("pi * 2"));
    ASSERT_NE(formula, nullptr);
    EXPECT_TRUE(Names(formula->CreateParamNamesIterator()).empty());
    EXPECT_TRUE(Names(formula->CreateCurveNamesIterator()).empty());
    EXPECT_TRUE(Names(formula->CreateSurfaceNamesIterator()).empty());
    EXPECT_FALSE(formula->SetParamValue("pi", 1.0f));
    EXPECT_FALSE(formula->SetCurve("pi", Math::TFunction<&Math::FunctionsLibrary::Identity>::Instance()));
    EXPECT_FALSE(formula->SetParamValue(nullptr, 1.0f));
}

TEST(ParametrizedFormula, IdentifiersKeepDotsDollarsAndKeywordPrefixes)
{
    std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> formula(
        CompileParametrizedConstantFormula("a.b.c + $v + order + true.x + True + andy"));
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(Names(formula->CreateParamNamesIterator()),
        (std::set<std::string>{"a.b.c", "$v", "order", "true.x", "True", "andy"}));
}

TEST(ParametrizedFormula, IdentifierFollowedByAnOperandIsASyntaxError)
{
    for (const char* text : {"a !b", "a 1", "a b", "a 'x'", "f(a) g"})
        EXPECT_EQ(
            std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>>(CompileParametrizedConstantFormula(text)),
            nullptr)
            << text;
    std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>> call(CompileParametrizedConstantFormula("a (b)"));
    ASSERT_NE(call, nullptr);
    EXPECT_EQ(Names(call->CreateCurveNamesIterator()), std::set<std::string>{"a"});
}

TEST(ParametrizedFormula, CurveIsIdentityUntilSet)
{
    std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> formula(
        CompileParametrizedFunctionFormula("mycurve(x * 2)", "x"));
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(Names(formula->CreateCurveNamesIterator()), std::set<std::string>{"mycurve"});
    EXPECT_FLOAT_EQ(formula->GetFunction()->Evaluate(3.0f), 6.0f);
    EXPECT_FALSE(formula->SetParamValue("mycurve", 1.0f));
    EXPECT_TRUE(formula->SetCurve("mycurve", Math::TFunction<&Math::FunctionsLibrary::Negate>::Instance()));
    EXPECT_FLOAT_EQ(formula->GetFunction()->Evaluate(3.0f), -6.0f);
}

TEST(ParametrizedFormula, CurveUsedThreeTimesSharesOneClone)
{
    std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> formula(
        CompileParametrizedFunctionFormula("c(x) + c(1) + c(2)", "x"));
    ASSERT_NE(formula, nullptr);
    EXPECT_FLOAT_EQ(formula->GetFunction()->Evaluate(1.0f), 4.0f);
    EXPECT_TRUE(formula->SetCurve("c", Math::TFunction<&Math::FunctionsLibrary::Negate>::Instance()));
    EXPECT_FLOAT_EQ(formula->GetFunction()->Evaluate(1.0f), -4.0f);
    EXPECT_TRUE(formula->SetCurve("c", Math::TFunction<&Math::FunctionsLibrary::Abs>::Instance()));
    EXPECT_FLOAT_EQ(formula->GetFunction()->Evaluate(-1.0f), 4.0f);
}

TEST(ParametrizedFormula, TwoArgumentUnknownCallIsSurface)
{
    std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> formula(
        CompileParametrizedFunctionFormula("sin(x, 1)", "x"));
    ASSERT_NE(formula, nullptr);
    EXPECT_EQ(Names(formula->CreateSurfaceNamesIterator()), std::set<std::string>{"sin"});
    EXPECT_FLOAT_EQ(formula->GetFunction()->Evaluate(3.0f), 2.0f);
}

TEST(ParametrizedFormula, BinaryFormulaOfTwoVariables)
{
    std::unique_ptr<Math::TIParametrizedFunction<Math::IBinaryFunction>> sum(
        CompileParametrizedBinaryFunctionFormula("x + y", "x", "y"));
    ASSERT_NE(sum, nullptr);
    EXPECT_FLOAT_EQ(sum->GetFunction()->Evaluate(1.0f, 2.0f), 3.0f);
    std::unique_ptr<Math::TIParametrizedFunction<Math::IBinaryFunction>> surface(
        CompileParametrizedBinaryFunctionFormula("s(x, y)", "x", "y"));
    ASSERT_NE(surface, nullptr);
    EXPECT_EQ(Names(surface->CreateSurfaceNamesIterator()), std::set<std::string>{"s"});
    EXPECT_FLOAT_EQ(surface->GetFunction()->Evaluate(1.0f, 2.0f), 1.5f);
}

TEST(ParametrizedFormula, VariableNamedPiWinsInFunctions)
{
    std::unique_ptr<Math::TIParametrizedFunction<Math::IFunction>> formula(
        CompileParametrizedFunctionFormula("pi", "pi"));
    ASSERT_NE(formula, nullptr);
    EXPECT_FLOAT_EQ(formula->GetFunction()->Evaluate(2.0f), 2.0f);
}

TEST(ParametrizedFormula, UnsupportedConstructGivesNull)
{
    EXPECT_EQ(CompileParametrizedConstantFormula("a % 2"), nullptr);
    EXPECT_EQ(CompileParametrizedConstantFormula("'text' + a"), nullptr);
    EXPECT_EQ(CompileParametrizedConstantFormula("f(a, b, c)"), nullptr);
}

TEST(FormulaLimits, DeepNestingIsRefusedWithoutCrash)
{
    std::string deep(100000, '(');
    deep += "1";
    deep += std::string(100000, ')');
    EXPECT_EQ(CompileConstantFormula(deep.c_str()), nullptr);
    std::string chain = "1";
    for (int i = 0; i < 5000; ++i)
        chain += "+1";
    EXPECT_EQ(CompileConstantFormula(chain.c_str()), nullptr);
}

TEST(FormulaLimits, TwoHundredTermsCompile)
{
    std::string text = "1";
    for (int i = 1; i < 200; ++i)
        text += "+1";
    std::unique_ptr<Math::IConstant> constant(CompileConstantFormula(text.c_str()));
    ASSERT_NE(constant, nullptr);
    EXPECT_FLOAT_EQ(constant->GetValue(), 200.0f);
}

// A recogniser that read a formula of many tokens, then shorter ones, gives every pool of tokens back when it is
// made anew (a syntax error renews it): the pools the long one took were lost with every recogniser.
TEST(Formula, ARecogniserRenewedAfterALongFormulaGivesItsMemoryBack)
{
    std::string chain = "1";
    for (int i = 0; i < 5000; ++i)
        chain += "+1";
    auto cycle = [&chain] {
        for (const char* text : {chain.c_str(), "1", "1+"})
            std::unique_ptr<Math::IConstant>(CompileConstantFormula(text));
    };
    cycle();
    const long long before = HeldBytes();
    for (int i = 0; i < 20; ++i)
        cycle();
    // Each lost set of pools held megabytes.
    EXPECT_LT(HeldBytes(), before + 4 * 1024 * 1024);
}

// Formulas share their thread's recogniser: what one leaves (a syntax error, a broken token, a long
// text, thousands of formulas before it) changes nothing of the next one's value.
// The list a thread walks a parsed tree with is kept for the next formula, but not a long formula's.
TEST(Formula, ALongFormulaLeavesNoWalkBehind)
{
    std::string chain = "1";
    while (chain.size() + 2 < static_cast<size_t>(Limits::kFormulaCharacters))
        chain += "+1";
    std::unique_ptr<Math::IConstant>(CompileConstantFormula("1"));
    const long long before = HeldBytes();
    std::unique_ptr<Math::IConstant>(CompileConstantFormula(chain.c_str()));
    // The recogniser renewed after the long formula holds what the one before did.
    std::unique_ptr<Math::IConstant>(CompileConstantFormula("1"));
    // Its walk held a node of each of its 65,535 characters, megabytes.
    EXPECT_LT(HeldBytes(), before + 512 * 1024);
}

TEST(Formula, EachFormulaIsReadAfreshAfterWhateverCameBefore)
{
    const std::string longSum = [] {
        std::string text = "1";
        for (int i = 1; i < 200; ++i)
            text += "+1";
        return text;
    }();
    const struct
    {
        std::string text;
        bool valid;
        float value;
    } sequence[] = {{"2*3", true, 6.0f}, {"(1+", false, 0.0f}, {"4-1", true, 3.0f}, {"5.", false, 0.0f},
        {"7", true, 7.0f}, {"1 +* 2", false, 0.0f}, {longSum, true, 200.0f}, {"sin(0)+1", true, 1.0f},
        {"|", false, 0.0f}, {"-(2)", true, -2.0f}};
    // The broken steps start each round on a fresh recogniser, so the rounds repeat one another: under a
    // sanitizer a few of them show each step after the one before it.
    for (int round = 0; round < SanitizerRounds::Rounds(300, 20); ++round) {
        for (const auto& step : sequence) {
            std::unique_ptr<Math::IConstant> constant(CompileConstantFormula(step.text.c_str()));
            ASSERT_EQ(step.valid, constant != nullptr) << step.text << " in round " << round;
            if (constant) {
                ASSERT_FLOAT_EQ(step.value, constant->GetValue()) << step.text << " in round " << round;
                ASSERT_STREQ("", GetFormulaError()) << step.text;
            }
        }
    }
}

// Nesting is what the parenthesis limit counts, not how many groups follow each other.
TEST(FormulaLimits, ManyGroupsSideBySideCompile)
{
    std::string text = "(1)";
    for (int i = 1; i < 300; ++i)
        text += "+(1)";
    std::unique_ptr<Math::IConstant> constant(CompileConstantFormula(text.c_str()));
    ASSERT_NE(constant, nullptr);
    EXPECT_FLOAT_EQ(constant->GetValue(), 300.0f);
}

TEST(FormulaLimits, HugeTextIsRefused)
{
    std::string text(50 * 1024 * 1024, '1');
    EXPECT_EQ(CompileConstantFormula(text.c_str()), nullptr);
}

// ---- through a load's cache

// A parametrized formula: its text and the names of its variables (as many as its kind has).
struct SFormCase
{
    const char* text;
    int variables;
    const char* first;
    const char* second;
};

// What a compile gives: the ids the function names, its value at (2, 3) with every parameter pushed as 5,
// every curve the identity and every surface the sum, or why it failed.
struct SOutcome
{
    bool compiled = false;
    std::string error;
    std::vector<std::string> ids;
    float value = 0.0f;

    bool operator==(const SOutcome& other) const
    {
        return compiled == other.compiled && error == other.error && ids == other.ids && value == other.value;
    }
};

float ValueOf(Math::IConstant& constant)
{
    return constant.GetValue();
}
float ValueOf(Math::IFunction& function)
{
    return function.Evaluate(2.0f);
}
float ValueOf(Math::IBinaryFunction& function)
{
    return function.Evaluate(2.0f, 3.0f);
}

template <class I>
SOutcome OutcomeOf(Math::TIParametrizedFunction<I>* compiled)
{
    std::unique_ptr<Math::TIParametrizedFunction<I>> owned(compiled);
    SOutcome outcome;
    outcome.error = GetFormulaError();
    if (!owned)
        return outcome;
    outcome.compiled = true;
    const std::vector<std::string> params = IdsOf(owned->CreateParamNamesIterator());
    const std::vector<std::string> curves = IdsOf(owned->CreateCurveNamesIterator());
    const std::vector<std::string> surfaces = IdsOf(owned->CreateSurfaceNamesIterator());
    for (const std::string& id : params)
        owned->SetParamValue(id.c_str(), 5.0f);
    for (const std::string& id : curves)
        owned->SetCurve(id.c_str(), Math::TFunction<&Math::FunctionsLibrary::Identity>::Instance());
    for (const std::string& id : surfaces)
        owned->SetSurface(id.c_str(), Math::TBinaryFunction<&Math::FunctionsLibrary::Sum>::Instance());
    outcome.ids = params;
    outcome.ids.insert(outcome.ids.end(), curves.begin(), curves.end());
    outcome.ids.insert(outcome.ids.end(), surfaces.begin(), surfaces.end());
    outcome.value = ValueOf(*owned->GetFunction());
    return outcome;
}

SOutcome Compile(const SFormCase& form, CFormulaCache* cache)
{
    switch (form.variables) {
    case 0: return OutcomeOf(CompileParametrizedConstantFormula(form.text, cache));
    case 1: return OutcomeOf(CompileParametrizedFunctionFormula(form.text, form.first, cache));
    default: return OutcomeOf(CompileParametrizedBinaryFunctionFormula(form.text, form.first, form.second, cache));
    }
}

FormulaIds ListIds(const SFormCase& form, CFormulaCache& cache)
{
    switch (form.variables) {
    case 0: return ListParametrizedConstantFormulaIds(form.text, cache);
    case 1: return ListParametrizedFunctionFormulaIds(form.text, form.first, cache);
    default: return ListParametrizedBinaryFunctionFormulaIds(form.text, form.first, form.second, cache);
    }
}

// One cache for every case, so that a text compiled in one form is never taken for another: every compile and
// every list of ids through it, first or again, is what a compile without it gives.
TEST(FormulaCache, EveryCompileThroughItGivesWhatOneWithoutItGives)
{
    const SFormCase forms[] = {
        {"gain*2", 0, nullptr, nullptr},
        {"gain*2", 1, "x", nullptr},
        {"gain*2", 1, "gain", nullptr},
        {"x", 0, nullptr, nullptr},
        {"x", 1, nullptr, nullptr},
        {"x", 1, "", nullptr},
        {"x - y", 2, "x", "y"},
        {"x - y", 2, "y", "x"},
        {"x - y", 1, "y", nullptr},
        {"curve(x) + surface(x, 1) + gain", 1, "x", nullptr},
        {"curve(x) + surface(x, 1) + gain", 2, "x", "gain"},
        {"a*(2", 0, nullptr, nullptr},
        {"a*(2", 2, "x", "y"},
        {"min(1, 2, 3)", 0, nullptr, nullptr},
        {kDeepSum.c_str(), 1, "x", nullptr},
        {nullptr, 0, nullptr, nullptr},
    };
    CFormulaCache cache;
    for (int round = 0; round < 2; ++round) {
        for (const SFormCase& form : forms) {
            const SOutcome expected = Compile(form, nullptr);
            const std::string what = std::string(form.text ? form.text : "(null)") + " of "
                + std::to_string(form.variables) + " variables, round " + std::to_string(round);
            EXPECT_EQ(expected, Compile(form, &cache)) << what;
            const FormulaIds ids = ListIds(form, cache);
            EXPECT_EQ(expected.compiled, ids != nullptr) << what;
            EXPECT_EQ(expected.error, GetFormulaError()) << what;
            if (ids) {
                EXPECT_EQ(expected.ids, *ids) << what;
            }
        }
    }
}

std::string AuthorFormula(int i)
{
    return "max(0, 1 - (dsp.input" + std::to_string(i) + " * 0.005 + 0.25) * 0.98)";
}

// What cache held, as the allocator tells when it goes (a sanitizer's allocator tells nothing).
long long BytesFreedBy(std::unique_ptr<CFormulaCache> cache)
{
    const long long before = HeldBytes();
    cache.reset();
    return before - HeldBytes();
}

// What one formula counts in a cache of its own.
size_t BytesCountedAlone(const SFormCase& form)
{
    CFormulaCache alone;
    EXPECT_NE(nullptr, ListIds(form, alone));
    return alone.GetBytes();
}

// A hostile skin of ever new formulas: the cache stops growing at its bytes, as the allocator tells what it held
// (the kept trees, most of it, counted), and every formula past them still compiles as it would without it. Its
// count is to the byte the sum of what the formulas it kept count alone: each one kept that fitted in what was
// left, and none past it.
TEST(FormulaCache, KeepsNoMoreThanItsBytes)
{
    const size_t bytes = 16 * 1024;
    auto cache = std::make_unique<CFormulaCache>(bytes);
    size_t counted = 0;
    int kept = 0;
    for (int i = 0; i < 500; ++i) {
        const std::string text = AuthorFormula(i);
        const SFormCase form{text.c_str(), 0, nullptr, nullptr};
        const SOutcome expected = Compile(form, nullptr);
        ASSERT_TRUE(expected.compiled);
        const size_t alone = BytesCountedAlone(form);
        const bool fits = alone <= bytes - counted;
        counted += fits ? alone : 0;
        kept += fits;
        EXPECT_EQ(expected, Compile(form, cache.get())) << i;
        EXPECT_EQ(counted, cache->GetBytes()) << i;
        const FormulaIds ids = ListIds(form, *cache);
        ASSERT_NE(nullptr, ids);
        EXPECT_EQ(expected.ids, *ids) << i;
    }
    EXPECT_GT(kept, 1);
    EXPECT_LT(kept, 500);
    EXPECT_GT(counted, bytes / 2);
    const long long held = BytesFreedBy(std::move(cache));
    if (!SanitizerRounds::kSanitizedBuild) {
        // Not to the byte: the allocator's headers of each block are not the cache's to count, and small blocks
        // freed into the allocator's per-thread cache still count as in use (with one formula kept, it tells 64 of
        // the 641 bytes counted).
        EXPECT_LT(held, static_cast<long long>(bytes + bytes / 8));
        EXPECT_GT(held, static_cast<long long>(bytes / 2));
    }
}

// The cache counts the text of the ids it keeps as well as the formula's own, to the byte: a formula of an id a
// thousand characters longer counts three thousand bytes more (the id in the key, in the tree's texts and in the
// ids kept). Both ids are long enough to be held apart from their strings, as is all of each text.
TEST(FormulaCache, CountsTheTextOfTheIdsItKeeps)
{
    const std::string shortId(100, 'g'), longId(1100, 'g');
    size_t counted[2] = {0, 0};
    for (int i = 0; i < 2; ++i) {
        CFormulaCache cache;
        const std::string text = (i == 0 ? shortId : longId) + " * 2";
        const FormulaIds ids = ListParametrizedConstantFormulaIds(text.c_str(), cache);
        ASSERT_NE(nullptr, ids);
        ASSERT_EQ(1u, ids->size());
        counted[i] = cache.GetBytes();
    }
    EXPECT_EQ(3 * (longId.size() - shortId.size()), counted[1] - counted[0]);
}

// The ids of a formula the cache had no room for stay what they are after the next formula's.
TEST(FormulaCache, TheIdsOfAFormulaNotKeptOutliveTheNextOne)
{
    CFormulaCache cache(0);
    const FormulaIds gain = ListParametrizedConstantFormulaIds("gain * 2", cache);
    const FormulaIds level = ListParametrizedConstantFormulaIds("level - 1", cache);
    ASSERT_NE(nullptr, gain);
    ASSERT_NE(nullptr, level);
    EXPECT_EQ(std::vector<std::string>{"gain"}, *gain);
    EXPECT_EQ(std::vector<std::string>{"level"}, *level);
    EXPECT_EQ(0u, cache.GetBytes());
}

// A skin of a thousand different formulas of the length authors write keeps each one, the last as the first:
// its count is what each counts alone, and met again, none grows it.
TEST(FormulaCache, KeepsAThousandFormulasAuthorsWrite)
{
    std::vector<std::string> texts;
    for (int i = 0; i < 1000; ++i)
        texts.push_back(AuthorFormula(i) + " + gain" + std::to_string(i) + " * sin(pi / 4)");
    auto half = std::make_unique<CFormulaCache>();
    auto all = std::make_unique<CFormulaCache>();
    size_t counted = 0;
    for (size_t i = 0; i < texts.size(); ++i) {
        if (i < texts.size() / 2) {
            ASSERT_NE(nullptr, ListParametrizedConstantFormulaIds(texts[i].c_str(), *half));
        }
        ASSERT_NE(nullptr, ListParametrizedConstantFormulaIds(texts[i].c_str(), *all));
        counted += BytesCountedAlone(SFormCase{texts[i].c_str(), 0, nullptr, nullptr});
        ASSERT_EQ(counted, all->GetBytes()) << i;
    }
    for (const std::string& text : texts)
        std::unique_ptr<Math::TIParametrizedFunction<Math::IConstant>>(
            CompileParametrizedConstantFormula(text.c_str(), all.get()));
    EXPECT_EQ(counted, all->GetBytes());
    if (SanitizerRounds::kSanitizedBuild)
        return; // a sanitizer's allocator tells nothing of the bytes in use
    // The allocator agrees, within what it tells of blocks freed (see KeepsNoMoreThanItsBytes).
    const long long halfHeld = BytesFreedBy(std::move(half));
    const long long allHeld = BytesFreedBy(std::move(all));
    EXPECT_GT(allHeld, halfHeld * 19 / 10);
    EXPECT_LT(allHeld, halfHeld * 21 / 10);
}

} // namespace
