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
    for (int decimals = 0; decimals <= 12; ++decimals) {
        const double scale = std::pow(10.0, decimals);
        const double rounded = std::round(exact * scale) / scale;
        if (HostValueFromDouble(rounded, min, max) == hostValue)
            return rounded;
    }
    return exact;
}
