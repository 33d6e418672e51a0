#pragma once

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <limits>

#include "framework/foundation/containers/CNamedAttributes.h"
#include "framework/graphics/CColor.h"

namespace Morvik {
namespace SkinEngine {
namespace FactoryAttributes {

// True for a missing or empty text.
inline bool IsEmpty(const char* text)
{
    return !text || !*text;
}

// A double narrowed to int, saturated at the int range (NaN gives 0).
inline int SaturateToInt(double value)
{
    if (std::isnan(value))
        return 0;
    if (value >= static_cast<double>(std::numeric_limits<int>::max()))
        return std::numeric_limits<int>::max();
    if (value <= static_cast<double>(std::numeric_limits<int>::min()))
        return std::numeric_limits<int>::min();
    return static_cast<int>(value);
}

// The leading decimal integer of text (white space and a sign allowed),
// saturated at the int range; false when text does not start with one.
inline bool ReadLeadingInt(const char* text, int& value)
{
    if (!text)
        return false;
    char* end = nullptr;
    const long long read = std::strtoll(text, &end, 10);
    if (end == text)
        return false;
    value = SaturateToInt(static_cast<double>(read));
    return true;
}

// Whether text holds a plus or minus sign (a relative font size).
inline bool HasSign(const char* text)
{
    return std::strchr(text, '+') || std::strchr(text, '-');
}

// a + b saturated at the int range.
inline int AddSaturated(int a, int b)
{
    return SaturateToInt(static_cast<double>(a) + static_cast<double>(b));
}

// value x percent / 100, truncated toward zero and saturated.
inline int Percent(int value, int percent)
{
    return SaturateToInt(std::trunc(static_cast<double>(value) * static_cast<double>(percent) / 100.0));
}

// A font height or width: n, a percentage of current with "%", then added
// to current with a sign ("+10%" is current plus 10% of it).
inline int RelativeValue(int current, int n, const char* text)
{
    int value = std::strchr(text, '%') ? Percent(current, n) : n;
    if (HasSign(text))
        value = AddSaturated(current, value);
    return value;
}

// A relative size "N%" (the text's last character is its only final "%",
// N has a digit): the fraction N x 0.01.
inline bool ReadRelativeSize(const char* text, float& fraction)
{
    if (IsEmpty(text))
        return false;
    const size_t length = std::strlen(text);
    if (text[length - 1] != '%')
        return false;
    char* end = nullptr;
    const double n = std::strtod(text, &end);
    if (end == text)
        return false;
    bool digit = false;
    for (const char* c = text; c < end; ++c)
        digit = digit || (*c >= '0' && *c <= '9');
    if (!digit || std::isnan(n))
        return false;
    // A cell never takes more than its whole group, nor less than nothing.
    const double limited = n < 0.0 ? 0.0 : (n > 100.0 ? 100.0 : n);
    fraction = static_cast<float>(limited * 0.01);
    return true;
}

// The largest size, margin, spacing or count a skin may give: layout sums
// of many such values must stay within int.
constexpr int kIntAttributeLimit = 32767;

// value limited to [-kIntAttributeLimit, kIntAttributeLimit].
inline int LimitInt(int value)
{
    return value < -kIntAttributeLimit ? -kIntAttributeLimit
                                       : (value > kIntAttributeLimit ? kIntAttributeLimit : value);
}

// A flex factor: NaN and negatives give 0, at most kIntAttributeLimit.
inline float LimitFlex(float flex)
{
    if (std::isnan(flex) || flex < 0.0f)
        return 0.0f;
    return flex > static_cast<float>(kIntAttributeLimit) ? static_cast<float>(kIntAttributeLimit) : flex;
}

// A float limited to [0, 1]; NaN gives 0.
inline float ClampUnit(float value)
{
    if (std::isnan(value) || value < 0.0f)
        return 0.0f;
    return value > 1.0f ? 1.0f : value;
}

// The integer attribute (default when absent or not a number), limited.
inline int ReadInt(const Containers::IConstNamedAttributes& attributes, const char* name, int defaultValue)
{
    return LimitInt(Containers::CNamedAttributes::GetIntAttribute(attributes, name, defaultValue));
}

// A text colour of the stacks (R in the low byte) as three bytes.
inline Graphics::CColor StackColor(uint32_t color)
{
    return Graphics::CColor(
        static_cast<uint8_t>(color), static_cast<uint8_t>(color >> 8), static_cast<uint8_t>(color >> 16));
}

// An attribute colour ("#RRGGBB", R in the high byte) as three bytes.
inline Graphics::CColor RGBColor(uint32_t rgb)
{
    return Graphics::CColor(static_cast<uint8_t>(rgb >> 16), static_cast<uint8_t>(rgb >> 8), static_cast<uint8_t>(rgb));
}

} // namespace FactoryAttributes
} // namespace SkinEngine
} // namespace Morvik
