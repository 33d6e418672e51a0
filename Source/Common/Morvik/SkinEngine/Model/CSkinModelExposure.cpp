#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelExposure.h"

#include <string>

#include "framework/foundation/core/StringFunctions.h"

namespace Morvik {
namespace SkinEngine {

namespace {
std::string ExhaustedMessage()
{
    return Core::CLimitNotice::Compose("The skin's exposure patterns (ids holding \"*\") take more than ",
        CExposurePatterns::kMaxWork,
        Core::CLimitNotice::Compose(" steps to match the names of its model (each name past its first ",
            CExposurePatterns::kFreeWorkPerName, " counted): no more names match them.")
            .c_str());
}
} // namespace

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
    if (m_patterns.IsEmpty())
        return false;
    const bool matched = m_patterns.Matches(text);
    if (m_patterns.IsExhausted())
        NoteExhausted();
    return matched;
}

void CSkinModelExposure::Clear()
{
    m_exact.clear();
    m_patterns = CExposurePatterns();
    m_reportOpen = false;
    m_log = nullptr;
    m_logged.Rearm();
    m_told.Rearm();
}

void CSkinModelExposure::OpenReport(Core::IMessageLog* log)
{
    m_reportOpen = true;
    m_log = log;
}

bool CSkinModelExposure::CloseReport()
{
    const bool exhausted = m_patterns.IsExhausted();
    if (exhausted && !m_logged.IsTold())
        (m_log ? m_logged : m_told).TellOnce(ExhaustedMessage(), m_log);
    m_reportOpen = false;
    m_log = nullptr;
    return !exhausted;
}

void CSkinModelExposure::NoteExhausted()
{
    // A report open logs it as it closes.
    if (!m_reportOpen)
        m_told.TellOnce(ExhaustedMessage(), nullptr);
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
