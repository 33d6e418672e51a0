/*
 * Couples a message loop, which keeps time on its own thread, to a layer that posts ticks to the
 * target invoker. Timer calls go to that layer whether or not the clock runs; Enable switches the
 * loop alone and leaves the layer's registrations untouched.
 */
#include "framework/foundation/system/CThreadedTimer.h"

namespace Morvik {
namespace System {

CThreadedTimer::CThreadedTimer(IThreadInvoker* target, bool enabled)
    : m_target(target), m_timer(&m_loop, target), m_enabled(enabled)
{
    if (enabled)
        m_loop.Start();
}

CThreadedTimer::~CThreadedTimer()
{
    // The clock thread ticks the adapters: it must be gone before they are freed.
    m_loop.Stop();
}

void CThreadedTimer::AddTimer(int32_t periodMs, Core::ICommand* command)
{
    m_timer.AddTimer(periodMs, command);
}

void CThreadedTimer::RemoveTimer(Core::ICommand*& command, bool deleteIt)
{
    m_timer.RemoveTimer(command, deleteIt);
}

void CThreadedTimer::Wake(Core::ICommand* command)
{
    m_timer.Wake(command);
}

void CThreadedTimer::Enable(bool enabled)
{
    if (enabled == m_enabled)
        return;
    m_enabled = enabled;
    if (enabled)
        m_loop.Start();
    else
        m_loop.Stop();
    // Comes last, so a handler that calls IsEnabled gets the new state, with the loop already
    // switched.
    m_enabledChanged.Notify();
}

bool CThreadedTimer::IsEnabled() const
{
    return m_enabled;
}

Core::IEventProvider& CThreadedTimer::EnabledChangedEvent()
{
    return m_enabledChanged;
}

} // namespace System
} // namespace Morvik
