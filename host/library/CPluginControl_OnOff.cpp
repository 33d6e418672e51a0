/*
 * Narrows the stepped control to steps 0 and 1 and gives them words. Both words are copied into
 * the object, so the caller's strings need not outlive the constructor.
 */
#include "host/library/CPluginControl_OnOff.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "host/library/PascalStrings.h"

namespace {

void CopyText(char* out, size_t capacity, const char* text)
{
    std::strncpy(out, text, capacity - 1);
    // strncpy adds no terminator when the text fills the space.
    out[capacity - 1] = 0;
}

} // namespace

CPluginControl_OnOff::CPluginControl_OnOff(
    uint32_t id, const char* name, int32_t defaultStep, uint8_t hostFlag, const char* onText, const char* offText)
    : CPluginControl_Discrete(id, name, 0, 1, defaultStep, hostFlag)
{
    // Custom texts count only as a pair; if either is null, both fall back to "On" and "Off".
    bool both = onText && offText;
    CopyText(m_onText, sizeof m_onText, both ? onText : "On");
    CopyText(m_offText, sizeof m_offText, both ? offText : "Off");
}

int32_t CPluginControl_OnOff::ConvertStringToValue(const char* text)
{
    // The whole text must match, ignoring case; null or anything else selects step 0.
    if (text && strcasecmp(text, m_onText) == 0)
        return DiscreteToControlValue(1);
    return DiscreteToControlValue(0);
}

bool CPluginControl_OnOff::IsKeyValid(int16_t character)
{
    if (character == 'n' || character == 'o' || character == 'O')
        return true;
    return CPluginControl_Discrete::IsKeyValid(character);
}

void CPluginControl_OnOff::ConvertValueToString(char* out, int32_t maxLength, int32_t value)
{
    if (!out)
        return;
    if (maxLength < 0)
        maxLength = 0;
    const bool on = IsOn(value);
    // Longer words are cut, not starred as in the base class: "Off" with maxLength 2 gives "Of".
    const char* text = maxLength <= 1 ? (on ? "1" : "0") : (on ? m_onText : m_offText);
    // Only the text itself is copied: the buffer is not padded out to the length.
    size_t n = std::min(std::strlen(text), size_t(maxLength));
    std::memcpy(out, text, n);
    out[n] = 0;
    out[maxLength] = 0;
}
