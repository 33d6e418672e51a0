#include "framework/foundation/system/CPollingTimer.h"

#include <algorithm>

namespace Morvik {
namespace System {

CPollingTimer::CPollingTimer(ITimerProvider* provider, Core::ICommand* tick, int32_t refreshMs, EWake wake)
    : m_provider(provider), m_tick(tick), m_refreshMs(refreshMs), m_wake(wake)
{
}

void CPollingTimer::Start()
{
    m_emptyMs = 0;
    Register(m_refreshMs);
}

void CPollingTimer::Stop()
{
    if (m_period < 0)
        return;
    m_asleep = false;
    m_period = -1;
    // A copy: a provider may null the pointer it is handed.
    Core::ICommand* tick = m_tick;
    if (m_provider)
        m_provider->RemoveTimer(tick, false);
}

void CPollingTimer::SetRefreshTime(int32_t milliseconds)
{
    m_refreshMs = milliseconds;
    if (IsStarted())
        Start();
}

void CPollingTimer::Polled(bool found)
{
    if (!IsStarted())
        return;
    if (found) {
        m_emptyMs = 0;
        if (m_period != m_refreshMs)
            Register(m_refreshMs);
        return;
    }
    const int32_t idle = std::max(m_refreshMs, m_wake == kWoken ? kWokenIdlePeriodMs : kIdlePeriodMs);
    if (m_period == idle)
        return;
    m_emptyMs += std::max(m_period, 1);
    if (m_emptyMs >= kIdleAfterMs)
        Register(idle);
}

void CPollingTimer::Wake()
{
    if (m_asleep && m_provider)
        m_provider->Wake(m_tick);
}

void CPollingTimer::Register(int32_t periodMs)
{
    // A provider may count a command twice: the old registration goes first.
    Stop();
    m_period = periodMs;
    if (m_provider)
        m_provider->AddTimer(periodMs, m_tick);
    // Once registered, so that a wake finds the timer; before the tick reads its source, so that a source that
    // noted work meanwhile either sees the poll slowed and wakes it or has its work read by this tick.
    m_asleep = m_wake == kWoken && periodMs != m_refreshMs;
}

} // namespace System
} // namespace Morvik
