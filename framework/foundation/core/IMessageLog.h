#pragma once

namespace Morvik {
namespace Core {

// Collects the error, warning and information messages of framework
// operations, which report failure only through their results.
class IMessageLog
{
public:
    // Severities.
    enum
    {
        kError = 0,
        kWarning = 1,
        kInformation = 2
    };

    // Adds a message (a null text is an empty message); levels above the log's
    // maximum level are dropped.
    virtual void AddMessage(int severity, const char* text, unsigned level) = 0;
    virtual ~IMessageLog() { }
    // Deletes every message.
    virtual void Clear() = 0;
    // Deletes every message of a severity; the others keep their order.
    virtual void RemoveMessages(int severity) = 0;
    // Number of messages.
    virtual int CountAllMessages() const = 0;
    // Number of messages of a severity.
    virtual int CountMessages(int severity) const = 0;
};

} // namespace Core
} // namespace Morvik
