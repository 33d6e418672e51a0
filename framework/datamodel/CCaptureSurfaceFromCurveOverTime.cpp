#include "framework/datamodel/CCaptureSurfaceFromCurveOverTime.h"

#include "framework/datamodel/CParamInfo.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/math/CConstantFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(Curve* source, System::ITimerProvider& timer)
    : m_source(nullptr)
    , m_timer(&timer)
    , m_samplingCommand(nullptr)
    , m_refreshPeriod(100.0f)
    , m_running(true)
    , m_durationSeconds(0.0f)
{
    m_clock.Reset();
    SetSource(source);
    SetRefreshTime(100);
    SetDuration(10000);
    m_clock.Start();
}

CCaptureSurfaceFromCurveOverTime::~CCaptureSurfaceFromCurveOverTime()
{
    Disconnect();
    m_timer->RemoveTimer(m_samplingCommand, true);
}

void CCaptureSurfaceFromCurveOverTime::Disconnect()
{
    m_source = nullptr;
    m_history.SetDefaultCurve(Math::CConstantFunction(0.0f));
    m_valueChanged.Notify();
}

void CCaptureSurfaceFromCurveOverTime::SetRefreshTime(int32_t milliseconds)
{
    const int32_t period = milliseconds < 1 ? 1 : milliseconds;
    m_refreshPeriod = float(period);
    m_timer->RemoveTimer(m_samplingCommand, true);
    m_samplingCommand
        = new Core::TCommand<CCaptureSurfaceFromCurveOverTime>(this, &CCaptureSurfaceFromCurveOverTime::Sample);
    m_timer->AddTimer(period, m_samplingCommand);
    ResizeHistory();
}

int32_t CCaptureSurfaceFromCurveOverTime::GetRefreshTime() const
{
    return int32_t(m_refreshPeriod);
}

const IConstSurfaceInfo& CCaptureSurfaceFromCurveOverTime::GetInfo() const
{
    return m_info;
}

IConstSurfaceInfo& CCaptureSurfaceFromCurveOverTime::GetInfo()
{
    return m_info;
}

const Math::IBinaryFunction& CCaptureSurfaceFromCurveOverTime::GetValue() const
{
    return m_history;
}

Core::IEventProvider& CCaptureSurfaceFromCurveOverTime::GetValueChangedEvents()
{
    return m_valueChanged;
}

Core::IEventProvider& CCaptureSurfaceFromCurveOverTime::GetBeginCaptureEvent()
{
    return m_captureBegun;
}

Core::IEventProvider& CCaptureSurfaceFromCurveOverTime::GetEndCaptureEvent()
{
    return m_captureEnded;
}

bool CCaptureSurfaceFromCurveOverTime::IsCapturing() const
{
    return false;
}

void CCaptureSurfaceFromCurveOverTime::SetSource(Curve* source)
{
    Disconnect();
    if (!source)
        return;
    m_source = source;
    const IConstCurveInfo& info = source->GetInfo();
    m_history.SetDefaultCurve(Math::CConstantFunction(info.GetYInfo().GetDefault()));
    m_info.SetYInfo(info.GetXInfo());
    m_info.SetZInfo(info.GetYInfo());
}

void CCaptureSurfaceFromCurveOverTime::SetDuration(int32_t milliseconds)
{
    m_durationSeconds = float(milliseconds) * 0.001f;
    m_history.SetDuration(m_durationSeconds);
    ResizeHistory();
    const CParamInfo axis(2, -m_durationSeconds, 0.0f, 0.0f, "time", "s");
    m_info.SetXInfo(axis);
    m_valueChanged.Notify();
}

void CCaptureSurfaceFromCurveOverTime::ResizeHistory()
{
    const int32_t count = int32_t(float(int32_t(1000.0f * m_durationSeconds)) / m_refreshPeriod);
    m_history.SetHistorySize(count > 0 ? uint32_t(count) : 0u);
}

void CCaptureSurfaceFromCurveOverTime::Sample()
{
    if (!m_running || !m_source)
        return;
    const double elapsedMs = m_clock.GetElapsedMilliseconds();
    m_history.AddCurve(float(elapsedMs * 0.001), m_source->GetValue());
    m_valueChanged.Notify();
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
