#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelExposure.h"

#include "framework/foundation/core/StringFunctions.h"

namespace Morvik {
namespace SkinEngine {

CSkinModelExposure::CSkinModelExposure()
{
    m_exact.reserve(100);
}

void CSkinModelExposure::RequestExposure(const char* id)
{
    const char* text = id ? id : "";
    if (Core::HasWildcard(text))
        m_patterns.Add(text);
    else
        m_exact.emplace(Core::CCharString(text), true);
}

bool CSkinModelExposure::IsExposureRequested(const char* name)
{
    const char* text = name ? name : "";
    if (m_exact.find(Core::CCharString(text)) != m_exact.end())
        return true;
    return !m_patterns.IsEmpty() && m_patterns.Matches(text);
}

bool CSkinModelExposure::IsSuffixRequested(const char* id, const char* suffix)
{
    std::string name = id ? id : "";
    name += suffix;
    return IsExposureRequested(name.c_str());
}

int CSkinModelExposure::GetParamExposureFlags(const char* id)
{
    int flags = IsExposureRequested(id) ? ExposureFlags::kObject : 0;
    if (IsSuffixRequested(id, ".info"))
        flags |= ExposureFlags::kInfo;
    if (IsSuffixRequested(id, ".default"))
        flags |= ExposureFlags::kDefault;
    if (IsSuffixRequested(id, ".min"))
        flags |= ExposureFlags::kMin;
    if (IsSuffixRequested(id, ".max"))
        flags |= ExposureFlags::kMax;
    return flags;
}

int CSkinModelExposure::GetStringExposureFlags(const char* id)
{
    return IsExposureRequested(id) ? ExposureFlags::kObject : 0;
}

int CSkinModelExposure::GetCurveExposureFlags(const char* id)
{
    int flags = IsExposureRequested(id) ? ExposureFlags::kObject : 0;
    if (IsSuffixRequested(id, ".x_info") || IsSuffixRequested(id, ".y_info"))
        flags |= ExposureFlags::kInfo;
    return flags;
}

int CSkinModelExposure::GetSurfaceExposureFlags(const char* id)
{
    int flags = GetCurveExposureFlags(id);
    if (IsSuffixRequested(id, ".z_info"))
        flags |= ExposureFlags::kInfo;
    return flags;
}

} // namespace SkinEngine
} // namespace Morvik
