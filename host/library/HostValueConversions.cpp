#include "host/library/HostValueConversions.h"

#include <cmath>

namespace {
constexpr double kLo = -2147483648.0;
constexpr double kHi = 2147483647.0;
constexpr double kSpan = kHi - kLo;

// Converts a rounded double to a host value; values beyond the host range
// (only reachable through a NaN or an infinite range) go to the nearest end.
int32_t ToHostValue(double v)
{
    if (!(v >= kLo))
        return INT32_MIN;
    if (v > kHi)
        return INT32_MAX;
    return int32_t(v);
}

// ToHostValue(std::floor(v)) in fewer dependent steps: a value's every change pays for the
// conversion, and its floor is an int32 truncation, one back-conversion and a compare.
int32_t FloorToHostValue(double v)
{
    if (!(v >= kLo))
        return INT32_MIN;
    if (v >= kHi + 1.0)
        return INT32_MAX;
    const int32_t truncated = int32_t(v);
    return truncated - int32_t(double(truncated) > v);
}

// How far from the exact value of a host value a number may lie and still map back to it: half a
// step, and margins far beyond the rounding of the conversions (a thousandth of a step, and some
// fifty units in the last place of the value).
double HalfStepReach(double exact, double min, double max)
{
    return std::fabs(max - min) * (0.501 / kSpan) + std::fabs(exact) * 1e-14;
}

// The first of 0 to 12 decimals within reach of exact (the host value's straight conversion) that maps
// back to the host value, else exact. A decimal maps back only when it lies within half a host step of
// exact: one further off is passed over without converting it back. That also keeps the ends of the
// range from taking a decimal far outside it, which the clamp would map back to the end.
double SimplestDecimal(int32_t hostValue, double min, double max, double exact, double reach)
{
    static const double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12};
    for (const double scale : kPowersOfTen) {
        const double scaled = exact * scale;
        const double nearest = std::round(scaled);
        if (!(std::fabs(nearest - scaled) <= reach * scale))
            continue;
        const double rounded = nearest / scale;
        if (HostValueFromDouble(rounded, min, max) == hostValue)
            return rounded;
    }
    return exact;
}
} // namespace

double DoubleFromHostValue(int32_t value, double min, double max)
{
    return (max - min) * ((double(value) - kLo) / kSpan) + min;
}

int32_t HostValueFromDouble(double x, double min, double max)
{
    // NaN has no place in the range, and a zero range has no inside.
    const double range = max - min;
    if (std::isnan(x) || std::isnan(range) || range == 0.0)
        return INT32_MIN;
    if (max > min) {
        if (x > max)
            x = max;
        if (x < min)
            x = min;
    } else {
        x = std::fmin(std::fmax(x, max), min);
    }
    const double t = (x - min) / range;
    return FloorToHostValue(kSpan * t + kLo + 0.5);
}

int32_t IntegerFromHostValue(int32_t value, int32_t min, int32_t max)
{
    const double range = double(max) - double(min);
    return FloorToHostValue(double(min) + range * ((double(value) - kLo) / kSpan) + 0.5);
}

int32_t HostValueFromInteger(int32_t n, int32_t min, int32_t max)
{
    if (n > max)
        n = max;
    else if (n < min)
        n = min;
    const double range = double(max) - double(min);
    if (range == 0.0)
        return INT32_MIN;
    const double t = (double(n) - double(min)) / range;
    return ToHostValue(std::trunc(kSpan * t + kLo));
}

double SimplestDoubleFromHostValue(int32_t hostValue, double min, double max)
{
    const double exact = DoubleFromHostValue(hostValue, min, max);
    return SimplestDecimal(hostValue, min, max, exact, HalfStepReach(exact, min, max));
}

float SimplestFloatFromHostValue(int32_t hostValue, double min, double max)
{
    // Hosts play automation back through here, a value every block. The simplest decimal lies within
    // reach of the exact value: when everything there rounds to one float, that float is the answer
    // and the search is left out, as it is for nearly every value a host plays.
    const double exact = DoubleFromHostValue(hostValue, min, max);
    const double reach = HalfStepReach(exact, min, max);
    const float low = float(exact - reach);
    if (low == float(exact + reach))
        return low;
    return float(SimplestDecimal(hostValue, min, max, exact, reach));
}
