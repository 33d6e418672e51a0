/*
 * Converts one gain between three forms: a double from 0 to 2, the host's 32-bit value, and text.
 * Parsing, formatting and the default all go through the same pair of conversion methods, so the
 * range is set in one place.
 */
#include "host/library/tests/testplugin/TestGainControl.h"

#include "host/library/HostValueConversions.h"
#include "host/library/PascalStrings.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>

CTestGainControl::CTestGainControl()
{
    // A virtual call made in a constructor resolves to this class's own version, so a subclass
    // overriding the default would not affect the starting value.
    SetControlValue(GetDefaultValue());
}

int32_t CTestGainControl::ContinuousToControlValue(double value)
{
    return HostValueFromDouble(value, kMin, kMax);
}

double CTestGainControl::ControlValueToContinuous(int32_t value)
{
    return DoubleFromHostValue(value, kMin, kMax);
}

uint32_t CTestGainControl::GetID()
{
    return kID;
}

int32_t CTestGainControl::GetDefaultValue()
{
    return ContinuousToControlValue(1.0);
}

int32_t CTestGainControl::GetNumSteps()
{
    // 201 values over 0 to 2 lie 0.01 apart, which matches the two decimals shown as text.
    return 201;
}

int32_t CTestGainControl::ConvertStringToValue(const char* text)
{
    if (!text)
        return GetDefaultValue();
    char* end = nullptr;
    const double value = std::strtod(text, &end);
    // When strtod finds no number it leaves end at the start of the text. Characters after a
    // number are ignored, so "1.5x" gives 1.5.
    return end == text ? GetDefaultValue() : ContinuousToControlValue(value);
}

bool CTestGainControl::IsKeyValid(int16_t character)
{
    return (character >= '0' && character <= '9') || character == '.' || character == 8;
}

void CTestGainControl::GetNameOfLength(char* out, int32_t maxLength, uint32_t)
{
    CopyFirstNameVariant(out, "Gain\nGn", maxLength);
}

int32_t CTestGainControl::GetAuxQueryA()
{
    return 0;
}

int32_t CTestGainControl::GetAuxQueryB()
{
    return 0;
}

int32_t CTestGainControl::GetAuxQueryC()
{
    return 0;
}

void CTestGainControl::ConvertValueToString(char* out, int32_t maxLength, int32_t value)
{
    if (!out || maxLength <= 0)
        return;
    char text[32];
    const int n = std::snprintf(text, sizeof text, "%.2f", ControlValueToContinuous(value));
    // The length excludes the terminator, so the buffer needs maxLength + 1 bytes: "1.00" fits a
    // limit of 4, while 3 gives "*".
    std::strcpy(out, n <= maxLength ? text : "*");
}

uint8_t CTestGainControl::GetHostFlag()
{
    return 1;
}
