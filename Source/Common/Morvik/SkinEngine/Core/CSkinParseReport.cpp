#include "Source/Common/Morvik/SkinEngine/Core/CSkinParseReport.h"

namespace Morvik {
namespace SkinEngine {

namespace {

// Appends a line per message whose severity has a prefix (null: left out).
void AppendMessages(const CoreUtilities::CMemMessageLog& log, const char* const (&prefixes)[3], Core::CCharString& text)
{
    for (int i = 0; i < log.GetMessageCount(); ++i) {
        const CoreUtilities::CMemMessageLog::SMessage& message = log.GetMessage(i);
        const char* prefix = message.severity >= 0 && message.severity < 3 ? prefixes[message.severity] : nullptr;
        if (!prefix)
            continue;
        text.Append(prefix);
        text.Append(message.text);
    }
}

} // namespace

CSkinParseReport::CSkinParseReport(CoreUtilities::CMemMessageLog& log, bool showWarnings, bool showInfo)
    : m_kind(kNothing)
{
    const char* const warning = showWarnings ? "\n- warning: " : nullptr;
    const char* const info = showInfo ? "\n- info: " : nullptr;
    if (log.CountMessages(Core::IMessageLog::kError) > 0) {
        m_kind = kError;
        m_title = "Skin Parsing Error";
        m_text = "There were errors while parsing the skin:";
        AppendMessages(log, {"\n- error: ", warning, info}, m_text);
        return;
    }
    if (showWarnings && log.CountMessages(Core::IMessageLog::kWarning) > 0) {
        m_kind = kWarning;
        m_title = "Skin Parsing Warning";
        m_text = "There were warnings while parsing the skin:";
        AppendMessages(log, {nullptr, warning, info}, m_text);
        return;
    }
    log.AddMessage(Core::IMessageLog::kInformation, "Skin parsing successful", 0);
    if (!showInfo)
        return;
    m_kind = kInformation;
    m_title = "Skin Parsing Info";
    m_text = "Information logged during skin parsing:";
    AppendMessages(log, {nullptr, nullptr, "\n- "}, m_text);
}

} // namespace SkinEngine
} // namespace Morvik
