#include "framework/foundation/serialization/NumberText.h"

#include <cerrno>
#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <locale>
#include <sstream>

#include <locale.h>

namespace Morvik {
namespace Serialization {

namespace {

// A fresh stream in the classic locale with the given precision.
template <class T>
bool FormatNumber(const T& value, int precision, Core::CCharString& text)
{
    std::ostringstream stream;
    stream.imbue(std::locale::classic());
    stream.precision(precision);
    stream << value;
    if (stream.fail())
        return false;
    text.Set(stream.str().c_str());
    return true;
}

// The "C" locale for strtod_l, made once (thread-safe static).
locale_t ClassicCLocale()
{
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    return locale;
}

// strtod in the "C" locale; false when nothing was read or it overflowed.
bool ParseDouble(const char* text, double& value)
{
    if (text == nullptr)
        return false;
    const locale_t locale = ClassicCLocale();
    if (locale == static_cast<locale_t>(0))
        return false;
    char* end = nullptr;
    errno = 0;
    const double parsed = strtod_l(text, &end, locale);
    if (end == text)
        return false;
    if (errno == ERANGE && std::isinf(parsed))
        return false;
    value = parsed;
    return true;
}

} // namespace

bool IntToText(int value, Core::CCharString& text)
{
    return FormatNumber(value, std::numeric_limits<int>::digits10 + 5, text);
}

bool FloatToText(float value, Core::CCharString& text)
{
    return FormatNumber(static_cast<double>(value), std::numeric_limits<float>::digits10 + 5, text);
}

bool DoubleToText(double value, Core::CCharString& text)
{
    return FormatNumber(value, std::numeric_limits<double>::digits10 + 5, text);
}

void TextToInt(const char* text, int& value)
{
    if (text == nullptr)
        return;
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(text, &end, 10);
    if (end == text || errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return;
    value = static_cast<int>(parsed);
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
    // Doubles at or beyond FLT_MAX plus half a step do not round to a float.
    const double limit = 0x1.ffffffp127;
    if (std::isfinite(parsed) && std::fabs(parsed) >= limit)
        return;
    value = static_cast<float>(parsed);
}

} // namespace Serialization
} // namespace Morvik
