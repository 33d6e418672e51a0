/*
 * Writes a number into a text template with brace placeholders. ValueToText copies the literal
 * parts and passes each token, braces included, to the virtual AppendPlaceholder, which derived
 * classes can extend. FormatNumber works in a fixed order: round to significant digits, choose a
 * unit prefix and scale, check the format, print, add the prefix. The setters notify only when a
 * setting really changes.
 */
#include "framework/datamodel/CParamValueToText.h"

#include <cfloat>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <locale.h>

namespace Morvik {
namespace DataModel {
namespace Objects {

namespace {

// y must be above zero, as its logarithm is taken; FormatNumber removes the sign first and puts it
// back.
float RoundToSignificantDigits(float y, int n)
{
    // A double holds no more digits than these: more round nothing, and would scale y past a double's range.
    if (n >= DBL_DECIMAL_DIG)
        return y;
    // For y of 1 or more, p counts the digits before the decimal point: 1234.5 gives 3.09 + 1, cut
    // to 4. With n = 2, s is 0.01, 12.345 + 0.5 is floored to 12, and the result is 1200.
    const int p = static_cast<int>(std::log10(static_cast<double>(y)) + 1.0);
    const double s = std::pow(10.0, n - p);
    return static_cast<float>(std::floor(y * s + 0.5) / s);
}

// Truncated log10 of x; the most negative integer for zero, negative or NaN x.
int TruncatedLog10(float x)
{
    if (!(x > 0.0f))
        return INT_MIN;
    const float e = std::log10(x);
    // An infinite x has an infinite logarithm, which must not be cast to int.
    if (!(e > static_cast<float>(INT_MIN)) || !(e < static_cast<float>(INT_MAX)))
        return INT_MIN;
    return static_cast<int>(e);
}

// True when format prints exactly one double: one floating conversion with
// optional flags, width and precision, any number of "%%".
bool IsDoubleFormat(const char* format)
{
    int conversions = 0;
    for (const char* p = format; *p; ++p) {
        if (*p != '%')
            continue;
        ++p;
        if (*p == '%')
            continue;
        while (*p == '-' || *p == '+' || *p == ' ' || *p == '#' || *p == '0')
            ++p;
        while (*p >= '0' && *p <= '9')
            ++p;
        if (*p == '.')
            for (++p; *p >= '0' && *p <= '9';)
                ++p;
        // strchr also finds the terminating null, so the end of the text needs its own test.
        // Refusing other characters keeps out "%s" and "%*f", which would read arguments that are
        // not passed.
        if (!*p || !std::strchr("fFeEgGaA", *p))
            return false;
        ++conversions;
    }
    return conversions == 1;
}

// snprintf in the "C" locale, so a host with a comma locale still prints
// "3.75"; the output is bounded by size whatever the format's width.
int PrintInCLocale(char* buffer, size_t size, const char* format, double x)
{
    // Created once and kept. uselocale switches only the calling thread, and the earlier locale is
    // put back after printing; if newlocale fails, the current locale is used.
    static const locale_t cLocale = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(0));
    const locale_t previous = cLocale != static_cast<locale_t>(0) ? uselocale(cLocale) : static_cast<locale_t>(0);
    const int n = std::snprintf(buffer, size, format, x);
    if (previous != static_cast<locale_t>(0))
        uselocale(previous);
    return n;
}

} // namespace

CParamValueToText::CParamValueToText(const char* format, bool useUnitPrefixes, const char* text)
    : m_text(text), m_format(format), m_useUnitPrefixes(useUnitPrefixes)
{
}

CParamValueToText::CParamValueToText(const CParamValueToText& other)
    : IParamValueToText()
    , m_text(other.m_text)
    , m_format(other.m_format)
    , m_useUnitPrefixes(other.m_useUnitPrefixes)
    , m_significantDigits(other.m_significantDigits)
{
}

CParamValueToText::~CParamValueToText()
{
}

void CParamValueToText::ValueToText(float value, char** text) const
{
    if (!text)
        return;
    Core::CCharString out;
    const Core::CCharString& tpl = m_text;
    const int length = tpl.GetLength();
    // literal marks the first character not yet output, search where the next brace is looked for.
    // In "f = {value} Hz" the token spans 4 to 10, both move to 11, and " Hz" is added after the
    // loop.
    int literal = 0;
    int search = 0;
    while (search < length) {
        const int open = tpl.FindChar('{', search);
        if (open < 0)
            break;
        if (open > literal)
            out.AppendBuffer(tpl.GetString() + literal, open - literal);
        // A doubled opening brace stands for a plain one: "{{a}" gives "{a}".
        if (open + 1 < length && tpl.GetString()[open + 1] == '{') {
            out.Append("{");
            literal = search = open + 2;
            continue;
        }
        const int close = tpl.FindChar('}', open + 1);
        if (close < 0) {
            // An unmatched brace and what follows it are literal text.
            literal = open;
            break;
        }
        Core::CCharString token;
        tpl.Mid(open, close, token);
        AppendPlaceholder(out, token, value);
        literal = search = close + 1;
    }
    if (literal < length)
        out.AppendBuffer(tpl.GetString() + literal, length - literal);
    *text = out.Duplicate();
}

IParamValueToText* CParamValueToText::Clone() const
{
    return new CParamValueToText(*this);
}

Core::IEventProvider& CParamValueToText::GetChangedEvent()
{
    return m_changed;
}

void CParamValueToText::SetText(const char* text)
{
    if (m_text == text)
        return;
    m_text.Set(text);
    NotifyChanged();
}

void CParamValueToText::SetFormat(const char* format)
{
    if (m_format == format)
        return;
    m_format.Set(format);
    NotifyChanged();
}

void CParamValueToText::SetUseUnitPrefixes(bool use)
{
    if (m_useUnitPrefixes == use)
        return;
    m_useUnitPrefixes = use;
    NotifyChanged();
}

void CParamValueToText::SetSignificantDigits(int digits)
{
    if (m_significantDigits == digits)
        return;
    m_significantDigits = digits;
    NotifyChanged();
}

void CParamValueToText::FormatNumber(Core::CCharString& out, float x) const
{
    // Zero, NaN and infinities have no finite logarithm to round by.
    if (m_significantDigits > 0 && x != 0.0f && !std::isnan(x) && !std::isinf(x))
        x = x > 0.0f ? RoundToSignificantDigits(x, m_significantDigits)
                     : -RoundToSignificantDigits(-x, m_significantDigits);
    const char* prefix = nullptr;
    if (m_useUnitPrefixes) {
        const int e = TruncatedLog10(x);
        // One prefix covers three decades: 4700 has e = 3 and d = 1, so it becomes 4.7 with "k".
        // Without a usable logarithm d is 0, whose table entry is null, so x is printed unscaled.
        const int d = e == INT_MIN ? 0 : e / 3;
        static const char* const kPrefixes[] = {"p", "\xB5", "m", nullptr, "k", "M", "G", "T"};
        if (d >= -3 && d <= 4)
            prefix = kPrefixes[d + 3];
        if (prefix)
            x = x * std::pow(10.0f, static_cast<float>(-3 * d));
    }
    // A format that does not print one double falls back to the float default.
    const char* format = IsDoubleFormat(m_format.GetString()) ? m_format.GetString() : "%.2f";
    char buffer[512];
    // n may exceed the buffer for a wide format; the text is then cut but still ends in a null.
    const int n = PrintInCLocale(buffer, sizeof(buffer), format, static_cast<double>(x));
    if (n > 0)
        out.Append(buffer);
    if (prefix)
        out.Append(prefix);
}

void CParamValueToText::AppendPlaceholder(Core::CCharString& out, const Core::CCharString& token, float value) const
{
    if (token == "{value}")
        FormatNumber(out, value);
    else
        out.Append(token);
}

void CParamValueToText::NotifyChanged()
{
    m_changed.Notify();
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
