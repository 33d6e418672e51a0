#include "framework/datamodel/CCurveFromParamOverTime.h"

#include "framework/datamodel/CParamInfo.h"
#include "framework/foundation/core/TCommand.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CCurveFromParamOverTime::CCurveFromParamOverTime(Param* source, System::ITimerProvider& timer)
    : m_source(nullptr)
    , m_timer(&timer)
    , m_timerCommand(nullptr)
    , m_refreshPeriod(50.0f)
    , m_running(true)
    , m_durationSeconds(0.0f)
{
    m_clock.Reset();
    SetSource(source);
    SetRefreshTime(50);
    SetDuration(10000);
    m_clock.Start();
}

CCurveFromParamOverTime::~CCurveFromParamOverTime()
{
    Disconnect();
    m_timer->RemoveTimer(m_timerCommand, true);
}

void CCurveFromParamOverTime::Disconnect()
{
    m_source = nullptr;
    m_history.SetDefaultValue(0.0f);
}

void CCurveFromParamOverTime::SetRefreshTime(int32_t milliseconds)
{
    const int32_t period = milliseconds < 1 ? 1 : milliseconds;
    m_refreshPeriod = float(period);
    m_timer->RemoveTimer(m_timerCommand, true);
    m_timerCommand = new Core::TCommand<CCurveFromParamOverTime>(this, &CCurveFromParamOverTime::Sample);
    m_timer->AddTimer(period, m_timerCommand);
    ResizeHistory();
}

int32_t CCurveFromParamOverTime::GetRefreshTime() const
{
    return int32_t(m_refreshPeriod);
}

const IConstCurveInfo& CCurveFromParamOverTime::GetInfo() const
{
    return m_info;
}

IConstCurveInfo& CCurveFromParamOverTime::GetInfo()
{
    return m_info;
}

const Math::IFunction& CCurveFromParamOverTime::GetValue() const
{
    return m_history;
}

Core::IEventProvider& CCurveFromParamOverTime::GetValueChangedEvents()
{
    return m_valueChanged;
}

Core::IEventProvider& CCurveFromParamOverTime::GetBeginCaptureEvent()
{
    return m_captureBegun;
}

Core::IEventProvider& CCurveFromParamOverTime::GetEndCaptureEvent()
{
    return m_captureEnded;
}

bool CCurveFromParamOverTime::IsCapturing() const
{
    return false;
}

void CCurveFromParamOverTime::SetSource(Param* source)
{
    if (!source) {
        Disconnect();
        return;
    }
    m_source = source;
    m_history.SetDefaultValue(source->GetInfo().GetDefault());
    m_info.SetYInfo(source->GetInfo());
}

void CCurveFromParamOverTime::SetDuration(int32_t milliseconds)
{
    m_durationSeconds = float(milliseconds) * 0.001f;
    m_history.SetDuration(m_durationSeconds);
    ResizeHistory();
    const CParamInfo axis(2, -m_durationSeconds, 0.0f, 0.0f, "time", "s");
    m_info.SetXInfo(axis);
}

void CCurveFromParamOverTime::ResizeHistory()
{
    const int32_t count = int32_t(float(int32_t(1000.0f * m_durationSeconds)) / m_refreshPeriod);
    m_history.SetHistorySize(count > 0 ? uint32_t(count) : 0u);
}

void CCurveFromParamOverTime::Sample()
{
    if (!m_running || !m_source)
        return;
    const double elapsedMs = m_clock.GetElapsedMilliseconds();
    m_history.AddValue(float(elapsedMs * 0.001), m_source->GetValue());
    m_valueChanged.Notify();
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
