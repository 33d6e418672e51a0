#pragma once

#include <cstdint>

#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/system/ITimerProvider.h"

namespace Morvik {
namespace System {

// The timer of a command that polls for work (changes noted on other threads, a queue): at its refresh period while
// its ticks find work, slowed to the idle period once they found none for a second, so that an idle window or
// worker thread sleeps; the first tick that finds work again brings the refresh period back (what came meanwhile
// waited at most one idle period). Used on the provider's thread, as the ticks are.
class CPollingTimer
{
public:
    // The period of an idle poll.
    static constexpr int32_t kIdlePeriodMs = 250;
    // How long ticks find nothing before the poll slows.
    static constexpr int32_t kIdleAfterMs = 1000;

    // Ticks go to tick on provider (neither owned); stopped.
    CPollingTimer(ITimerProvider* provider, Core::ICommand* tick, int32_t refreshMs);
    // Leaves the provider alone (it may be gone): the owner stops first.
    ~CPollingTimer() = default;
    CPollingTimer(const CPollingTimer&) = delete;
    CPollingTimer& operator=(const CPollingTimer&) = delete;

    // Registers at the refresh period (again, when started).
    void Start();
    // Unregisters.
    void Stop();
    // Whether it is registered.
    bool IsStarted() const { return m_period >= 0; }
    // Changes the refresh period; a started poll registers anew at it.
    void SetRefreshTime(int32_t milliseconds);
    // The refresh period.
    int32_t GetRefreshTime() const { return m_refreshMs; }
    // The period registered now, -1 when stopped.
    int32_t GetPeriod() const { return m_period; }
    // What a tick found: work keeps (or brings back) the refresh period, nothing for long enough slows the poll.
    void Polled(bool found);

private:
    void Register(int32_t periodMs);

    ITimerProvider* m_provider;
    Core::ICommand* m_tick;
    int32_t m_refreshMs;
    int32_t m_period = -1;
    int32_t m_emptyMs = 0; // since the last tick that found work
};

} // namespace System
} // namespace Morvik
