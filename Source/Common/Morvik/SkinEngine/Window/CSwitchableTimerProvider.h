#pragma once

#include "framework/foundation/system/CCriticalSection.h"
#include "framework/foundation/system/ITimerProvider.h"

#include <cstdint>
#include <utility>
#include <vector>

namespace Morvik {
namespace SkinEngine {

// A timer provider that passes its timers to one of several providers and
// moves them over when the provider changes (run loop or timer thread).
class CSwitchableTimerProvider : public virtual System::ITimerProvider
{
public:
    // Passes timers to provider (not owned; null: timers wait for one).
    explicit CSwitchableTimerProvider(System::ITimerProvider* provider);
    // Removes its timers from the current provider.
    ~CSwitchableTimerProvider() override;

    CSwitchableTimerProvider(const CSwitchableTimerProvider&) = delete;
    CSwitchableTimerProvider& operator=(const CSwitchableTimerProvider&) = delete;

    void AddTimer(int32_t periodMs, Core::ICommand* command) override;
    void RemoveTimer(Core::ICommand*& command, bool deleteIt) override;
    // Wakes the command's timer on the current provider.
    void Wake(Core::ICommand* command) override;

    // Moves every timer to provider (not owned; null: none).
    void SetProvider(System::ITimerProvider* provider);
    // The current provider.
    System::ITimerProvider* GetProvider() const { return m_provider; }

private:
    System::ITimerProvider* m_provider;
    std::vector<std::pair<Core::ICommand*, int32_t>> m_timers;
    System::CCriticalSection m_lock;
};

} // namespace SkinEngine
} // namespace Morvik
