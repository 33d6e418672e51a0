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
        m_patterns.insert(text);
    else
        m_exact.emplace(Core::CCharString(text), true);
}

bool CSkinModelExposure::IsExposureRequested(const char* name)
{
    const char* text = name ? name : "";
    if (m_exact.find(Core::CCharString(text)) != m_exact.end())
        return true;
    for (const std::string& pattern : m_patterns) {
        if (Core::MatchWildcard(text, pattern.c_str(), true, '\0'))
            return true;
    }
    return false;
}

bool CSkinModelExposure::IsSuffixRequested(const char* id, const char* suffix)
{
    std::string name = id ? id : "";
    name += suffix;
    return IsExposureRequested(name.c_str());
}

int CSkinModelExposure::GetParamExposureFlags(const char* id)
{
    int flags = IsExposureRequested(id) ? 1 : 0;
    if (IsSuffixRequested(id, ".info"))
        flags += 2;
    if (IsSuffixRequested(id, ".default"))
        flags += 4;
    if (IsSuffixRequested(id, ".min"))
        flags += 8;
    if (IsSuffixRequested(id, ".max"))
        flags += 16;
    return flags;
}

int CSkinModelExposure::GetStringExposureFlags(const char* id)
{
    return IsExposureRequested(id) ? 1 : 0;
}

int CSkinModelExposure::GetCurveExposureFlags(const char* id)
{
    int flags = IsExposureRequested(id) ? 1 : 0;
    if (IsSuffixRequested(id, ".x_info") || IsSuffixRequested(id, ".y_info"))
        flags += 2;
    return flags;
}

int CSkinModelExposure::GetSurfaceExposureFlags(const char* id)
{
    int flags = GetCurveExposureFlags(id);
    if (flags < 2 && IsSuffixRequested(id, ".z_info"))
        flags += 2;
    return flags;
}

} // namespace SkinEngine
} // namespace Morvik
