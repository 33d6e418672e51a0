#pragma once

#include "framework/datamodel/IConstParamInfo.h"
#include "framework/datamodel/TIConstCaptureObject.h"
#include "framework/datamodel/TIConstCaptureObjectTimerProxy.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/system/CPollingTimer.h"
#include "framework/foundation/system/ITimerProvider.h"

#include <atomic>

namespace Morvik {
namespace DataModel {
namespace Objects {

// Stands for a parameter that changes on another thread: reads its value
// through, but publishes its value and capture changes only when the timer
// ticks, on the timer's thread. The listeners on the parameter only set flags
// and wake the poll once: every writer may (the audio thread writes no
// parameter, it only marks what the host's idle then hands on). Ticks that
// find nothing to publish slow the timer to an idle poll that only a wake ends.
class CConstCaptureParamTimerProxy
    : public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<float, IConstParamInfo>>
{
public:
    typedef TIConstCaptureObject<float, IConstParamInfo> Param;

    // Listens to param and ticks every 50 ms on timer (hardly while idle); both must outlive the proxy.
    CConstCaptureParamTimerProxy(Param& param, System::ITimerProvider& timer);
    // Stops listening and ticking.
    ~CConstCaptureParamTimerProxy() override;

    CConstCaptureParamTimerProxy(const CConstCaptureParamTimerProxy&) = delete;
    CConstCaptureParamTimerProxy& operator=(const CConstCaptureParamTimerProxy&) = delete;

    // The proxy's value-changed event (notified on ticks).
    Core::IEventProvider& GetValueChangedEvents() override;
    // The parameter's current value.
    float GetValue() const override;
    // What reading the parameter costs: the proxy reads it anew each time.
    double GetReadCost() const override;
    // The parameter's info.
    const IConstParamInfo& GetInfo() const override;
    // The parameter's info.
    IConstParamInfo& GetInfo() override;
    // The proxy's capture-begun event (notified on ticks).
    Core::IEventProvider& GetBeginCaptureEvent() override;
    // The proxy's capture-ended event (notified on ticks).
    Core::IEventProvider& GetEndCaptureEvent() override;
    // The published capture state.
    bool IsCapturing() const override;
    // Re-registers the tick with the period, also when unchanged.
    void SetRefreshTime(int32_t milliseconds) override;
    // The tick period.
    int32_t GetRefreshTime() const override;
    // Publishes a pending value change.
    void Update() override;

    // While paused, ticks publish nothing and changes stay pending.
    void SetPaused(bool paused);
    // Whether ticks are paused.
    bool IsPaused() const { return !m_alive; }

protected:
    // Publishes the changes noted since the previous tick.
    virtual void OnTimer();

    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    bool m_published;
    std::atomic<bool> m_observed;
    std::atomic<bool> m_pending;

private:
    void OnValueChanged();
    void OnCaptureBegun();
    void OnCaptureEnded();

    Param* m_param;
    Core::TCommand<CConstCaptureParamTimerProxy> m_valueListener;
    Core::TCommand<CConstCaptureParamTimerProxy> m_tick;
    Core::TCommand<CConstCaptureParamTimerProxy> m_begunListener;
    Core::TCommand<CConstCaptureParamTimerProxy> m_endedListener;
    bool m_alive;
    System::CPollingTimer m_poll;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
