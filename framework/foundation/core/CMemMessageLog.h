#pragma once

#include "framework/foundation/core/CCharString.h"
#include "framework/foundation/core/IMessageLog.h"

#include <cstdint>
#include <vector>

namespace Morvik {
namespace CoreUtilities {

// A message log kept in memory, in insertion order.
class CMemMessageLog : public Core::IMessageLog
{
public:
    // One message of the log.
    struct SMessage
    {
        int severity;
        Core::CCharString text;
        uint32_t level;
    };

    // An empty log that accepts every level.
    CMemMessageLog();
    ~CMemMessageLog() override;

    void AddMessage(int severity, const char* text, unsigned level) override;
    void Clear() override;
    void RemoveMessages(int severity) override;
    int CountAllMessages() const override;
    int CountMessages(int severity) const override;

    // Number of stored messages.
    int GetMessageCount() const { return static_cast<int>(m_messages.size()); }
    // The stored message at index (0 .. GetMessageCount() - 1), oldest first.
    const SMessage& GetMessage(int index) const { return m_messages[static_cast<size_t>(index)]; }

private:
    uint32_t m_maxLevel;
    std::vector<SMessage> m_messages;
};

} // namespace CoreUtilities
} // namespace Morvik
