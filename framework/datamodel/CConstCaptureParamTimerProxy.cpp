#include "framework/datamodel/CConstCaptureParamTimerProxy.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(Param& param, System::ITimerProvider& timer)
    : m_published(false)
    , m_observed(false)
    , m_pending(false)
    , m_param(&param)
    , m_valueListener(this, &CConstCaptureParamTimerProxy::OnValueChanged)
    , m_tick(this, &CConstCaptureParamTimerProxy::OnTimer)
    , m_begunListener(this, &CConstCaptureParamTimerProxy::OnCaptureBegun)
    , m_endedListener(this, &CConstCaptureParamTimerProxy::OnCaptureEnded)
    , m_alive(true)
    , m_poll(&timer, &m_tick, 50, System::CPollingTimer::kWoken)
{
    m_param->GetBeginCaptureEvent().AddListener(&m_begunListener);
    m_param->GetEndCaptureEvent().AddListener(&m_endedListener);
    m_param->GetValueChangedEvents().AddListener(&m_valueListener);
    m_poll.Start();
    m_published = m_observed = m_param->IsCapturing();
}

CConstCaptureParamTimerProxy::~CConstCaptureParamTimerProxy()
{
    m_param->GetBeginCaptureEvent().RemoveListener(&m_begunListener);
    m_param->GetEndCaptureEvent().RemoveListener(&m_endedListener);
    m_param->GetValueChangedEvents().RemoveListener(&m_valueListener);
    m_poll.Stop();
}

Core::IEventProvider& CConstCaptureParamTimerProxy::GetValueChangedEvents()
{
    return m_valueChanged;
}

float CConstCaptureParamTimerProxy::GetValue() const
{
    return m_param->GetValue();
}

double CConstCaptureParamTimerProxy::GetReadCost() const
{
    return m_param->GetReadCost();
}

const IConstParamInfo& CConstCaptureParamTimerProxy::GetInfo() const
{
    return m_param->GetInfo();
}

IConstParamInfo& CConstCaptureParamTimerProxy::GetInfo()
{
    return m_param->GetInfo();
}

Core::IEventProvider& CConstCaptureParamTimerProxy::GetBeginCaptureEvent()
{
    return m_captureBegun;
}

Core::IEventProvider& CConstCaptureParamTimerProxy::GetEndCaptureEvent()
{
    return m_captureEnded;
}

bool CConstCaptureParamTimerProxy::IsCapturing() const
{
    return m_published;
}

void CConstCaptureParamTimerProxy::SetRefreshTime(int32_t milliseconds)
{
    m_poll.SetRefreshTime(milliseconds);
}

int32_t CConstCaptureParamTimerProxy::GetRefreshTime() const
{
    return m_poll.GetRefreshTime();
}

void CConstCaptureParamTimerProxy::Update()
{
    if (!m_pending.exchange(false))
        return;
    m_valueChanged.Notify();
}

void CConstCaptureParamTimerProxy::SetPaused(bool paused)
{
    m_alive = !paused;
    // What waited meanwhile shows at once.
    if (!paused)
        m_poll.Wake();
}

void CConstCaptureParamTimerProxy::OnValueChanged()
{
    // The first change after a tick wakes the poll; the next tick reads the others with it.
    if (!m_pending.exchange(true))
        m_poll.Wake();
}

void CConstCaptureParamTimerProxy::OnCaptureBegun()
{
    m_observed = true;
    m_poll.Wake();
}

void CConstCaptureParamTimerProxy::OnCaptureEnded()
{
    m_observed = false;
    m_poll.Wake();
}

void CConstCaptureParamTimerProxy::OnTimer()
{
    if (!m_alive) {
        m_poll.Polled(false);
        return;
    }
    // The poll learns first what the tick will find, then the tick reads it: what comes in between is read now or
    // wakes the poll.
    m_poll.Polled(m_published != m_observed || m_pending);
    const bool old = m_published;
    m_published = m_observed;
    if (old == m_published) {
        Update();
    } else if (m_published) {
        // A begin goes out before the change it brought.
        m_captureBegun.Notify();
        Update();
        if (!m_published)
            m_captureEnded.Notify();
    } else {
        // An end goes out after the last change of the gesture.
        Update();
        if (!m_published)
            m_captureEnded.Notify();
    }
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
