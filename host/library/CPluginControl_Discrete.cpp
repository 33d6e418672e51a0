/*
 * Maps integer steps to host values and back. The current value lives in the base class as a host
 * value, and the step and its text are worked out from it on demand, using the same minimum and
 * maximum in both directions. The default is the exception: it is kept as a step.
 */
#include "host/library/CPluginControl_Discrete.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <algorithm>
#include <cstring>

#include "host/library/HostValueConversions.h"
#include "host/library/PascalStrings.h"

CPluginControl_Discrete::CPluginControl_Discrete(
    uint32_t id, const char* name, int32_t minStep, int32_t maxStep, int32_t defaultStep, uint8_t hostFlag)
    : m_id(id)
    , m_name(name ? name : "")
    , m_minStep(minStep)
    , m_maxStep(maxStep)
    , m_defaultStep(defaultStep)
    , m_hostFlag(hostFlag)
{
    // Replaces the bottom-of-range value the base constructor stored.
    SetControlValue(HostValueFromInteger(defaultStep, minStep, maxStep));
}

int32_t CPluginControl_Discrete::DiscreteToControlValue(int32_t step) const
{
    return HostValueFromInteger(step, m_minStep, m_maxStep);
}

int32_t CPluginControl_Discrete::GetDiscreteValue() const
{
    return IntegerFromHostValue(GetValue(), m_minStep, m_maxStep);
}

uint32_t CPluginControl_Discrete::GetID()
{
    return m_id;
}

int32_t CPluginControl_Discrete::GetDefaultValue()
{
    return HostValueFromInteger(m_defaultStep, m_minStep, m_maxStep);
}

void CPluginControl_Discrete::SetDefaultValue(int32_t value)
{
    // Rounding to a step loses anything between steps, so GetDefaultValue may return a different
    // host value from the one passed here.
    m_defaultStep = IntegerFromHostValue(value, m_minStep, m_maxStep);
}

int32_t CPluginControl_Discrete::GetNumSteps()
{
    // Both ends count: steps 0 to 1 give 2.
    return int32_t(int64_t(m_maxStep) - m_minStep + 1);
}

int32_t CPluginControl_Discrete::ConvertStringToValue(const char* text)
{
    // atol's reading, but a number beyond 32 bits saturates instead of overflowing.
    long long number = 0;
    if (text) {
        errno = 0;
        // Reading stops at the first character that is not part of the number: "12abc" gives 12
        // and "-5.7" gives -5. Null or text without a leading number leaves 0, which is then
        // converted like any other step.
        number = std::strtoll(text, nullptr, 10);
    }
    if (number > INT32_MAX)
        number = INT32_MAX;
    if (number < INT32_MIN)
        number = INT32_MIN;
    return DiscreteToControlValue(int32_t(number));
}

bool CPluginControl_Discrete::IsKeyValid(int16_t character)
{
    if (character >= '0' && character <= '9')
        return true;
    switch (character) {
    case '.':
    case '-':
    case '+':
    case ':':
    case '|':
    case 28:
    case 29:
    case 8: return true;
    default: return false;
    }
}

void CPluginControl_Discrete::GetNameOfLength(char* out, int32_t maxLength, uint32_t)
{
    if (!out)
        return;
    CopyFirstNameVariant(out, m_name.c_str(), maxLength < 0 ? 0 : maxLength);
}

int32_t CPluginControl_Discrete::GetAuxQueryA()
{
    return 0;
}

int32_t CPluginControl_Discrete::GetAuxQueryB()
{
    return 0;
}

int32_t CPluginControl_Discrete::GetAuxQueryC()
{
    return 0;
}

void CPluginControl_Discrete::ConvertValueToString(char* out, int32_t maxLength, int32_t value)
{
    if (!out)
        return;
    if (maxLength < 0)
        maxLength = 0;
    char text[16];
    std::snprintf(text, sizeof text, "%d", int(IntegerFromHostValue(value, m_minStep, m_maxStep)));
    // A cut number would read as a different value, so step 12 with maxLength 1 becomes "*". With
    // maxLength 0 the copy below drops even that.
    if (int32_t(std::strlen(text)) > maxLength)
        std::strcpy(text, "*");
    // Only the text itself is copied: the buffer is not padded out to the length.
    size_t n = std::min(std::strlen(text), size_t(maxLength));
    std::memcpy(out, text, n);
    out[n] = 0;
    // Written however short the text is, so out must always have maxLength + 1 bytes.
    out[maxLength] = 0;
}

uint8_t CPluginControl_Discrete::GetHostFlag()
{
    return m_hostFlag;
}
