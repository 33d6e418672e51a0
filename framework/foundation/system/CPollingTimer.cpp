#include "framework/foundation/system/CPollingTimer.h"

#include <algorithm>

namespace Morvik {
namespace System {

CPollingTimer::CPollingTimer(ITimerProvider* provider, Core::ICommand* tick, int32_t refreshMs)
    : m_provider(provider), m_tick(tick), m_refreshMs(refreshMs)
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
    const int32_t idle = std::max(m_refreshMs, kIdlePeriodMs);
    if (m_period == idle)
        return;
    m_emptyMs += std::max(m_period, 1);
    if (m_emptyMs >= kIdleAfterMs)
        Register(idle);
}

void CPollingTimer::Register(int32_t periodMs)
{
    // A provider may count a command twice: the old registration goes first.
    Stop();
    m_period = periodMs;
    if (m_provider)
        m_provider->AddTimer(periodMs, m_tick);
}

} // namespace System
} // namespace Morvik
