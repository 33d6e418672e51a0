#include "framework/audio/CConstMIDICCMessageTimerProxy.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
const int32_t kDefaultRefreshTime = 50;
}

CConstMIDICCMessageTimerProxy::CConstMIDICCMessageTimerProxy(
    const IMIDICCMessage& source, System::ITimerProvider& timerProvider)
    : m_source(source)
    , m_read()
    , m_timerCommand(this, &CConstMIDICCMessageTimerProxy::OnTimer)
    , m_poll(&timerProvider, &m_timerCommand, kDefaultRefreshTime)
{
    // A change being stored now is not lost: the count its end leaves differs from this one, so the first tick
    // fires for it.
    m_source.Read(m_read);
    m_poll.Start();
}

CConstMIDICCMessageTimerProxy::~CConstMIDICCMessageTimerProxy()
{
    m_poll.Stop();
}

int32_t CConstMIDICCMessageTimerProxy::GetChannel() const
{
    return m_read.channel;
}

int32_t CConstMIDICCMessageTimerProxy::GetNumber() const
{
    return m_read.number;
}

int32_t CConstMIDICCMessageTimerProxy::GetValue() const
{
    return m_read.value;
}

Core::IEventProvider& CConstMIDICCMessageTimerProxy::GetChangedEvent()
{
    return m_event;
}

void CConstMIDICCMessageTimerProxy::SetRefreshTime(int32_t milliseconds)
{
    m_poll.SetRefreshTime(milliseconds);
}

int32_t CConstMIDICCMessageTimerProxy::GetRefreshTime() const
{
    return m_poll.GetRefreshTime();
}

void CConstMIDICCMessageTimerProxy::OnTimer()
{
    // A read that meets a change being stored finds nothing this tick; the next one takes it.
    SMIDICCMessageRead read;
    const bool changed = m_source.Read(read) && read.changes != m_read.changes;
    m_poll.Polled(changed);
    if (!changed)
        return;
    m_read = read;
    m_event.Notify();
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
