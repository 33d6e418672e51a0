#pragma once

#include "framework/datamodel/CSurfaceInfo.h"
#include "framework/datamodel/IConstCurveInfo.h"
#include "framework/datamodel/TRecorderOverTime.h"
#include "framework/math/CSweptCurvesFunction.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The recent history of a curve as a read-only surface: x is the time in
// seconds relative to the newest recording, y the curve's abscissa, z its
// value. Curves are recorded on the given timer.
class CCaptureSurfaceFromCurveOverTime
    : public TRecorderOverTime<Math::IBinaryFunction, IConstSurfaceInfo, CSurfaceInfo, Math::CSweptCurvesFunction,
          TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>>
{
public:
    typedef TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo> Curve;

    // Records source every 100 ms on timer and keeps 10 s; a null source
    // leaves the recorder disconnected until SetSource.
    CCaptureSurfaceFromCurveOverTime(Curve* source, System::ITimerProvider& timer);
    // Stops recording.
    ~CCaptureSurfaceFromCurveOverTime() override;

    // Drops the source; the recordings stay, the default becomes 0; notifies.
    void Disconnect() override;

    // Records source from now on (null disconnects); its axes become the
    // surface's y and z axes.
    void SetSource(Curve* source);
    // The length of the history in milliseconds; empties it and sets the
    // x axis to -d..0 s; notifies.
    void SetDuration(int32_t milliseconds);
    // The surface info itself, for the creator to name.
    CSurfaceInfo& GetSurfaceInfo() { return m_info; }
    // Re-registers the sampling and resizes the history for the period.
    void SetRefreshTime(int32_t milliseconds) override;

private:
    void AddSample(float seconds) override;
    // Sizes what a point holds for the source and the period.
    void UpdatePointBytes();

    // Of a recorded source: the points of its ring, and those it gains
    // between two samples (0 for another source).
    int64_t m_ringPoints = 0;
    int64_t m_pointsPerSample = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
