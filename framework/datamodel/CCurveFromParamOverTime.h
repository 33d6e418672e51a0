#pragma once

#include "framework/datamodel/CCurveInfo.h"
#include "framework/datamodel/IConstParamInfo.h"
#include "framework/datamodel/TIConstCaptureObject.h"
#include "framework/datamodel/TIConstCaptureObjectWrapper.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/IRefreshTime.h"
#include "framework/foundation/system/CPreciseCPUWatch.h"
#include "framework/foundation/system/ITimerProvider.h"
#include "framework/math/CSweptValues.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The recent history of a parameter as a read-only curve: x is the time in
// seconds relative to the newest sample (negative into the past), y the
// parameter's value. Samples are taken on the given timer.
class CCurveFromParamOverTime : public virtual TIConstCaptureObjectWrapper<const Math::IFunction&, IConstCurveInfo>,
                                public virtual Core::IRefreshTime
{
public:
    typedef TIConstCaptureObject<float, IConstParamInfo> Param;

    // Samples source every 50 ms on timer and keeps 10 s; a null source
    // leaves the recorder disconnected until SetSource.
    CCurveFromParamOverTime(Param* source, System::ITimerProvider& timer);
    // Stops sampling.
    ~CCurveFromParamOverTime() override;

    CCurveFromParamOverTime(const CCurveFromParamOverTime&) = delete;
    CCurveFromParamOverTime& operator=(const CCurveFromParamOverTime&) = delete;

    // Drops the source; the recorded samples stay, the default becomes 0.
    void Disconnect() override;
    // Re-registers the sampling with the period (at least 1 ms) and resizes
    // the history.
    void SetRefreshTime(int32_t milliseconds) override;
    // The sampling period.
    int32_t GetRefreshTime() const override;
    // The curve's description.
    const IConstCurveInfo& GetInfo() const override;
    // The curve's description.
    IConstCurveInfo& GetInfo() override;
    // The history as a curve.
    const Math::IFunction& GetValue() const override;
    // Notified after every sample.
    Core::IEventProvider& GetValueChangedEvents() override;
    // Never notified.
    Core::IEventProvider& GetBeginCaptureEvent() override;
    // Never notified.
    Core::IEventProvider& GetEndCaptureEvent() override;
    // Always false.
    bool IsCapturing() const override;

    // Samples source from now on (null disconnects); its default and info
    // become the curve's default and y axis.
    void SetSource(Param* source);
    // The length of the history in milliseconds; sets the x axis to -d..0 s.
    void SetDuration(int32_t milliseconds);
    // Stops or resumes sampling.
    void SetPaused(bool paused) { m_running = !paused; }
    // Whether sampling is stopped.
    bool IsPaused() const { return !m_running; }
    // The curve info itself, for the creator to name.
    CCurveInfo& GetCurveInfo() { return m_info; }
    // The history itself.
    const Math::CSweptValues& GetHistory() const { return m_history; }

private:
    void Sample();
    void ResizeHistory();

    Param* m_source;
    System::ITimerProvider* m_timer;
    Core::ICommand* m_timerCommand;
    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    Math::CSweptValues m_history;
    CCurveInfo m_info;
    float m_refreshPeriod;
    bool m_running;
    float m_durationSeconds;
    System::CPreciseCPUWatch m_clock;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
