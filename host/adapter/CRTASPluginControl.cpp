/*
 * Translates between a parameter's own units and texts and the host's whole-number control values,
 * reading the parameter's info on each call. Every numeric conversion passes the info's minimum
 * and maximum, so values go out and come back on the same scale. The info is used without a null
 * test and must outlive the control.
 */
#include "host/adapter/CRTASPluginControl.h"

#include "framework/datamodel/IParamValueToText.h"
#include "framework/foundation/core/CCharString.h"
#include "host/library/HostValueConversions.h"

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <string>

namespace MorvikExt {
namespace RTASPlugin {

namespace {

// Copies text into out: whole when shorter than maxLength, else maxLength - 1 characters; always terminated.
void CopyCut(char* out, int32_t maxLength, const char* text)
{
    if (!out || maxLength <= 0)
        return;
    const size_t length = std::strlen(text);
    // One place is kept for the terminator: "Cutoff" with maxLength 4 becomes "Cut".
    const size_t n = length < size_t(maxLength) ? length : size_t(maxLength) - 1;
    std::memcpy(out, text, n);
    out[n] = 0;
}

} // namespace

CRTASPluginControl::CRTASPluginControl(
    const Morvik::DataModel::Objects::IConstParamInfo* info, int32_t controlIndex, bool output)
    : m_info(info), m_controlIndex(controlIndex), m_output(output)
{
    // Needs m_info already set, since GetDefaultValue reads it.
    SetControlValue(GetDefaultValue());
}

uint32_t CRTASPluginControl::GetID()
{
    return uint32_t(m_controlIndex);
}

int32_t CRTASPluginControl::GetDefaultValue()
{
    return HostValueFromDouble(m_info->GetDefault(), m_info->GetMin(), m_info->GetMax());
}

int32_t CRTASPluginControl::GetNumSteps()
{
    switch (m_info->GetType()) {
    case 0:
    case 3: return 2;
    // Both ends count: 0 to 4 gives 5 steps. The absolute value gives a reversed range the same
    // count.
    case 1: return int32_t(std::fabs(std::trunc(m_info->GetMax() - m_info->GetMin()))) + 1;
    default: return -1;
    }
}

int32_t CRTASPluginControl::ConvertStringToValue(const char* text)
{
    double x = 0;
    // Missing, unreadable or NaN text is replaced by the default before the conversion.
    if (!text || !Morvik::Core::CCharString(text).ToDouble(x) || std::isnan(x))
        x = m_info->GetDefault();
    return HostValueFromDouble(x, m_info->GetMin(), m_info->GetMax());
}

bool CRTASPluginControl::IsKeyValid(int16_t)
{
    return true;
}

void CRTASPluginControl::GetNameOfLength(char* out, int32_t maxLength, uint32_t)
{
    if (!out)
        return;
    std::string name = m_output ? "OUT:" : "";
    // An output without a name still shows its prefix; an input without one gets an empty name.
    if (const char* infoName = m_info->GetName())
        name += infoName;
    else if (!m_output)
        name.clear();
    if (maxLength <= 0) {
        out[0] = 0;
        return;
    }
    CopyCut(out, maxLength, name.c_str());
}

int32_t CRTASPluginControl::GetAuxQueryA()
{
    return 0;
}

int32_t CRTASPluginControl::GetAuxQueryB()
{
    return 0;
}

int32_t CRTASPluginControl::GetAuxQueryC()
{
    return 0;
}

void CRTASPluginControl::ConvertValueToString(char* out, int32_t maxLength, int32_t value)
{
    if (!out)
        return;
    const double v = DoubleFromHostValue(value, m_info->GetMin(), m_info->GetMax());
    // Stays null if the converter sets no text; the host then gets an empty string.
    char* text = nullptr;
    m_info->GetValueToText().ValueToText(float(v), &text);
    const std::unique_ptr<char[]> owned(text); // the converter hands over its new[] text
    if (owned && maxLength > 0)
        CopyCut(out, maxLength, owned.get());
    else if (maxLength > 0)
        out[0] = 0;
}

uint8_t CRTASPluginControl::GetHostFlag()
{
    return 1;
}

bool CRTASPluginControl::IsContinuous() const
{
    // Must exclude the same types that GetNumSteps counts, or the two answers would disagree.
    const int type = m_info->GetType();
    return type != 0 && type != 1 && type != 3;
}

} // namespace RTASPlugin
} // namespace MorvikExt
