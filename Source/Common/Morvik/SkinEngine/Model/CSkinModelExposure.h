#pragma once

#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "Source/Common/Morvik/SkinEngine/Model/ISkinModelExposure.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/utilities/CCharStringEquals.h"
#include "framework/foundation/utilities/CCharStringHash.h"

namespace Morvik {
namespace SkinEngine {

// The exposure requests of one model: exact names in a hash map, patterns in
// an ordered set. Requests are only ever added. A name can only match a
// pattern whose text before its first "*" starts the name and whose text after
// its last "*" ends it, so patterns are filed by those two ends and a lookup
// tries only the ones that fit: a collection's thousands of "items[*].pN"
// would otherwise cost every new object a look at each of them.
class CSkinModelExposure : public virtual ISkinModelExposure
{
public:
    // No request yet.
    CSkinModelExposure();

    void RequestExposure(const char* id) override;
    int GetParamExposureFlags(const char* id) override;
    int GetStringExposureFlags(const char* id) override;
    int GetCurveExposureFlags(const char* id) override;
    int GetSurfaceExposureFlags(const char* id) override;
    bool IsExposureRequested(const char* name) override;

private:
    // Whether id followed by suffix is requested.
    bool IsSuffixRequested(const char* id, const char* suffix);

    std::unordered_map<Core::CCharString, bool, CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals>
        m_exact;
    // Whether one of the patterns filed under these ends matches the name.
    bool MatchesPatternFiledUnder(std::string_view name, std::string_view head) const;

    using PatternsByTail = std::unordered_map<std::string_view, std::vector<const std::string*>>;

    std::set<std::string> m_patterns;
    // Views into m_patterns, whose strings never move.
    std::unordered_map<std::string_view, PatternsByTail> m_patternsByHead;
};

} // namespace SkinEngine
} // namespace Morvik
