#pragma once

#include <deque>
#include <string>
#include <string_view>
#include <unordered_set>

#include "Source/Common/Morvik/SkinEngine/Model/CExposurePatterns.h"
#include "Source/Common/Morvik/SkinEngine/Model/ISkinModelExposure.h"
#include "framework/foundation/core/CLimitNotice.h"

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
    // The exact requests are looked up by views of the texts this object holds.
    CSkinModelExposure(const CSkinModelExposure&) = delete;
    CSkinModelExposure& operator=(const CSkinModelExposure&) = delete;

    void RequestExposure(const char* id) override;
    int GetParamExposureFlags(const char* id) override;
    int GetStringExposureFlags(const char* id) override;
    int GetCurveExposureFlags(const char* id) override;
    int GetSurfaceExposureFlags(const char* id) override;
    bool IsExposureRequested(const char* name) override;
    bool MayRequestUnder(const char* id) override;
    void OpenReport(Core::IMessageLog* log) override;
    bool CloseReport() override;
    // Forgets every request and the work charged.
    void Clear();

private:
    // Whether id followed by the suffix of that number (in the .cpp's list) is requested.
    bool IsSuffixRequested(const char* id, int suffix);
    // The patterns' work ran out: tells it on stderr outside a report.
    void NoteExhausted();

    // The exact requests' texts, and views of them: a name is looked up without building a string of it (every
    // widget of a skin asks for each of its properties, and few are requested).
    std::deque<std::string> m_exactTexts;
    std::unordered_set<std::string_view> m_exact;
    // What each exact request holds before each of its dots: the ids it is a name under.
    std::unordered_set<std::string_view> m_heads;
    // The suffixed name last asked about, kept for its memory.
    std::string m_suffixed;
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
