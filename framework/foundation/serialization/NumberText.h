#pragma once

#include "framework/foundation/core/CCharString.h"

namespace Morvik {
namespace Serialization {

// Number texts of the XML data object, always in the classic "C" locale
// whatever the process locale, so the decimal separator is ".".

// Decimal text of value ("-" for negatives). False when formatting failed.
bool IntToText(int value, Core::CCharString& text);
// value widened to double, 11 significant digits, general notation (%.11g).
bool FloatToText(float value, Core::CCharString& text);
// 20 significant digits, general notation (%.20g).
bool DoubleToText(double value, Core::CCharString& text);

// A leading decimal integer (white space skipped, reading stops at the first
// character that does not fit). value is left unchanged when no digits were
// read or the number is outside the signed 32-bit range.
void TextToInt(const char* text, int& value);
// TextToInt, then 0 gives false and 1 gives true; anything else leaves value unchanged.
void TextToBool(const char* text, bool& value);
// A leading floating-point number as strtod reads it in the "C" locale; value
// is left unchanged when nothing was read or the number overflows the type.
void TextToDouble(const char* text, double& value);
// TextToDouble into a float.
void TextToFloat(const char* text, float& value);

// Whole-text checks for values a reader must not take half of: true when the
// text, white space around it allowed, is nothing but one number that the
// reader above delivers (0 or 1 for a bool). "12abc", "abc" and "1e999" are
// not; "inf" and "nan" are, as the reader delivers them.
bool IsWholeIntText(const char* text);
bool IsWholeBoolText(const char* text);
bool IsWholeDoubleText(const char* text);
bool IsWholeFloatText(const char* text);

} // namespace Serialization
} // namespace Morvik
