#pragma once
// Conversions between host control values (signed 32-bit, the whole range:
// -2147483648 is the bottom of a control's range, 2147483647 its top) and
// numbers in a range.
#include <cstdint>

// (max - min) * ((v - LO) / (HI - LO)) + min; no clamping.
double DoubleFromHostValue(int32_t value, double min, double max);

// The number with the fewest decimals (up to 12) whose host value is `value`; else the straight
// conversion. A host value is one of 2^32 steps, so the straight conversion of the step a host gives
// for a typed 0 in -20 .. 20 is -4.66e-09, not 0.
double SimplestDoubleFromHostValue(int32_t value, double min, double max);

// float(SimplestDoubleFromHostValue(value, min, max)), most often without the search.
float SimplestFloatFromHostValue(int32_t value, double min, double max);

// x clamped into the range (either order of bounds), mapped onto the host range and rounded.
// A zero range or a NaN gives the bottom of the range.
int32_t HostValueFromDouble(double x, double min, double max);

// floor(min + (max - min) * ((v - LO) / (HI - LO)) + 0.5).
int32_t IntegerFromHostValue(int32_t value, int32_t min, int32_t max);

// n clamped into [min, max], mapped onto the host range, truncated toward zero.
// A zero range gives the bottom of the range.
int32_t HostValueFromInteger(int32_t n, int32_t min, int32_t max);
