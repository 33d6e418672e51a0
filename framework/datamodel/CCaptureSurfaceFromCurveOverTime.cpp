#include "framework/datamodel/CCaptureSurfaceFromCurveOverTime.h"

#include "framework/math/CConstantFunction.h"
#include "framework/math/CSweptValues.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

namespace {
// A point's time, its slot and its small copy of the curve or window of the log.
constexpr int64_t kOwnBytes = int64_t(sizeof(float) + sizeof(Math::IFunction*)) + 64;
// A point of a recorded curve in the log: its time and value.
constexpr int64_t kLoggedBytes = 2 * int64_t(sizeof(float));
// What a copy of a curve holds for each of its operations (an object of a compiled formula).
constexpr double kCopiedOperationBytes = 96.0;

// The bytes of a copy of curve: a formula of thousands of terms copies as many objects every sample.
int64_t CopyBytes(const Math::IFunction& curve)
{
    const double bytes = curve.GetEvaluationCost() * kCopiedOperationBytes;
    const double most = double(int64_t(1) << 40);
    return bytes < most ? int64_t(bytes) : int64_t(most);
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
    UpdatePointBytes();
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

void CCaptureSurfaceFromCurveOverTime::SetRefreshTime(int32_t milliseconds)
{
    TRecorderOverTime::SetRefreshTime(milliseconds);
    UpdatePointBytes();
}

void CCaptureSurfaceFromCurveOverTime::AddSample(float seconds)
{
    // What the history's size was taken for; a source sampling faster since
    // makes it keep fewer points.
    m_history.SetLogLimit(
        m_pointsPerSample ? m_ringPoints + m_pointsPerSample * m_history.GetTimes().GetRingSize() : -1);
    // A source whose curve changed since may copy more (or less) each sample.
    UpdatePointBytes();
    m_history.AddCurve(seconds, m_source->GetValue());
}

void CCaptureSurfaceFromCurveOverTime::UpdatePointBytes()
{
    m_ringPoints = 0;
    m_pointsPerSample = 0;
    const auto* recorded = m_source ? dynamic_cast<const Math::CSweptValues*>(&m_source->GetValue()) : nullptr;
    if (recorded) {
        // The history logs a recorded curve's ring once, then the points it
        // gains between two samples (one more for a late tick).
        m_ringPoints = recorded->GetTimes().GetRingSize();
        m_pointsPerSample = m_ringPoints;
        const auto* timed = dynamic_cast<const Core::IRefreshTime*>(m_source);
        if (timed && timed->GetRefreshTime() > 0) {
            const int64_t period = GetRefreshTime();
            const int64_t perSample = (period + timed->GetRefreshTime() - 1) / timed->GetRefreshTime() + 1;
            m_pointsPerSample = perSample < m_ringPoints ? perSample : m_ringPoints;
        }
    }
    // A recorded curve's points are logged instead of copied with it.
    const int64_t copied = m_source && !recorded ? CopyBytes(m_source->GetValue()) : 0;
    SetPointBytes(kOwnBytes + copied + m_pointsPerSample * kLoggedBytes, m_ringPoints * kLoggedBytes);
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
