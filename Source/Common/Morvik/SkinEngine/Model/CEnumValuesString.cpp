/*
 * Stores a written list as a string, then hands its texts to the parameter description, counted
 * from that description's minimum.
 */
#include "Source/Common/Morvik/SkinEngine/Model/CEnumValuesString.h"

#include <cmath>

#include "framework/datamodel/CEnumToText.h"

namespace Morvik {
namespace SkinEngine {

CEnumValuesString::CEnumValuesString(DataModel::Objects::IParamInfo& info) : m_info(info)
{
}

void CEnumValuesString::SetValue(const char* text)
{
    CCaptureString::SetValue(text);
    const float first = std::round(m_info.GetMin());
    // Casting a NaN, infinite or huge float to int is undefined, so such a minimum counts from 0;
    // 1.6 gives 2.
    const int firstValue = std::isfinite(first) && std::fabs(first) < 1e9f ? static_cast<int>(first) : 0;
    m_info.SetValueToText(new DataModel::Objects::CEnumToText(GetValue(), firstValue), true);
}

} // namespace SkinEngine
} // namespace Morvik
