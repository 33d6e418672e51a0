#pragma once

#include "framework/datamodel/CSurfaceInfo.h"
#include "framework/datamodel/IConstCurveInfo.h"
#include "framework/datamodel/TIConstCaptureObject.h"
#include "framework/datamodel/TIConstCaptureObjectWrapper.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/IRefreshTime.h"
#include "framework/foundation/system/CPreciseCPUWatch.h"
#include "framework/foundation/system/ITimerProvider.h"
#include "framework/math/CSweptCurvesFunction.h"
#include "framework/math/IFunction.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The recent history of a curve as a read-only surface: x is the time in
// seconds relative to the newest recording, y the curve's abscissa, z its
// value. Curves are recorded on the given timer.
class CCaptureSurfaceFromCurveOverTime
    : public virtual TIConstCaptureObjectWrapper<const Math::IBinaryFunction&, IConstSurfaceInfo>,
      public virtual Core::IRefreshTime
{
public:
    typedef TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo> Curve;

    // Records source every 100 ms on timer and keeps 10 s; a null source
    // leaves the recorder disconnected until SetSource.
    CCaptureSurfaceFromCurveOverTime(Curve* source, System::ITimerProvider& timer);
    // Stops recording.
    ~CCaptureSurfaceFromCurveOverTime() override;

    CCaptureSurfaceFromCurveOverTime(const CCaptureSurfaceFromCurveOverTime&) = delete;
    CCaptureSurfaceFromCurveOverTime& operator=(const CCaptureSurfaceFromCurveOverTime&) = delete;

    // Drops the source; the recordings stay, the default becomes 0; notifies.
    void Disconnect() override;
    // Re-registers the recording with the period (at least 1 ms); empties the history.
    void SetRefreshTime(int32_t milliseconds) override;
    // The recording period.
    int32_t GetRefreshTime() const override;
    // The surface's description.
    const IConstSurfaceInfo& GetInfo() const override;
    // The surface's description.
    IConstSurfaceInfo& GetInfo() override;
    // The history as a surface.
    const Math::IBinaryFunction& GetValue() const override;
    // Notified after every recording and history change.
    Core::IEventProvider& GetValueChangedEvents() override;
    // Never notified.
    Core::IEventProvider& GetBeginCaptureEvent() override;
    // Never notified.
    Core::IEventProvider& GetEndCaptureEvent() override;
    // Always false.
    bool IsCapturing() const override;

    // Records source from now on (null disconnects); its axes become the
    // surface's y and z axes.
    void SetSource(Curve* source);
    // The length of the history in milliseconds; empties it and sets the
    // x axis to -d..0 s; notifies.
    void SetDuration(int32_t milliseconds);
    // Stops or resumes recording.
    void SetPaused(bool paused) { m_running = !paused; }
    // Whether recording is stopped.
    bool IsPaused() const { return !m_running; }
    // The surface info itself, for the creator to name.
    CSurfaceInfo& GetSurfaceInfo() { return m_info; }
    // The history itself.
    const Math::CSweptCurvesFunction& GetHistory() const { return m_history; }

private:
    void Sample();
    void ResizeHistory();

    Curve* m_source;
    System::ITimerProvider* m_timer;
    Core::ICommand* m_samplingCommand;
    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    Math::CSweptCurvesFunction m_history;
    CSurfaceInfo m_info;
    float m_refreshPeriod;
    bool m_running;
    float m_durationSeconds;
    System::CPreciseCPUWatch m_clock;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
