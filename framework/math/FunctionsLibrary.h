#pragma once

namespace Morvik {
namespace Math {

// The float functions behind the ready-made function objects. Every function
// works in single precision unless it says otherwise and reports no error:
// out-of-domain arguments give the IEEE result.
namespace FunctionsLibrary {

// Functions of one variable.

// x.
float Identity(float x);
// x with its sign bit inverted (0 gives -0).
float Negate(float x);
// x * x.
float Square(float x);
// The square root of x for x > 0, else 0 (NaN stays NaN).
float SquareRoot(float x);
// e raised to x.
float Exp(float x);
// The natural logarithm of x.
float Log(float x);
// exp(x * log 2) - 1: maps [0, 1] on itself, inverse of NormLog.
float NormExp(float x);
// log(x + 1) / log 2: maps [0, 1] on itself, inverse of NormExp.
float NormLog(float x);
// (exp(x * log 11) - 1) * 0.1, inverse of NormLog1.
float NormExp1(float x);
// log(10x + 1) / log 11, inverse of NormExp1.
float NormLog1(float x);
// (exp(x * log 101) - 1) * 0.01, inverse of NormLog2.
float NormExp2(float x);
// log(100x + 1) / log 101, inverse of NormExp2.
float NormLog2(float x);
// (exp(x * log 1001) - 1) * 0.001, inverse of NormLog3.
float NormExp3(float x);
// log(1000x + 1) / log 1001, inverse of NormExp3.
float NormLog3(float x);
// 20 log10(x), computed in double and rounded once.
float TodB(float x);
// 10 raised to 0.05x.
float FromdB(float x);
// 1 when x is 0 (or NaN, which compares as 0), else 0.
float Not(float x);
// Cosine.
float Cos(float x);
// Sine.
float Sin(float x);
// Tangent.
float Tan(float x);
// Hyperbolic cosine.
float Cosh(float x);
// Hyperbolic sine.
float Sinh(float x);
// Hyperbolic tangent.
float Tanh(float x);
// Largest integer not above x.
float Floor(float x);
// Smallest integer not below x.
float Ceil(float x);
// Nearest integer, halves away from zero; NaN and values beyond the 32-bit
// integer range (already integers as floats) are returned unchanged.
float Round(float x);
// x with its sign bit cleared.
float Abs(float x);

// Functions of two variables. The comparing ones read an unordered pair (a
// NaN operand) as equal and as x below y at once.

// (x + y) * 0.5, the sum rounded to float first.
float Average(float x, float y);
// x when x >= y, else y.
float Max(float x, float y);
// x when y >= x, else y.
float Min(float x, float y);
// x + y.
float Sum(float x, float y);
// x - y.
float Difference(float x, float y);
// x * y.
float Product(float x, float y);
// x raised to y.
float Power(float x, float y);
// x / y, the divisor not tested.
float Division(float x, float y);
// sqrt(y * y + x * x), without scaling against overflow.
float Module(float x, float y);
// |x - y|.
float Distance(float x, float y);
// 1 when x = y, else 0.
float Equality(float x, float y);
// 1 when x != y, else 0.
float NotEqual(float x, float y);
// 1 when x < y, else 0.
float LowerThan(float x, float y);
// 1 when x <= y, else 0.
float LowerThanEqual(float x, float y);
// 1 when x > y, else 0.
float GreaterThan(float x, float y);
// 1 when x >= y, else 0.
float GreaterThanEqual(float x, float y);
// 1 when x and y are both non-zero, else 0.
float And(float x, float y);
// 1 when x or y is non-zero, else 0.
float Or(float x, float y);
// x.
float X(float x, float y);
// y.
float Y(float x, float y);

// Range functions.

// (x - min) / (max - min); x - min when max equals min.
float Normalize(float x, float min, float max);
// (max - min) * x + min.
float Denormalize(float x, float min, float max);

} // namespace FunctionsLibrary

// Plain pointers to library functions, the template arguments of the
// function-object classes.
typedef float (*UnaryLibraryFunction)(float);
typedef float (*BinaryLibraryFunction)(float, float);

} // namespace Math
} // namespace Morvik
