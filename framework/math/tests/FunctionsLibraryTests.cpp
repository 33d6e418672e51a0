/*
 * Checks the plain functions of FunctionsLibrary against exact values, the C library and one
 * another. Tables of cases hold a function pointer, its input and the expected result, and a short
 * loop runs each table through SameFloat, which is stricter than == on zeros and accepts NaN for
 * NaN. Much of the tables is about edges: NaN, infinities, signed zeros, ties and overflow. Curves
 * that can't be exact at their end points are compared within a tolerance instead.
 */
#include "framework/math/FunctionsLibrary.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

using namespace Morvik::Math;

namespace {

const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// The largest finite float; adding it to itself overflows to infinity.
const float kMax = std::numeric_limits<float>::max();

// Exact comparison that also tells NaN and the sign of zero apart.
::testing::AssertionResult SameFloat(float expected, float actual)
{
    // NaN is unequal to itself, so it needs a test of its own. The sign and the payload of a NaN
    // are not compared.
    if (std::isnan(expected) && std::isnan(actual))
        return ::testing::AssertionSuccess();
    // 0 == -0 holds, so the sign bits are compared as well.
    if (expected == actual && std::signbit(expected) == std::signbit(actual))
        return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "expected " << expected << " got " << actual;
}

// One call of a unary function; name appears in the failure message, which would otherwise not
// tell the rows apart.
struct SUnaryCase
{
    const char* name;
    float (*function)(float);
    float x;
    // Compared by SameFloat, so 0 and -0 are different answers: Negate gives -0 for 0, while Abs
    // gives 0 for -0.
    float expected;
};

// Results the functions must give exactly.
const SUnaryCase kUnaryCases[] = {
    {"Identity", FunctionsLibrary::Identity, -2.5f, -2.5f},
    {"Negate 0", FunctionsLibrary::Negate, 0.0f, -0.0f},
    {"Negate -3", FunctionsLibrary::Negate, -3.0f, 3.0f},
    {"Negate NaN", FunctionsLibrary::Negate, kNaN, kNaN},
    {"Square", FunctionsLibrary::Square, -3.0f, 9.0f},
    {"SquareRoot 4", FunctionsLibrary::SquareRoot, 4.0f, 2.0f},
    {"SquareRoot -4", FunctionsLibrary::SquareRoot, -4.0f, 0.0f},
    {"SquareRoot 0", FunctionsLibrary::SquareRoot, 0.0f, 0.0f},
    {"SquareRoot -0", FunctionsLibrary::SquareRoot, -0.0f, 0.0f},
    {"SquareRoot NaN", FunctionsLibrary::SquareRoot, kNaN, kNaN},
    {"Exp 0", FunctionsLibrary::Exp, 0.0f, 1.0f},
    {"Log 1", FunctionsLibrary::Log, 1.0f, 0.0f},
    {"Log 0", FunctionsLibrary::Log, 0.0f, -kInf},
    {"Log -1", FunctionsLibrary::Log, -1.0f, kNaN},
    {"NormExp 0", FunctionsLibrary::NormExp, 0.0f, 0.0f},
    {"NormLog 0", FunctionsLibrary::NormLog, 0.0f, 0.0f},
    {"NormLog 1", FunctionsLibrary::NormLog, 1.0f, 1.0f},
    {"NormLog -1", FunctionsLibrary::NormLog, -1.0f, -kInf},
    {"NormLog -2", FunctionsLibrary::NormLog, -2.0f, kNaN},
    {"NormExp1 0", FunctionsLibrary::NormExp1, 0.0f, 0.0f},
    {"NormLog1 0", FunctionsLibrary::NormLog1, 0.0f, 0.0f},
    {"NormExp2 0", FunctionsLibrary::NormExp2, 0.0f, 0.0f},
    {"NormLog2 0", FunctionsLibrary::NormLog2, 0.0f, 0.0f},
    {"NormExp3 0", FunctionsLibrary::NormExp3, 0.0f, 0.0f},
    {"NormLog3 0", FunctionsLibrary::NormLog3, 0.0f, 0.0f},
    {"TodB 1", FunctionsLibrary::TodB, 1.0f, 0.0f},
    {"TodB 10", FunctionsLibrary::TodB, 10.0f, 20.0f},
    {"TodB 0", FunctionsLibrary::TodB, 0.0f, -kInf},
    {"TodB -1", FunctionsLibrary::TodB, -1.0f, kNaN},
    {"FromdB 0", FunctionsLibrary::FromdB, 0.0f, 1.0f},
    {"Not 0", FunctionsLibrary::Not, 0.0f, 1.0f},
    {"Not -0", FunctionsLibrary::Not, -0.0f, 1.0f},
    {"Not NaN", FunctionsLibrary::Not, kNaN, 1.0f},
    {"Not 1e-30", FunctionsLibrary::Not, 1e-30f, 0.0f},
    {"Not -2", FunctionsLibrary::Not, -2.0f, 0.0f},
    {"Cos 0", FunctionsLibrary::Cos, 0.0f, 1.0f},
    {"Sin 0", FunctionsLibrary::Sin, 0.0f, 0.0f},
    {"Tan 0", FunctionsLibrary::Tan, 0.0f, 0.0f},
    {"Cosh 0", FunctionsLibrary::Cosh, 0.0f, 1.0f},
    {"Sinh 0", FunctionsLibrary::Sinh, 0.0f, 0.0f},
    {"Tanh 0", FunctionsLibrary::Tanh, 0.0f, 0.0f},
    {"Floor -1.5", FunctionsLibrary::Floor, -1.5f, -2.0f},
    {"Ceil -1.5", FunctionsLibrary::Ceil, -1.5f, -1.0f},
    {"Round 0.5", FunctionsLibrary::Round, 0.5f, 1.0f},
    {"Round -0.5", FunctionsLibrary::Round, -0.5f, -1.0f},
    {"Round 2.5", FunctionsLibrary::Round, 2.5f, 3.0f},
    {"Round -2.5", FunctionsLibrary::Round, -2.5f, -3.0f},
    {"Round 1.4999999", FunctionsLibrary::Round, 1.4999999f, 1.0f},
    {"Round -0", FunctionsLibrary::Round, -0.0f, 0.0f},
    {"Round 0", FunctionsLibrary::Round, 0.0f, 0.0f},
    {"Round NaN", FunctionsLibrary::Round, kNaN, kNaN},
    {"Round 3e9", FunctionsLibrary::Round, 3e9f, 3e9f},
    {"Round -3e9", FunctionsLibrary::Round, -3e9f, -3e9f},
    {"Round -2^31", FunctionsLibrary::Round, -2147483648.0f, -2147483648.0f},
    {"Round inf", FunctionsLibrary::Round, kInf, kInf},
    {"Abs -0", FunctionsLibrary::Abs, -0.0f, 0.0f},
    {"Abs -3", FunctionsLibrary::Abs, -3.0f, 3.0f},
};

// The table fixes these edge rules: SquareRoot gives 0 for -4, where Log and TodB give NaN for -1.
// Not counts NaN as false and gives 1, while a number as small as 1e-30 counts as true and gives
// 0. Round sends halves away from zero (2.5 to 3, -2.5 to -3), turns -0 into 0, and must keep 3e9
// intact, which does not fit a 32-bit signed integer.
TEST(FunctionsLibraryTest, UnaryFunctionsGiveTheirValuesAndEdges)
{
    for (const SUnaryCase& c : kUnaryCases)
        EXPECT_TRUE(SameFloat(c.expected, c.function(c.x))) << c.name;
}

// The results must match exactly, so the order of float operations in the library counts. A
// formula that is equal on paper, such as a division by 100 in place of the factor 0.01, may round
// differently and fail here.
TEST(FunctionsLibraryTest, UnaryFormulasMatchTheCLibrary)
{
    // The negative samples take NormLog3 out of its domain: at -0.5 the logarithm gets 1000 * -0.5
    // + 1 = -499 and gives NaN, which SameFloat accepts when both sides have it.
    const float samples[] = {-3.0f, -0.5f, 0.0f, 0.25f, 0.5f, 0.75f, 1.0f, 2.0f};
    for (float x : samples) {
        // This is 2^x - 1, so 0 gives 0 and 1 gives 1.
        EXPECT_TRUE(SameFloat(expf(x * logf(2.0f)) - 1.0f, FunctionsLibrary::NormExp(x))) << x;
        // Dividing by log(1001) brings the value at 1 to 1; at 0.5 it is log(501) / log(1001),
        // about 0.9.
        EXPECT_TRUE(SameFloat(logf(1000.0f * x + 1.0f) / logf(1001.0f), FunctionsLibrary::NormLog3(x))) << x;
        // This is (101^x - 1) / 100; at 1 it gives (101 - 1) / 100 = 1.
        EXPECT_TRUE(SameFloat((expf(x * logf(101.0f)) - 1.0f) * 0.01f, FunctionsLibrary::NormExp2(x))) << x;
        EXPECT_TRUE(SameFloat(powf(10.0f, 0.05f * x), FunctionsLibrary::FromdB(x))) << x;
        EXPECT_TRUE(SameFloat(sinf(x), FunctionsLibrary::Sin(x))) << x;
    }
}

TEST(FunctionsLibraryTest, NormCurvesMapTheUnitIntervalOnItselfAndInvertEachOther)
{
    EXPECT_NEAR(1.0f, FunctionsLibrary::NormExp(1.0f), 1e-6f);
    // Each pair holds the logarithmic curve first and its exponential inverse second; the loop
    // relies on that order.
    float (*const pairs[][2])(float) = {
        {FunctionsLibrary::NormLog, FunctionsLibrary::NormExp},
        {FunctionsLibrary::NormLog1, FunctionsLibrary::NormExp1},
        {FunctionsLibrary::NormLog2, FunctionsLibrary::NormExp2},
        {FunctionsLibrary::NormLog3, FunctionsLibrary::NormExp3},
    };
    for (auto& pair : pairs) {
        // The end point 0 is checked exactly in kUnaryCases. At 1 rounding in the logarithms and
        // exponentials allows only a near match.
        EXPECT_NEAR(1.0f, pair[0](1.0f), 1e-6f);
        EXPECT_NEAR(1.0f, pair[1](1.0f), 1e-5f);
        // The logarithmic curve runs first: NormLog(0.5) is about 0.585, and 2^0.585 - 1 is 0.5
        // again.
        EXPECT_NEAR(0.5f, pair[1](pair[0](0.5f)), 1e-5f);
    }
    // 10^(0.05 * 20) = 10^1 = 10.
    EXPECT_NEAR(10.0f, FunctionsLibrary::FromdB(20.0f), 1e-5f);
}

// One call of a binary function, with x passed first and y second; the order matters for the NaN
// rows.
struct SBinaryCase
{
    const char* name;
    float (*function)(float, float);
    float x;
    float y;
    float expected;
};

// Max and Min give the first argument on a tie and the second when either is NaN, so (NaN, 1)
// gives 1 and (1, NaN) gives NaN. Average adds before it halves, so two huge values overflow to
// infinity. Module squares its arguments: 1e20 squared is 1e40, beyond the float range, so the
// result is infinity although the length itself would fit.
const SBinaryCase kBinaryCases[] = {
    {"Average", FunctionsLibrary::Average, 3.0f, 4.0f, 3.5f},
    {"Average overflow", FunctionsLibrary::Average, kMax, kMax, kInf},
    {"Average NaN", FunctionsLibrary::Average, kNaN, 1.0f, kNaN},
    {"Max tie", FunctionsLibrary::Max, 0.0f, -0.0f, 0.0f},
    {"Min tie", FunctionsLibrary::Min, -0.0f, 0.0f, -0.0f},
    {"Max NaN,1", FunctionsLibrary::Max, kNaN, 1.0f, 1.0f},
    {"Max 1,NaN", FunctionsLibrary::Max, 1.0f, kNaN, kNaN},
    {"Min NaN,1", FunctionsLibrary::Min, kNaN, 1.0f, 1.0f},
    {"Min 1,NaN", FunctionsLibrary::Min, 1.0f, kNaN, kNaN},
    {"Max", FunctionsLibrary::Max, 2.0f, 5.0f, 5.0f},
    {"Min", FunctionsLibrary::Min, 2.0f, 5.0f, 2.0f},
    {"Sum", FunctionsLibrary::Sum, 2.0f, 5.0f, 7.0f},
    {"Difference", FunctionsLibrary::Difference, 2.0f, 5.0f, -3.0f},
    {"Product", FunctionsLibrary::Product, 2.0f, 5.0f, 10.0f},
    {"Power -8^(1/3)", FunctionsLibrary::Power, -8.0f, 1.0f / 3.0f, kNaN},
    {"Power 0^-1", FunctionsLibrary::Power, 0.0f, -1.0f, kInf},
    {"Power x^0", FunctionsLibrary::Power, 7.0f, 0.0f, 1.0f},
    {"Power NaN^0", FunctionsLibrary::Power, kNaN, 0.0f, 1.0f},
    {"Division 1/0", FunctionsLibrary::Division, 1.0f, 0.0f, kInf},
    {"Division -1/0", FunctionsLibrary::Division, -1.0f, 0.0f, -kInf},
    {"Division 0/0", FunctionsLibrary::Division, 0.0f, 0.0f, kNaN},
    {"Module", FunctionsLibrary::Module, 3.0f, 4.0f, 5.0f},
    {"Module overflow", FunctionsLibrary::Module, 1e20f, 0.0f, kInf},
    {"Module NaN", FunctionsLibrary::Module, kNaN, 0.0f, kNaN},
    {"Distance 2,5", FunctionsLibrary::Distance, 2.0f, 5.0f, 3.0f},
    {"Distance 5,2", FunctionsLibrary::Distance, 5.0f, 2.0f, 3.0f},
    {"Distance NaN", FunctionsLibrary::Distance, kNaN, 2.0f, kNaN},
    {"Equality NaN,NaN", FunctionsLibrary::Equality, kNaN, kNaN, 1.0f},
    {"Equality NaN,1", FunctionsLibrary::Equality, kNaN, 1.0f, 1.0f},
    {"Equality 1,2", FunctionsLibrary::Equality, 1.0f, 2.0f, 0.0f},
    {"Equality 0,-0", FunctionsLibrary::Equality, 0.0f, -0.0f, 1.0f},
    {"NotEqual NaN,NaN", FunctionsLibrary::NotEqual, kNaN, kNaN, 0.0f},
    {"NotEqual NaN,1", FunctionsLibrary::NotEqual, kNaN, 1.0f, 0.0f},
    {"NotEqual 1,2", FunctionsLibrary::NotEqual, 1.0f, 2.0f, 1.0f},
    {"LowerThan NaN,1", FunctionsLibrary::LowerThan, kNaN, 1.0f, 1.0f},
    {"LowerThan 1,2", FunctionsLibrary::LowerThan, 1.0f, 2.0f, 1.0f},
    {"LowerThan 2,2", FunctionsLibrary::LowerThan, 2.0f, 2.0f, 0.0f},
    {"LowerThanEqual 2,2", FunctionsLibrary::LowerThanEqual, 2.0f, 2.0f, 1.0f},
    {"LowerThanEqual 3,2", FunctionsLibrary::LowerThanEqual, 3.0f, 2.0f, 0.0f},
    {"LowerThanEqual NaN", FunctionsLibrary::LowerThanEqual, 3.0f, kNaN, 1.0f},
    {"GreaterThan 3,2", FunctionsLibrary::GreaterThan, 3.0f, 2.0f, 1.0f},
    {"GreaterThan 2,2", FunctionsLibrary::GreaterThan, 2.0f, 2.0f, 0.0f},
    {"GreaterThan NaN", FunctionsLibrary::GreaterThan, kNaN, 1.0f, 0.0f},
    {"GreaterThanEqual 2,2", FunctionsLibrary::GreaterThanEqual, 2.0f, 2.0f, 1.0f},
    {"GreaterThanEqual 1,2", FunctionsLibrary::GreaterThanEqual, 1.0f, 2.0f, 0.0f},
    {"GreaterThanEqual NaN,1", FunctionsLibrary::GreaterThanEqual, kNaN, 1.0f, 0.0f},
    {"And 1,2", FunctionsLibrary::And, 1.0f, 2.0f, 1.0f},
    {"And 1,0", FunctionsLibrary::And, 1.0f, 0.0f, 0.0f},
    {"And NaN,1", FunctionsLibrary::And, kNaN, 1.0f, 0.0f},
    {"And 1,NaN", FunctionsLibrary::And, 1.0f, kNaN, 0.0f},
    {"And -0,1", FunctionsLibrary::And, -0.0f, 1.0f, 0.0f},
    {"Or 0,0", FunctionsLibrary::Or, 0.0f, 0.0f, 0.0f},
    {"Or 0,3", FunctionsLibrary::Or, 0.0f, 3.0f, 1.0f},
    {"Or NaN,0", FunctionsLibrary::Or, kNaN, 0.0f, 0.0f},
    {"Or NaN,NaN", FunctionsLibrary::Or, kNaN, kNaN, 0.0f},
    {"Or -1,0", FunctionsLibrary::Or, -1.0f, 0.0f, 1.0f},
    {"X", FunctionsLibrary::X, 2.0f, kNaN, 2.0f},
    {"Y", FunctionsLibrary::Y, kNaN, 3.0f, 3.0f},
};

// With a NaN, Equality, LowerThan and LowerThanEqual give 1, while NotEqual, GreaterThan and
// GreaterThanEqual give 0. Each comparison thus stays the opposite of its counterpart, LowerThan
// of GreaterThanEqual for instance. And and Or count NaN as false, as Not does.
TEST(FunctionsLibraryTest, BinaryFunctionsGiveTheirValuesAndNaNRules)
{
    for (const SBinaryCase& c : kBinaryCases)
        EXPECT_TRUE(SameFloat(c.expected, c.function(c.x, c.y))) << c.name;
}

TEST(FunctionsLibraryTest, NormalizeAndDenormalize)
{
    // An empty range, with both bounds at 2, gives the plain offset 5 - 2 = 3 and no division by
    // zero.
    EXPECT_EQ(3.0f, FunctionsLibrary::Normalize(5.0f, 2.0f, 2.0f));
    // (3 - 2) / (4 - 2) = 0.5, and the next line goes back: 2 + 0.5 * (4 - 2) = 3.
    EXPECT_EQ(0.5f, FunctionsLibrary::Normalize(3.0f, 2.0f, 4.0f));
    EXPECT_EQ(3.0f, FunctionsLibrary::Denormalize(0.5f, 2.0f, 4.0f));
    // Values outside the range are not clamped: (0 - 2) / (4 - 2) = -1.
    EXPECT_EQ(-1.0f, FunctionsLibrary::Normalize(0.0f, 2.0f, 4.0f));
}

} // namespace
