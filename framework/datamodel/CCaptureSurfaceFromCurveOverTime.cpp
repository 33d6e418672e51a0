#include "framework/datamodel/CCaptureSurfaceFromCurveOverTime.h"

#include "framework/math/CConstantFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

CCaptureSurfaceFromCurveOverTime::CCaptureSurfaceFromCurveOverTime(Curve* source, System::ITimerProvider& timer)
    : TRecorderOverTime(timer, 100)
{
    SetSource(source);
    SetDuration(10000);
}

CCaptureSurfaceFromCurveOverTime::~CCaptureSurfaceFromCurveOverTime()
{
    Disconnect();
}

void CCaptureSurfaceFromCurveOverTime::Disconnect()
{
    m_source = nullptr;
    m_history.SetDefaultCurve(Math::CConstantFunction(0.0f));
    m_valueChanged.Notify();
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
    ApplyDuration(milliseconds);
    m_valueChanged.Notify();
}

void CCaptureSurfaceFromCurveOverTime::AddSample(float seconds)
{
    m_history.AddCurve(seconds, m_source->GetValue());
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
