/*
 * Implements the stateless float functions that the function-object templates take as arguments.
 * The yes-or-no functions answer 1 or 0 and compare through the small helpers at the top, so that
 * a NaN operand is read the same way by all of them. Sign changes work on the bits, and the
 * logarithms of constants are computed at run time.
 */
#include "framework/math/FunctionsLibrary.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace Morvik {
namespace Math {
namespace FunctionsLibrary {

namespace {

// The bits of a float, to change its sign without arithmetic.
uint32_t BitsOf(float x)
{
    uint32_t bits;
    // Copying the bytes is the defined way to reinterpret a float; a pointer cast would break the
    // aliasing rules.
    std::memcpy(&bits, &x, sizeof bits);
    return bits;
}

float FromBits(uint32_t bits)
{
    float x;
    std::memcpy(&x, &bits, sizeof x);
    return x;
}

// The logarithm of a constant taken from the C library at each call, so that
// a compile-time value cannot differ from what the library gives.
float LogOfConstant(float c)
{
    // The volatile read hides the value from the compiler, which could otherwise fold the logf
    // call.
    volatile float argument = c;
    return logf(argument);
}

// Comparisons as the library reads them: an unordered pair (a NaN operand)
// is equal and below at once, never above nor different.
bool IsEqual(float x, float y)
{
    return !(x < y || x > y);
}
bool IsBelow(float x, float y)
{
    // Not interchangeable with x < y: for a NaN operand x >= y is false, so this gives true.
    return !(x >= y);
}
bool IsAtMost(float x, float y)
{
    return !(x > y);
}
bool IsAbove(float x, float y)
{
    return x > y;
}
bool IsAtLeast(float x, float y)
{
    return x >= y;
}
bool IsDifferent(float x, float y)
{
    return x < y || x > y;
}

} // namespace

float Identity(float x)
{
    return x;
}
float Negate(float x)
{
    // Unlike 0 - x, this also turns 0 into -0.
    return FromBits(BitsOf(x) ^ 0x80000000u);
}
float Square(float x)
{
    return x * x;
}

float SquareRoot(float x)
{
    if (x <= 0.0f)
        return 0.0f;
    return sqrtf(x);
}

float Exp(float x)
{
    return expf(x);
}
float Log(float x)
{
    return logf(x);
}
float NormExp(float x)
{
    // exp(x * log 2) is 2 to the power x, so 0.5 gives about 1.414 - 1 = 0.414.
    return expf(x * LogOfConstant(2.0f)) - 1.0f;
}
float NormLog(float x)
{
    return logf(x + 1.0f) / LogOfConstant(2.0f);
}
float NormExp1(float x)
{
    // 11 to the power x, less 1, scaled back to [0, 1]: 1 gives (11 - 1) * 0.1 = 1 and 0.5 gives
    // about 0.232. The next two pairs do the same with 101 and 1001, bending more: 0.5 gives about
    // 0.090 and 0.031.
    return (expf(x * LogOfConstant(11.0f)) - 1.0f) * 0.1f;
}
float NormLog1(float x)
{
    return logf(10.0f * x + 1.0f) / LogOfConstant(11.0f);
}
float NormExp2(float x)
{
    return (expf(x * LogOfConstant(101.0f)) - 1.0f) * 0.01f;
}
float NormLog2(float x)
{
    return logf(100.0f * x + 1.0f) / LogOfConstant(101.0f);
}
float NormExp3(float x)
{
    return (expf(x * LogOfConstant(1001.0f)) - 1.0f) * 0.001f;
}
float NormLog3(float x)
{
    return logf(1000.0f * x + 1.0f) / LogOfConstant(1001.0f);
}
float TodB(float x)
{
    // 10 gives 20, 0.5 about -6.02, and 0 minus infinity.
    return static_cast<float>(20.0 * std::log10(static_cast<double>(x)));
}
float FromdB(float x)
{
    return powf(10.0f, 0.05f * x);
}
float Not(float x)
{
    return IsEqual(x, 0.0f) ? 1.0f : 0.0f;
}
float Cos(float x)
{
    return cosf(x);
}
float Sin(float x)
{
    return sinf(x);
}
float Tan(float x)
{
    return tanf(x);
}
float Cosh(float x)
{
    return coshf(x);
}
float Sinh(float x)
{
    return sinhf(x);
}
float Tanh(float x)
{
    return tanhf(x);
}
float Floor(float x)
{
    return floorf(x);
}
float Ceil(float x)
{
    return ceilf(x);
}

float Round(float x)
{
    // The half is added in double: in float, the largest value below 0.5 would be rounded up to 1
    // by the addition, and Round would give 1 instead of 0.
    const double shifted = x > 0.0f ? static_cast<double>(x) + 0.5 : static_cast<double>(x) - 0.5;
    // Beyond the 32-bit range a float is already whole; NaN has no integer.
    if (!(shifted > -2147483649.0 && shifted < 2147483648.0))
        return x;
    // The cast truncates toward zero, so 2.5 becomes 3.0 and gives 3, and -2.5 becomes -3.0 and
    // gives -3. The test above must come first, because casting a value outside the integer's
    // range is undefined.
    return static_cast<float>(static_cast<int32_t>(shifted));
}

float Abs(float x)
{
    return FromBits(BitsOf(x) & 0x7fffffffu);
}

float Average(float x, float y)
{
    const float sum = x + y;
    return sum * 0.5f;
}

float Max(float x, float y)
{
    // A NaN on either side selects y, so the order of arguments matters: (NaN, 1) gives 1 and (1,
    // NaN) gives NaN. Min does the same.
    return IsAtLeast(x, y) ? x : y;
}
float Min(float x, float y)
{
    return IsAtLeast(y, x) ? x : y;
}
float Sum(float x, float y)
{
    return x + y;
}
float Difference(float x, float y)
{
    return x - y;
}
float Product(float x, float y)
{
    return x * y;
}
float Power(float x, float y)
{
    return powf(x, y);
}
float Division(float x, float y)
{
    return x / y;
}

float Module(float x, float y)
{
    const float yy = y * y;
    const float xx = x * x;
    const float sum = yy + xx;
    return sqrtf(sum);
}

float Distance(float x, float y)
{
    return Abs(x - y);
}
float Equality(float x, float y)
{
    return IsDifferent(x, y) ? 0.0f : 1.0f;
}
float NotEqual(float x, float y)
{
    return IsEqual(x, y) ? 0.0f : 1.0f;
}
float LowerThan(float x, float y)
{
    // Tests the opposite and swaps the answers, so a NaN operand gives 1 here and in
    // LowerThanEqual, but 0 in the two Greater functions.
    return IsAtLeast(x, y) ? 0.0f : 1.0f;
}
float LowerThanEqual(float x, float y)
{
    return IsAbove(x, y) ? 0.0f : 1.0f;
}
float GreaterThan(float x, float y)
{
    return IsAtMost(x, y) ? 0.0f : 1.0f;
}
float GreaterThanEqual(float x, float y)
{
    return IsBelow(x, y) ? 0.0f : 1.0f;
}

float And(float x, float y)
{
    // NaN counts as zero here and in Or, so And(NaN, 1) is 0.
    if (IsEqual(x, 0.0f))
        return 0.0f;
    return IsDifferent(y, 0.0f) ? 1.0f : 0.0f;
}

float Or(float x, float y)
{
    if (IsDifferent(x, 0.0f))
        return 1.0f;
    return IsEqual(y, 0.0f) ? 0.0f : 1.0f;
}

float X(float x, float)
{
    return x;
}
float Y(float, float y)
{
    return y;
}

float Normalize(float x, float min, float max)
{
    const float offset = x - min;
    // An empty range would divide by zero. Otherwise 3 in the range 2 to 6 gives 1 / 4 = 0.25,
    // which Denormalize turns back into 4 * 0.25 + 2 = 3.
    if (max == min)
        return offset;
    const float range = max - min;
    return offset / range;
}

float Denormalize(float x, float min, float max)
{
    const float range = max - min;
    const float scaled = range * x;
    return scaled + min;
}

} // namespace FunctionsLibrary
} // namespace Math
} // namespace Morvik
