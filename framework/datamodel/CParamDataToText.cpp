/*
 * Adds placeholders for a parameter's description to the number formatter it derives from. The
 * base class walks the template and calls AppendPlaceholder for each brace token, and SetParamInfo
 * supplies the description read there. Bounds and default go through FormatNumber, so they get the
 * same format, digits and prefixes as the value.
 */
#include "framework/datamodel/CParamDataToText.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CParamDataToText::CParamDataToText(const char* format, bool useUnitPrefixes, const char* text)
    : CParamValueToText(format, useUnitPrefixes, text)
{
}

CParamDataToText::~CParamDataToText()
{
}

IParamValueToText* CParamDataToText::Clone() const
{
    CParamDataToText* copy = new CParamDataToText(GetFormat(), GetUseUnitPrefixes(), GetText());
    // The constructor takes no digit count, so it is carried over separately.
    copy->SetSignificantDigits(GetSignificantDigits());
    return copy;
}

void CParamDataToText::SetParamInfo(const IConstParamInfo& info)
{
    m_paramInfo.CopyFrom(info);
    NotifyChanged();
}

void CParamDataToText::AppendPlaceholder(Core::CCharString& out, const Core::CCharString& token, float value) const
{
    if (token == "{value}")
        FormatNumber(out, value);
    else if (token == "{unit}")
        out.Append(m_paramInfo.GetUnit());
    else if (token == "{min}")
        FormatNumber(out, m_paramInfo.GetMin());
    else if (token == "{max}")
        FormatNumber(out, m_paramInfo.GetMax());
    else if (token == "{default}")
        FormatNumber(out, m_paramInfo.GetDefault());
    else if (token == "{comment}")
        out.Append(m_paramInfo.GetComment());
    else if (token == "{name}")
        out.Append(m_paramInfo.GetName());
    else if (token == "{text_value}") {
        // Starts as null so that delete[] is harmless if the formatter stores nothing.
        char* text = nullptr;
        m_paramInfo.GetValueToText().ValueToText(value, &text);
        out.Append(text);
        delete[] text;
    } else
        out.Append(token);
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
