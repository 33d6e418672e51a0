#include "framework/audio/CConstMIDICCMessageTimerProxy.h"

#include "framework/foundation/core/TCommand.h"

namespace Morvik {
namespace Audio {
namespace Plugin {

namespace {
const int32_t kDefaultRefreshTime = 50;
}

CConstMIDICCMessageTimerProxy::CConstMIDICCMessageTimerProxy(
    IConstMIDICCMessage& source, System::ITimerProvider& timerProvider)
    : m_changed(false)
    , m_source(source)
    , m_sourceListener(
          new Core::TCommand<CConstMIDICCMessageTimerProxy>(this, &CConstMIDICCMessageTimerProxy::OnSourceChanged))
    , m_timerCommand(this, &CConstMIDICCMessageTimerProxy::OnTimer)
    , m_poll(&timerProvider, &m_timerCommand, kDefaultRefreshTime)
{
    m_source.GetChangedEvent().AddListener(m_sourceListener);
    m_poll.Start();
}

CConstMIDICCMessageTimerProxy::~CConstMIDICCMessageTimerProxy()
{
    m_source.GetChangedEvent().RemoveListener(m_sourceListener, true);
    m_poll.Stop();
}

int32_t CConstMIDICCMessageTimerProxy::GetChannel() const
{
    return m_source.GetChannel();
}

int32_t CConstMIDICCMessageTimerProxy::GetNumber() const
{
    return m_source.GetNumber();
}

int32_t CConstMIDICCMessageTimerProxy::GetValue() const
{
    return m_source.GetValue();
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
    const bool changed = m_changed.exchange(false);
    m_poll.Polled(changed);
    if (changed)
        m_event.Notify();
}

void CConstMIDICCMessageTimerProxy::OnSourceChanged()
{
    m_changed.store(true);
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
