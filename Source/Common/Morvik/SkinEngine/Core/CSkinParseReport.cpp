/*
 * Turns the message log of a parse into the kind, title and text of one report. Errors decide the
 * kind first, then warnings if they are to be shown, then information; with nothing to show the
 * kind stays kNothing. Less severe messages are listed along with the deciding ones when their
 * flags are on. The log is also written to: without errors or shown warnings, a success message is
 * added.
 */
#include "Source/Common/Morvik/SkinEngine/Core/CSkinParseReport.h"

#include "framework/foundation/core/Limits.h"
#include "framework/foundation/core/StringFunctions.h"

#include <cstring>
#include <string>

namespace Morvik {
namespace SkinEngine {

namespace {

// A box shows this many messages, each cut to this many bytes.
const int kMaxListedMessages = Limits::kSkinReportMessages;
const size_t kMaxListedLength = Limits::kSkinReportMessageBytes;

// Appends a line per message whose severity has a prefix (null: left out), in the log's order up to the
// limits; errors keep their place before the others fill it. A last line counts the messages left out.
void AppendMessages(const CoreUtilities::CMemMessageLog& log, const char* const (&prefixes)[3], Core::CCharString& text)
{
    // Counts the errors not yet reached, for which places in the list are held back.
    int errorsAhead = prefixes[Core::IMessageLog::kError] ? log.CountMessages(Core::IMessageLog::kError) : 0;
    int listed = 0, left = 0;
    for (int i = 0; i < log.GetMessageCount(); ++i) {
        const CoreUtilities::CMemMessageLog::SMessage& message = log.GetMessage(i);
        // The severity is the index into prefixes, so its range is checked first; messages without
        // a prefix are not counted as left out either.
        const char* prefix = message.severity >= 0 && message.severity < 3 ? prefixes[message.severity] : nullptr;
        if (!prefix)
            continue;
        const bool error = message.severity == Core::IMessageLog::kError;
        errorsAhead -= error ? 1 : 0;
        // With a limit of 10 and 4 errors still ahead, a warning is listed only while fewer than 6
        // lines are taken. An error is left out only once the list is full.
        if (listed == kMaxListedMessages || (!error && listed + errorsAhead >= kMaxListedMessages)) {
            ++left;
            continue;
        }
        ++listed;
        text.Append(prefix);
        const char* line = message.text.GetString();
        size_t length = std::strlen(line);
        // A message of exactly the limit is shown whole, without the dots.
        if (length <= kMaxListedLength) {
            text.Append(line);
            continue;
        }
        text.Append(std::string(line, Core::Utf8PrefixLength(line, length, kMaxListedLength)).c_str());
        text.Append("...");
    }
    if (left > 0) {
        text.Append("\n- and ");
        text.Append(std::to_string(left).c_str());
        text.Append(" more messages");
    }
}

} // namespace

CSkinParseReport::CSkinParseReport(CoreUtilities::CMemMessageLog& log, bool showWarnings, bool showInfo)
    : m_kind(kNothing)
{
    // A null prefix is how a severity is switched off in AppendMessages.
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
    // Added before the listing below so that it can appear there, and logged even when no
    // information is to be shown.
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
