#pragma once

#include <unordered_map>

#include "Source/Common/Morvik/SkinEngine/Model/CExposurePatterns.h"
#include "Source/Common/Morvik/SkinEngine/Model/ISkinModelExposure.h"
#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/CLimitNotice.h"
#include "framework/foundation/utilities/CCharStringEquals.h"
#include "framework/foundation/utilities/CCharStringHash.h"

namespace Morvik {
namespace SkinEngine {

// The exposure requests of one model: exact names in a hash map, patterns in
// a tree that a name walks once for all of them (CExposurePatterns). Requests
// are added until the model is cleared for the next skin.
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
    void OpenReport(Core::IMessageLog* log) override;
    bool CloseReport() override;
    // Forgets every request and the work charged.
    void Clear();

private:
    // Whether id followed by the suffix of that number (in the .cpp's list) is requested.
    bool IsSuffixRequested(const char* id, int suffix);
    // The patterns' work ran out: tells it on stderr outside a report.
    void NoteExhausted();

    std::unordered_map<Core::CCharString, bool, CoreUtilities::CCharStringHash, CoreUtilities::CCharStringEquals>
        m_exact;
    // A bit for each suffix some exact request ends with.
    unsigned m_suffixes = 0;
    // A bit for each suffix that a name could end with and still match a pattern.
    unsigned m_patternSuffixes = 0;
    CExposurePatterns m_patterns;
    Core::IMessageLog* m_log = nullptr;
    bool m_reportOpen = false;
    // Logged into a report, and told on stderr: once each until cleared.
    Core::CLimitNotice m_logged;
    Core::CLimitNotice m_told;
};

} // namespace SkinEngine
} // namespace Morvik
