#include "framework/foundation/serialization/NumberText.h"

#include <cerrno>
#include <charconv>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>

#include <locale.h>

namespace Morvik {
namespace Serialization {

namespace {

// The digits as printf writes them in the "C" locale ("%.<precision>g" for a double), without a stream for each: a
// state holds tens of thousands of numbers.
template <class... Format>
bool FormatNumber(Core::CCharString& text, Format... format)
{
    char digits[64];
    const std::to_chars_result end = std::to_chars(digits, digits + sizeof(digits) - 1, format...);
    if (end.ec != std::errc())
        return false;
    *end.ptr = '\0';
    text.Set(digits);
    return true;
}

// The "C" locale for strtod_l, made once (thread-safe static).
locale_t ClassicCLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// Doubles at or beyond FLT_MAX plus half a step do not round to a float.
const double kFloatLimit = 0x1.ffffffp127;

// strtod in the "C" locale; false when nothing was read or it overflowed.
// Where the reading stopped goes to end when given.
bool ParseDouble(const char* text, double& value, const char** end = nullptr)
{
    if (text == nullptr)
        return false;
    const locale_t locale = ClassicCLocale();
    if (locale == static_cast<locale_t>(0))
        return false;
    char* stop = nullptr;
    errno = 0;
    const double parsed = strtod_l(text, &stop, locale);
    if (stop == text)
        return false;
    if (errno == ERANGE && std::isinf(parsed))
        return false;
    value = parsed;
    if (end)
        *end = stop;
    return true;
}

// strtoll, base 10; false when nothing was read or it is outside int. Where the
// reading stopped goes to end when given.
bool ParseInt(const char* text, int& value, const char** end = nullptr)
{
    if (text == nullptr)
        return false;
    char* stop = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text, &stop, 10);
    if (stop == text || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return false;
    value = static_cast<int>(parsed);
    if (end)
        *end = stop;
    return true;
}

// Whether only white space is left at text.
bool OnlySpace(const char* text)
{
    while (*text == ' ' || *text == '\t' || *text == '\n' || *text == '\r')
        ++text;
    return *text == 0;
}

// ParseDouble over the whole text.
bool ParseWholeDouble(const char* text, double& value)
{
    const char* end = nullptr;
    return ParseDouble(text, value, &end) && OnlySpace(end);
}

} // namespace

bool IntToText(int value, Core::CCharString& text)
{
    return FormatNumber(text, value);
}

bool FloatToText(float value, Core::CCharString& text)
{
    return FormatNumber(
        text, static_cast<double>(value), std::chars_format::general, std::numeric_limits<float>::digits10 + 5);
}

bool DoubleToText(double value, Core::CCharString& text)
{
    return FormatNumber(text, value, std::chars_format::general, std::numeric_limits<double>::digits10 + 5);
}

void TextToInt(const char* text, int& value)
{
    ParseInt(text, value);
}

void TextToBool(const char* text, bool& value)
{
    int number = -1;
    TextToInt(text, number);
    if (number == 0 || number == 1)
        value = number == 1;
}

void TextToDouble(const char* text, double& value)
{
    ParseDouble(text, value);
}

void TextToFloat(const char* text, float& value)
{
    double parsed = 0;
    if (!ParseDouble(text, parsed))
        return;
    if (std::isfinite(parsed) && std::fabs(parsed) >= kFloatLimit)
        return;
    value = static_cast<float>(parsed);
}

bool IsWholeIntText(const char* text)
{
    int value = 0;
    const char* end = nullptr;
    return ParseInt(text, value, &end) && OnlySpace(end);
}

bool IsWholeBoolText(const char* text)
{
    int value = -1;
    const char* end = nullptr;
    return ParseInt(text, value, &end) && OnlySpace(end) && (value == 0 || value == 1);
}

bool IsWholeDoubleText(const char* text)
{
    double value = 0;
    return ParseWholeDouble(text, value);
}

bool IsWholeFloatText(const char* text)
{
    double value = 0;
    // What TextToFloat refuses beyond what TextToDouble does.
    return ParseWholeDouble(text, value) && !(std::isfinite(value) && std::fabs(value) >= kFloatLimit);
}

} // namespace Serialization
} // namespace Morvik
