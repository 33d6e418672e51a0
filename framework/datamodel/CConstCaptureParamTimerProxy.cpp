#include "framework/datamodel/CConstCaptureParamTimerProxy.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CConstCaptureParamTimerProxy::CConstCaptureParamTimerProxy(Param& param, System::ITimerProvider& timer)
    : m_published(false)
    , m_observed(false)
    , m_pending(false)
    , m_param(&param)
    , m_timer(&timer)
    , m_valueListener(this, &CConstCaptureParamTimerProxy::OnValueChanged)
    , m_tick(new Core::TCommand<CConstCaptureParamTimerProxy>(this, &CConstCaptureParamTimerProxy::OnTimer))
    , m_begunListener(this, &CConstCaptureParamTimerProxy::OnCaptureBegun)
    , m_endedListener(this, &CConstCaptureParamTimerProxy::OnCaptureEnded)
    , m_alive(true)
    , m_refreshPeriod(50)
{
    m_param->GetBeginCaptureEvent().AddListener(&m_begunListener);
    m_param->GetEndCaptureEvent().AddListener(&m_endedListener);
    m_param->GetValueChangedEvents().AddListener(&m_valueListener);
    m_timer->AddTimer(m_refreshPeriod, m_tick);
    m_published = m_observed = m_param->IsCapturing();
}

CConstCaptureParamTimerProxy::~CConstCaptureParamTimerProxy()
{
    m_param->GetBeginCaptureEvent().RemoveListener(&m_begunListener);
    m_param->GetEndCaptureEvent().RemoveListener(&m_endedListener);
    m_param->GetValueChangedEvents().RemoveListener(&m_valueListener);
    m_timer->RemoveTimer(m_tick, true);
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
    m_timer->RemoveTimer(m_tick, true);
    m_tick = new Core::TCommand<CConstCaptureParamTimerProxy>(this, &CConstCaptureParamTimerProxy::OnTimer);
    m_timer->AddTimer(milliseconds, m_tick);
    m_refreshPeriod = milliseconds;
}

int32_t CConstCaptureParamTimerProxy::GetRefreshTime() const
{
    return m_refreshPeriod;
}

void CConstCaptureParamTimerProxy::Update()
{
    if (!m_pending)
        return;
    m_pending = false;
    m_valueChanged.Notify();
}

void CConstCaptureParamTimerProxy::OnTimer()
{
    if (!m_alive)
        return;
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
