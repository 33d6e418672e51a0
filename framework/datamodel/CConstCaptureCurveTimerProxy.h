#pragma once

#include "framework/datamodel/IConstCaptureCurveFactory.h"
#include "framework/datamodel/IConstCurveInfo.h"
#include "framework/datamodel/TIConstCaptureObject.h"
#include "framework/datamodel/TIConstCaptureObjectTimerProxy.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/system/CPollingTimer.h"
#include "framework/foundation/system/ITimerProvider.h"
#include "framework/math/IFunction.h"

#include <atomic>

namespace Morvik {
namespace DataModel {
namespace Objects {

// Republishes a curve that another thread produces through a factory as a
// read-only curve capture: the factory's announcements only set flags and
// wake the poll (a factory of the render's curves announces them at the host's
// idle), and the new curve is copied and published when the timer ticks.
class CConstCaptureCurveTimerProxy
    : public virtual TIConstCaptureObjectTimerProxy<TIConstCaptureObject<const Math::IFunction&, IConstCurveInfo>>
{
public:
    // Takes the factory's first curve and ticks every 50 ms (hardly while idle); factory and
    // timer must outlive the proxy.
    CConstCaptureCurveTimerProxy(IConstCaptureCurveFactory& factory, System::ITimerProvider& timer);
    // Stops listening and polling; deletes the cached curve.
    ~CConstCaptureCurveTimerProxy() override;

    CConstCaptureCurveTimerProxy(const CConstCaptureCurveTimerProxy&) = delete;
    CConstCaptureCurveTimerProxy& operator=(const CConstCaptureCurveTimerProxy&) = delete;

    // Notified when a new curve was taken over.
    Core::IEventProvider& GetValueChangedEvents() override;
    // The cached curve.
    const Math::IFunction& GetValue() const override;
    // The factory's curve info.
    const IConstCurveInfo& GetInfo() const override;
    // The factory's curve info.
    IConstCurveInfo& GetInfo() override;
    // The capture-begun event (notified on ticks).
    Core::IEventProvider& GetBeginCaptureEvent() override;
    // The capture-ended event (notified on ticks).
    Core::IEventProvider& GetEndCaptureEvent() override;
    // Re-registers the polling with the period.
    void SetRefreshTime(int32_t milliseconds) override;
    // The polling period.
    int32_t GetRefreshTime() const override;
    // The published capture state.
    bool IsCapturing() const override;
    // Takes over a new curve when one is pending.
    void Update() override;

    // While paused, ticks publish nothing and changes accumulate.
    void SetPaused(bool paused)
    {
        m_running = !paused;
        // What waited meanwhile shows at once.
        if (!paused)
            m_poll.Wake();
    }
    // Whether polling is paused.
    bool IsPaused() const { return !m_running; }

protected:
    // One polling step.
    virtual void OnTimer();

private:
    // The first change after a tick wakes the poll; the next tick reads the others with it.
    void OnChanged()
    {
        if (!m_dirty.exchange(true))
            m_poll.Wake();
    }
    void OnBegun()
    {
        m_pendingCaptured = true;
        m_poll.Wake();
    }
    void OnEnded()
    {
        m_pendingCaptured = false;
        m_poll.Wake();
    }

    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    std::atomic<bool> m_dirty;
    bool m_captured;
    std::atomic<bool> m_pendingCaptured;
    Math::IFunction* m_cached;
    IConstCaptureCurveFactory* m_factory;
    Core::TCommand<CConstCaptureCurveTimerProxy> m_changedCommand;
    Core::TCommand<CConstCaptureCurveTimerProxy> m_timerCommand;
    Core::TCommand<CConstCaptureCurveTimerProxy> m_begunCommand;
    Core::TCommand<CConstCaptureCurveTimerProxy> m_endedCommand;
    bool m_running;
    System::CPollingTimer m_poll;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
