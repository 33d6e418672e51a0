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
    , m_timerProvider(timerProvider)
    , m_sourceListener(
          new Core::TCommand<CConstMIDICCMessageTimerProxy>(this, &CConstMIDICCMessageTimerProxy::OnSourceChanged))
    , m_timerCommand(new Core::TCommand<CConstMIDICCMessageTimerProxy>(this, &CConstMIDICCMessageTimerProxy::OnTimer))
    , m_refreshTime(kDefaultRefreshTime)
{
    m_source.GetChangedEvent().AddListener(m_sourceListener);
    m_timerProvider.AddTimer(m_refreshTime, m_timerCommand);
}

CConstMIDICCMessageTimerProxy::~CConstMIDICCMessageTimerProxy()
{
    m_source.GetChangedEvent().RemoveListener(m_sourceListener, true);
    m_timerProvider.RemoveTimer(m_timerCommand, true);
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
    m_refreshTime = milliseconds;
    m_timerProvider.RemoveTimer(m_timerCommand, true);
    m_timerCommand = new Core::TCommand<CConstMIDICCMessageTimerProxy>(this, &CConstMIDICCMessageTimerProxy::OnTimer);
    m_timerProvider.AddTimer(m_refreshTime, m_timerCommand);
}

int32_t CConstMIDICCMessageTimerProxy::GetRefreshTime() const
{
    return m_refreshTime;
}

void CConstMIDICCMessageTimerProxy::OnTimer()
{
    if (m_changed.exchange(false))
        m_event.Notify();
}

void CConstMIDICCMessageTimerProxy::OnSourceChanged()
{
    m_changed.store(true);
}

} // namespace Plugin
} // namespace Audio
} // namespace Morvik
