#include "framework/datamodel/CCaptureSurfaceFromCurveOverTime.h"

#include "framework/math/CConstantFunction.h"
#include "framework/math/CSweptValues.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

namespace {
// What a point holds: its time, its slot and the copy of the curve. A recorded
// curve's copy holds its whole history; another curve's copy is small.
int64_t PointBytes(const Math::IFunction& curve)
{
    const int64_t ownBytes = int64_t(sizeof(float) + sizeof(Math::IFunction*)) + 64;
    if (const auto* recorded = dynamic_cast<const Math::CSweptValues*>(&curve))
        return ownBytes + int64_t(recorded->GetTimes().GetRingSize()) * 2 * int64_t(sizeof(float));
    return ownBytes;
}
} // namespace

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
    SetPointBytes(PointBytes(source->GetValue()));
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
