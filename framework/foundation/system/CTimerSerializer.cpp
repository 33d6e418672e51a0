#include "framework/foundation/system/CTimerSerializer.h"

#include "framework/foundation/core/CAutoLock.h"
#include "framework/foundation/core/CRunningHandlers.h"

#include <algorithm>

namespace Morvik {
namespace System {

using Core::CAutoLock;
using Core::ICommand;

CTimerSerializer::CTimerSerializer(ITimerProvider* underlying)
    : m_basePeriod(-1)
    , m_underlying(underlying)
    , m_enabled(true)
    , m_tickDepth(0)
    , m_registeredPeriod(-1)
    , m_registering(false)
    , m_registrationPending(false)
{
}

CTimerSerializer::~CTimerSerializer()
{
}

int32_t CTimerSerializer::QuantizePeriod(int32_t periodMs)
{
    if (periodMs <= 10)
        return 10;
    if (periodMs > INT32_MAX - 9)
        return INT32_MAX - INT32_MAX % 10;
    return (periodMs + 9) / 10 * 10;
}

void CTimerSerializer::Execute()
{
    // A command may free what runs (an item removed by a value it set): that waits till the tick is over, and the
    // lock is given back by then.
    const Core::CRunningHandlers::CScope running;
    CAutoLock lock(&m_lock);
    const int32_t base = m_basePeriod;
    if (base <= 0)
        return;
    TakeWoken();
    ++m_tickDepth;
    // Entries added by the commands of this tick wait for the next one;
    // removed ones are only marked, so the walk stays valid.
    const size_t count = m_entries.size();
    std::list<SEntry>::iterator entry = m_entries.begin();
    for (size_t i = 0; i < count; ++i, ++entry) {
        if (entry->removed)
            continue;
        entry->elapsedMs += base;
        if (entry->elapsedMs >= entry->periodMs) {
            entry->elapsedMs = 0;
            entry->command->Execute();
        }
    }
    if (--m_tickDepth == 0)
        m_entries.remove_if([](const SEntry& e) { return e.removed; });
}

void CTimerSerializer::Wake(ICommand* command)
{
    {
        CAutoLock lock(&m_wakeLock);
        if (std::find(m_woken.begin(), m_woken.end(), command) != m_woken.end())
            return;
        m_woken.push_back(command);
    }
    if (m_underlying)
        m_underlying->Wake(this);
}

void CTimerSerializer::TakeWoken()
{
    {
        // Swapped, so that both keep their room: a wake allocates nothing once the list has grown.
        CAutoLock lock(&m_wakeLock);
        m_takenWoken.swap(m_woken);
    }
    // Due at this tick; a command removed meanwhile has no registration left.
    for (ICommand* command : m_takenWoken) {
        const auto registrations = m_registrations.equal_range(command);
        for (auto it = registrations.first; it != registrations.second; ++it)
            it->second->elapsedMs = it->second->periodMs;
    }
    m_takenWoken.clear();
}

void CTimerSerializer::AddTimer(int32_t periodMs, ICommand* command)
{
    if (!command)
        return;
    bool rearm = false;
    {
        CAutoLock lock(&m_lock);
        const int32_t period = QuantizePeriod(periodMs);
        const Entry entry = m_entries.insert(m_entries.end(), SEntry{command, 0, period, m_periods.Add(period), false});
        m_registrations.emplace(command, entry);
        const int32_t previous = m_basePeriod;
        m_basePeriod = m_periods.GetDivisor();
        rearm = m_basePeriod != previous && m_enabled;
    }
    if (rearm)
        Rearm();
}

void CTimerSerializer::RemoveTimer(ICommand*& command, bool deleteIt)
{
    bool unregister = false;
    bool rearm = false;
    {
        CAutoLock lock(&m_lock);
        const auto first = m_registrations.lower_bound(command);
        if (first != m_registrations.end() && first->first == command) {
            const Entry entry = first->second;
            m_registrations.erase(first);
            m_periods.Remove(entry->periodSlot);
            if (m_tickDepth > 0)
                entry->removed = true;
            else
                m_entries.erase(entry);
        }
        if (m_periods.GetCount() == 0) {
            unregister = m_basePeriod != -1;
            m_basePeriod = -1;
        } else {
            const int32_t base = m_periods.GetDivisor();
            rearm = base != m_basePeriod && m_enabled;
            m_basePeriod = base;
        }
    }
    if (deleteIt && command)
        delete command;
    if (unregister)
        UpdateRegistration();
    if (rearm)
        Rearm();
}

void CTimerSerializer::Rearm()
{
    // Seen from outside as a disable and an enable.
    UpdateRegistration();
    m_enabledChanged.Notify();
    m_enabledChanged.Notify();
}

void CTimerSerializer::Enable(bool enabled)
{
    {
        CAutoLock lock(&m_lock);
        if (m_enabled == enabled)
            return;
        m_enabled = enabled;
    }
    UpdateRegistration();
    m_enabledChanged.Notify();
}

void CTimerSerializer::UpdateRegistration()
{
    // One thread at a time registers, without the lock: the underlying
    // provider may wait for a running tick, which holds the lock. A change
    // made meanwhile (by that tick or another thread) is left to the thread
    // that registers, which repeats until the registration matches.
    {
        CAutoLock lock(&m_lock);
        m_registrationPending = true;
        if (m_registering)
            return;
        m_registering = true;
    }
    for (;;) {
        int32_t registered;
        int32_t wanted;
        {
            CAutoLock lock(&m_lock);
            if (!m_registrationPending) {
                m_registering = false;
                return;
            }
            m_registrationPending = false;
            registered = m_registeredPeriod;
            wanted = m_enabled ? m_basePeriod : -1;
            if (wanted == registered)
                continue;
            m_registeredPeriod = wanted;
        }
        if (!m_underlying)
            continue;
        if (registered != -1) {
            ICommand* self = this;
            m_underlying->RemoveTimer(self, false);
        }
        if (wanted != -1)
            m_underlying->AddTimer(wanted, this);
    }
}

bool CTimerSerializer::IsEnabled() const
{
    CAutoLock lock(&m_lock);
    return m_enabled;
}

Core::IEventProvider& CTimerSerializer::EnabledChangedEvent()
{
    return m_enabledChanged;
}

void CTimerSerializer::ResetPending()
{
    CAutoLock lock(&m_lock);
    for (SEntry& entry : m_entries)
        entry.elapsedMs = 0;
}

int32_t CTimerSerializer::GetBasePeriod() const
{
    CAutoLock lock(&m_lock);
    return m_basePeriod;
}

} // namespace System
} // namespace Morvik
