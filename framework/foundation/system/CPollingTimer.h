#pragma once

#include <atomic>
#include <cstdint>

#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/system/ITimerProvider.h"

namespace Morvik {
namespace System {

// The timer of a command that polls for work (changes noted on other threads, a queue): at its refresh period while
// its ticks find work, slowed to the idle period once they found none for a second, so that an idle window or
// worker thread sleeps; the first tick that finds work again brings the refresh period back. A source whose writers
// may take a lock and make a system call wakes an idle poll when work comes, so it shows at once and the poll hardly
// ticks while idle; what comes to a source that does not wake waits at most one idle period. The audio thread never
// wakes a poll: what a render sets it only marks, and the host's idle hands it on (the plug-in's render-thread tests
// hold every render road to that). Used on the provider's thread, as the ticks are, but for Wake.
class CPollingTimer
{
public:
    // Whether the poll's source wakes it when work comes.
    enum EWake
    {
        kPolled,
        kWoken
    };

    // The period of an idle poll.
    static constexpr int32_t kIdlePeriodMs = 250;
    // The period of an idle poll that its source wakes: it stays registered only for a wake to find it. A whole
    // number of idle periods, so that timers sharing one timer at the periods' divisor keep it.
    static constexpr int32_t kWokenIdlePeriodMs = 60000;
    // How long ticks find nothing before the poll slows.
    static constexpr int32_t kIdleAfterMs = 1000;

    // Ticks go to tick on provider (neither owned); stopped.
    CPollingTimer(ITimerProvider* provider, Core::ICommand* tick, int32_t refreshMs, EWake wake = kPolled);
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
    // What a tick found: work keeps (or brings back) the refresh period, nothing for long enough slows the poll. A
    // tick calls it before it reads what its source noted, so that work a wake missed while the poll slowed is read.
    void Polled(bool found);
    // From any thread, once the source noted work: a woken poll that slowed ticks at once; one at its refresh period
    // finds the work at its next tick, so that a stream of changes is read no more often than that. Nothing for a
    // polled one: its source may be the audio thread.
    void Wake();

private:
    void Register(int32_t periodMs);

    ITimerProvider* m_provider;
    Core::ICommand* m_tick;
    int32_t m_refreshMs;
    const EWake m_wake;
    int32_t m_period = -1;
    int32_t m_emptyMs = 0; // since the last tick that found work
    std::atomic<bool> m_asleep{false}; // a woken poll registered at its idle period: what Wake reads
};

} // namespace System
} // namespace Morvik
