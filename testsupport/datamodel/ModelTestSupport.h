#pragma once

#include <list>
#include <string>
#include <vector>

#include "framework/foundation/core/CMemMessageLog.h"
#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/IEventProvider.h"
#include "framework/foundation/system/ITimerProvider.h"

namespace Morvik {
namespace SkinEngine {
namespace Testing {

// A timer provider driven by the test: Tick runs every timer once.
class CManualTimer : public virtual System::ITimerProvider
{
public:
    void AddTimer(int32_t periodMs, Core::ICommand* command) override
    {
        RemoveTimer(command, false);
        m_timers.push_back({command, periodMs});
    }
    void RemoveTimer(Core::ICommand*& command, bool deleteIt) override
    {
        m_timers.remove_if([command](const STimer& timer) { return timer.command == command; });
        if (deleteIt) {
            delete command;
            command = nullptr;
        }
    }
    void Tick()
    {
        const std::list<STimer> timers = m_timers;
        for (const STimer& timer : timers)
            timer.command->Execute();
    }
    int Count() const { return static_cast<int>(m_timers.size()); }
    int PeriodOf(int index) const
    {
        auto it = m_timers.begin();
        std::advance(it, index);
        return it->period;
    }

private:
    struct STimer
    {
        Core::ICommand* command;
        int32_t period;
    };
    std::list<STimer> m_timers;
};

// Counts how often it runs.
class CCounter : public virtual Core::ICommand
{
public:
    void Execute() override { ++count; }
    int count = 0;
};

// Listens to one event for its lifetime and counts its notifications.
class CEventCounter : public CCounter
{
public:
    explicit CEventCounter(Core::IEventProvider& event) : m_event(event) { m_event.AddListener(this); }
    ~CEventCounter() override { m_event.RemoveListener(this); }

private:
    Core::IEventProvider& m_event;
};

// The texts of the log's messages of one severity, oldest first.
inline std::vector<std::string> Messages(const CoreUtilities::CMemMessageLog& log, int severity)
{
    std::vector<std::string> texts;
    for (int i = 0; i < log.GetMessageCount(); ++i) {
        if (log.GetMessage(i).severity == severity)
            texts.push_back(log.GetMessage(i).text.GetString());
    }
    return texts;
}

} // namespace Testing
} // namespace SkinEngine
} // namespace Morvik
