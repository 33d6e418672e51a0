#pragma once

#include <cstdint>
#include <list>
#include <map>
#include <vector>

#include "framework/foundation/containers/CDivisorTree.h"
#include "framework/foundation/system/CMTEventProvider.h"
#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/IEnable.h"
#include "framework/foundation/system/CCriticalSection.h"
#include "framework/foundation/system/ITimerProvider.h"

namespace Morvik {
namespace System {

// Drives any number of timer commands from one timer of an underlying
// provider. Periods are raised to multiples of 10 ms and the underlying timer
// runs at their greatest common divisor. A tick's commands may add and remove
// timers of this serializer; other threads may too (they wait for a running
// tick to finish). Adding and removing a timer take logarithmic time, so that
// a skin's tens of thousands of timed objects load and close in a moment.
// A command woken runs at the next tick, which the underlying timer is woken
// for; the others count that tick as a whole period (wakes come rarely: to
// polls that found nothing for a while).
class CTimerSerializer : public virtual Core::ICommand, public virtual ITimerProvider, public virtual Core::IEnable
{
public:
    // Enabled, without timers; registers with the underlying provider only
    // once it has a timer.
    explicit CTimerSerializer(ITimerProvider* underlying);
    // Frees the entries; neither deletes the commands nor unregisters: the
    // owner disables it or stops the underlying provider first.
    ~CTimerSerializer() override;

    CTimerSerializer(const CTimerSerializer&) = delete;
    CTimerSerializer& operator=(const CTimerSerializer&) = delete;

    // The tick: runs every command whose period has elapsed, in registration order.
    void Execute() override;
    // Registers the command (again, when it already is: it then runs twice).
    void AddTimer(int32_t periodMs, Core::ICommand* command) override;
    // Removes the command's first registration; deletes the command when asked
    // (the caller's pointer is left as it is).
    void RemoveTimer(Core::ICommand*& command, bool deleteIt) override;
    // From any thread, without waiting for a running tick: the command runs
    // at the next tick, and the underlying timer is woken for it.
    void Wake(Core::ICommand* command) override;
    // Registers with the underlying provider (when it has timers) or unregisters.
    void Enable(bool enabled) override;
    // Whether the serializer is enabled.
    bool IsEnabled() const override;
    // Notified after every change of the enabled state.
    Core::IEventProvider& EnabledChangedEvent() override;

    // Restarts the count of every timer from 0.
    void ResetPending();
    // The underlying timer's period in ms, -1 while no timer is registered.
    int32_t GetBasePeriod() const;

    // The period a timer gets: the next multiple of 10 ms, at least 10.
    static int32_t QuantizePeriod(int32_t periodMs);

private:
    struct SEntry
    {
        Core::ICommand* command; // not owned
        int32_t elapsedMs;
        int32_t periodMs;
        size_t periodSlot; // in m_periods
        bool removed; // removed during a tick, erased once the tick ends
    };
    typedef std::list<SEntry>::iterator Entry;

    // Makes the commands woken since the last tick due (under the lock).
    void TakeWoken();
    // Re-registers with the underlying provider at the new base period.
    void Rearm();
    // Brings the underlying registration in line with the flag and the base period.
    void UpdateRegistration();

    // In registration order, the order of a tick.
    std::list<SEntry> m_entries;
    // Each command's entries not removed, in registration order (a multimap
    // keeps equal keys in insertion order).
    std::multimap<Core::ICommand*, Entry> m_registrations;
    // The periods of the entries not removed: their divisor is the base period.
    Containers::CDivisorTree m_periods;
    int32_t m_basePeriod;
    ITimerProvider* m_underlying;
    bool m_enabled;
    CMTEventProvider m_enabledChanged; // notified from the tick thread too
    // Guards the entries, the base period and the flag; held for a whole tick.
    mutable CCriticalSection m_lock;
    int32_t m_tickDepth;
    // The commands woken since the last tick, under a lock of their own: a
    // wake does not wait for a tick (the audio thread may wake).
    std::vector<Core::ICommand*> m_woken;
    CCriticalSection m_wakeLock;
    std::vector<Core::ICommand*> m_takenWoken; // the tick's, under the lock
    // The period registered with the underlying provider, -1 when none, and
    // the hand-over between threads that change the registration.
    int32_t m_registeredPeriod;
    bool m_registering;
    bool m_registrationPending;
};

} // namespace System
} // namespace Morvik
