/*
 * Collects the names a skin asks to have exposed and answers, for an object's id, which exposure
 * flags apply. Requests go to a set of exact names or to wildcard patterns, and two bit masks note
 * which suffixes they could end with. The flag queries read those masks, so they give full answers
 * only once the requests are in. Pattern matching has a work limit; reaching it is told at once,
 * or on closing when a report is open.
 */
#include "Source/Common/Morvik/SkinEngine/Model/CSkinModelExposure.h"

#include <cstring>
#include <string>

#include "framework/foundation/core/StringFunctions.h"

namespace Morvik {
namespace SkinEngine {

namespace {
// The suffixes asked about for each object, in the order of their bits in m_suffixes.
const char* const kSuffixes[] = {".info", ".default", ".min", ".max", ".x_info", ".y_info", ".z_info"};
// Each value is both an index into kSuffixes and a bit number in the two masks. The assert below
// catches a differing count, not a swapped order.
enum ESuffix
{
    kInfo,
    kDefault,
    kMin,
    kMax,
    kXInfo,
    kYInfo,
    kZInfo
};
static_assert(sizeof(kSuffixes) / sizeof(kSuffixes[0]) == kZInfo + 1, "a bit for each suffix");

bool EndsWith(const char* text, const char* suffix)
{
    const size_t length = std::strlen(text);
    const size_t suffixLength = std::strlen(suffix);
    return length >= suffixLength && std::strcmp(text + length - suffixLength, suffix) == 0;
}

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
    if (Core::HasWildcard(text)) {
        m_patterns.Add(text);
        // A name ending with a suffix can only match a pattern whose text after its last "*" ends the suffix or
        // ends with it.
        const char* tail = std::strrchr(text, '*') + 1;
        // The pattern "*info" has the tail "info", so it sets the bits of ".info", ".x_info",
        // ".y_info" and ".z_info"; a pattern ending with "*" has an empty tail and sets all of
        // them.
        for (int i = kInfo; i <= kZInfo; ++i)
            if (EndsWith(kSuffixes[i], tail) || EndsWith(tail, kSuffixes[i]))
                m_patternSuffixes |= 1u << i;
    } else if (m_exact.count(text) == 0) {
        const std::string_view exact = m_exactTexts.emplace_back(text);
        m_exact.insert(exact);
        // The text before every dot becomes a head: "a.b.max" adds "a" and "a.b", not the full id.
        for (size_t dot = exact.find('.'); dot != std::string_view::npos; dot = exact.find('.', dot + 1))
            m_heads.insert(exact.substr(0, dot));
        for (int i = kInfo; i <= kZInfo; ++i)
            if (EndsWith(text, kSuffixes[i]))
                m_suffixes |= 1u << i;
    }
}

bool CSkinModelExposure::IsExposureRequested(const char* name)
{
    const char* text = name ? name : "";
    if (!m_exact.empty() && m_exact.count(text) != 0)
        return true;
    // Exact names were answered above, so they use up none of the patterns' work.
    if (m_patterns.IsEmpty())
        return false;
    const bool matched = m_patterns.Matches(text);
    if (m_patterns.IsExhausted())
        NoteExhausted();
    return matched;
}

// Any pattern at all gives true, so true means only that a request may lie below id.
bool CSkinModelExposure::MayRequestUnder(const char* id)
{
    return !m_patterns.IsEmpty() || m_heads.count(id ? id : "") != 0;
}

void CSkinModelExposure::Clear()
{
    // The sets hold views into m_exactTexts, so they are emptied before it.
    m_exact.clear();
    m_heads.clear();
    m_exactTexts.clear();
    m_suffixes = 0;
    m_patternSuffixes = 0;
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

// A set bit means only that a name may match; the full name still decides.
bool CSkinModelExposure::IsSuffixRequested(const char* id, int suffix)
{
    // Each object asks for its suffixes: with no exact name ending so and no pattern that could, none is requested.
    if (!((m_suffixes | m_patternSuffixes) & (1u << suffix)))
        return false;
    m_suffixed.assign(id ? id : "");
    m_suffixed += kSuffixes[suffix];
    return IsExposureRequested(m_suffixed.c_str());
}

// Flags are independent of the object's own: with "gain.max" alone requested, "gain" yields just
// kMax.
int CSkinModelExposure::GetParamExposureFlags(const char* id)
{
    int flags = IsExposureRequested(id) ? ExposureFlags::kObject : 0;
    if (IsSuffixRequested(id, kInfo))
        flags |= ExposureFlags::kInfo;
    if (IsSuffixRequested(id, kDefault))
        flags |= ExposureFlags::kDefault;
    if (IsSuffixRequested(id, kMin))
        flags |= ExposureFlags::kMin;
    if (IsSuffixRequested(id, kMax))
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
    // Either axis raises the same kInfo flag; a plain ".info" is not asked about here.
    if (IsSuffixRequested(id, kXInfo) || IsSuffixRequested(id, kYInfo))
        flags |= ExposureFlags::kInfo;
    return flags;
}

int CSkinModelExposure::GetSurfaceExposureFlags(const char* id)
{
    int flags = GetCurveExposureFlags(id);
    if (IsSuffixRequested(id, kZInfo))
        flags |= ExposureFlags::kInfo;
    return flags;
}

} // namespace SkinEngine
} // namespace Morvik
