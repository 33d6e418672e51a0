/*
 * Keeps messages in a vector in the order they were added. AddMessage drops a message whose level
 * is above m_maxLevel, and both counts test the stored ones against that bound again, while
 * RemoveMessages goes by severity alone.
 */
#include "framework/foundation/core/CMemMessageLog.h"

#include <algorithm>

namespace Morvik {
namespace CoreUtilities {

CMemMessageLog::CMemMessageLog() : m_maxLevel(UINT32_MAX)
{
}

CMemMessageLog::~CMemMessageLog()
{
    Clear();
}

void CMemMessageLog::AddMessage(int severity, const char* text, unsigned level)
{
    if (level > m_maxLevel)
        return;
    m_messages.push_back(SMessage{severity, Core::CCharString(text), level});
}

void CMemMessageLog::Clear()
{
    m_messages.clear();
}

void CMemMessageLog::RemoveMessages(int severity)
{
    // remove_if moves the kept messages forward in order and erase cuts off the leftover tail:
    // severities 1, 2, 1 with 1 removed leave one message.
    m_messages.erase(std::remove_if(m_messages.begin(), m_messages.end(),
                         [severity](const SMessage& message) { return message.severity == severity; }),
        m_messages.end());
}

int CMemMessageLog::CountAllMessages() const
{
    return static_cast<int>(std::count_if(
        m_messages.begin(), m_messages.end(), [this](const SMessage& message) { return message.level <= m_maxLevel; }));
}

int CMemMessageLog::CountMessages(int severity) const
{
    return static_cast<int>(
        std::count_if(m_messages.begin(), m_messages.end(), [this, severity](const SMessage& message) {
            return message.severity == severity && message.level <= m_maxLevel;
        }));
}

} // namespace CoreUtilities
} // namespace Morvik
