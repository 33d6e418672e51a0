#include "Source/Common/Morvik/SkinEngine/Core/CSkinParseReport.h"

namespace Morvik {
namespace SkinEngine {

CSkinParseReport::CSkinParseReport(CoreUtilities::CMemMessageLog& log, bool showWarnings, bool showInfo)
    : m_kind(kNothing)
{
    const int count = log.GetMessageCount();
    if (log.CountMessages(Core::IMessageLog::kError) > 0) {
        m_kind = kError;
        m_title = "Skin Parsing Error";
        m_text = "There were errors while parsing the skin:";
        for (int i = 0; i < count; ++i) {
            const CoreUtilities::CMemMessageLog::SMessage& message = log.GetMessage(i);
            if (message.severity == Core::IMessageLog::kError)
                m_text.Append("\n- error: ");
            else if (message.severity == Core::IMessageLog::kWarning && showWarnings)
                m_text.Append("\n- warning: ");
            else if (message.severity == Core::IMessageLog::kInformation && showInfo)
                m_text.Append("\n- info: ");
            else
                continue;
            m_text.Append(message.text);
        }
        return;
    }
    if (showWarnings && log.CountMessages(Core::IMessageLog::kWarning) > 0) {
        m_kind = kWarning;
        m_title = "Skin Parsing Warning";
        m_text = "There were warnings while parsing the skin:";
        for (int i = 0; i < count; ++i) {
            const CoreUtilities::CMemMessageLog::SMessage& message = log.GetMessage(i);
            if (message.severity == Core::IMessageLog::kWarning)
                m_text.Append("\n- warning: ");
            else if (message.severity == Core::IMessageLog::kInformation && showInfo)
                m_text.Append("\n- info: ");
            else
                continue;
            m_text.Append(message.text);
        }
        return;
    }
    log.AddMessage(Core::IMessageLog::kInformation, "Skin parsing successful", 0);
    if (!showInfo)
        return;
    m_kind = kInformation;
    m_title = "Skin Parsing Info";
    m_text = "Information logged during skin parsing:";
    for (int i = 0; i < log.GetMessageCount(); ++i) {
        const CoreUtilities::CMemMessageLog::SMessage& message = log.GetMessage(i);
        if (message.severity != Core::IMessageLog::kInformation)
            continue;
        m_text.Append("\n- ");
        m_text.Append(message.text);
    }
}

} // namespace SkinEngine
} // namespace Morvik
