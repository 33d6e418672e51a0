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
    if (Core::HasWildcard(text)) {
        const auto [it, added] = m_patterns.insert(text);
        if (!added)
            return;
        const std::string_view pattern(*it);
        const std::string_view head = pattern.substr(0, pattern.find('*'));
        const std::string_view tail = pattern.substr(pattern.rfind('*') + 1);
        m_patternsByHead[head][tail].push_back(&*it);
    } else
        m_exact.emplace(Core::CCharString(text), true);
}

bool CSkinModelExposure::IsExposureRequested(const char* name)
{
    const char* text = name ? name : "";
    if (m_exact.find(Core::CCharString(text)) != m_exact.end())
        return true;
    if (m_patterns.empty())
        return false;
    const std::string_view whole(text);
    for (size_t headLength = 0; headLength <= whole.size(); ++headLength) {
        if (MatchesPatternFiledUnder(whole, whole.substr(0, headLength)))
            return true;
    }
    return false;
}

// The name's text ends at its view's end, so the view's data is the whole name for the match.
bool CSkinModelExposure::MatchesPatternFiledUnder(std::string_view name, std::string_view head) const
{
    const auto byHead = m_patternsByHead.find(head);
    if (byHead == m_patternsByHead.end())
        return false;
    for (size_t tailStart = 0; tailStart <= name.size(); ++tailStart) {
        const auto byTail = byHead->second.find(name.substr(tailStart));
        if (byTail == byHead->second.end())
            continue;
        for (const std::string* pattern : byTail->second) {
            if (Core::MatchWildcard(name.data(), pattern->c_str(), true, '\0'))
                return true;
        }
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
