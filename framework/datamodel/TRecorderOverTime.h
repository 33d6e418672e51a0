#pragma once

#include <cstdint>
#include <memory>

#include "framework/datamodel/CParamInfo.h"
#include "framework/datamodel/CRecorderBudget.h"
#include "framework/datamodel/TIConstCaptureObject.h"
#include "framework/datamodel/TIConstCaptureObjectWrapper.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/CSelfMoves.h"
#include "framework/foundation/core/IRefreshTime.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/system/CPreciseCPUWatch.h"
#include "framework/foundation/system/ITimerProvider.h"
#include "framework/math/CSweptTimes.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// What the recorders over time share: the recent history of a source object,
// sampled on a timer and shown as a read-only capture object whose x axis is
// the time in seconds relative to the newest sample (negative into the past).
// Value is the function shown, ConstInfo and Info its description, History
// the kept samples, Source the recorded object. A recorder adds its source's
// value to the history (AddSample) and keeps its other axes itself.
template <class Value, class ConstInfo, class Info, class History, class Source>
class TRecorderOverTime : public virtual TIConstCaptureObjectWrapper<const Value&, ConstInfo>,
                          public virtual Core::IRefreshTime
{
public:
    // Stops sampling; gives the history's bytes back.
    ~TRecorderOverTime() override
    {
        m_timer->RemoveTimer(m_samplingCommand, true);
        if (m_budget)
            m_budget->Give(m_held);
    }

    TRecorderOverTime(const TRecorderOverTime&) = delete;
    TRecorderOverTime& operator=(const TRecorderOverTime&) = delete;

    // Re-registers the sampling with the period (at least 1 ms) and resizes
    // the history.
    void SetRefreshTime(int32_t milliseconds) override
    {
        const int32_t period = milliseconds < 1 ? 1 : milliseconds;
        m_refreshPeriod = float(period);
        m_timer->RemoveTimer(m_samplingCommand, true);
        m_samplingCommand = new Core::TCommand<TRecorderOverTime>(this, &TRecorderOverTime::Sample);
        m_timer->AddTimer(period, m_samplingCommand);
        ResizeHistory();
    }
    // The sampling period.
    int32_t GetRefreshTime() const override { return int32_t(m_refreshPeriod); }
    // The description.
    const ConstInfo& GetInfo() const override { return m_info; }
    // The description.
    ConstInfo& GetInfo() override { return m_info; }
    // The history.
    const Value& GetValue() const override { return m_history; }
    // Notified after every sample.
    Core::IEventProvider& GetValueChangedEvents() override { return m_valueChanged; }
    // Never notified.
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_captureBegun; }
    // Never notified.
    Core::IEventProvider& GetEndCaptureEvent() override { return m_captureEnded; }
    // Always false.
    bool IsCapturing() const override { return false; }

    // Stops or resumes sampling.
    void SetPaused(bool paused) { m_running = !paused; }
    // Whether sampling is stopped.
    bool IsPaused() const { return !m_running; }
    // The history itself.
    const History& GetHistory() const { return m_history; }
    // Takes the history's bytes from budget (which the recorders of a model
    // share) from now on, resizing it.
    void SetBudget(std::shared_ptr<CRecorderBudget> budget)
    {
        if (m_budget)
            m_budget->Give(m_held);
        m_budget = std::move(budget);
        ResizeHistory();
    }
    // The bytes the history holds in its budget.
    int64_t GetHeldBytes() const { return m_held; }

protected:
    // Samples nothing until a source is set, every period ms on timer.
    TRecorderOverTime(System::ITimerProvider& timer, int32_t period) : m_timer(&timer)
    {
        m_clock.Reset();
        SetRefreshTime(period);
        m_clock.Start();
    }

    // The length of the history in milliseconds; sets the x axis to -d..0 s.
    void ApplyDuration(int32_t milliseconds)
    {
        m_durationSeconds = float(milliseconds) * 0.001f;
        m_history.SetDuration(m_durationSeconds);
        ResizeHistory();
        const CParamInfo axis(2, -m_durationSeconds, 0.0f, 0.0f, "time", "s");
        m_info.SetXInfo(axis);
    }

    // Adds the source's current value to the history at seconds.
    virtual void AddSample(float seconds) = 0;

    // The bytes one point of the history holds (the recorded item and its
    // time) and those it holds besides; resizes the history when they changed.
    void SetPointBytes(int64_t bytes, int64_t fixedBytes = 0)
    {
        if (bytes == m_pointBytes && fixedBytes == m_fixedBytes)
            return;
        m_pointBytes = bytes;
        m_fixedBytes = fixedBytes;
        ResizeHistory();
    }

    Source* m_source = nullptr;
    Core::CEventProvider m_valueChanged;
    History m_history;
    Info m_info;

private:
    void ResizeHistory()
    {
        const int32_t count = int32_t(float(int32_t(1000.0f * m_durationSeconds)) / m_refreshPeriod);
        uint32_t points = count > 0 ? uint32_t(count) : 0u;
        if (m_budget) {
            m_budget->Give(m_held);
            points
                = m_budget->Take(uint32_t(Math::CSweptTimes::RingSizeFor(points)), m_pointBytes, m_held, m_fixedBytes);
        }
        m_history.SetHistorySize(points);
    }

    void Sample()
    {
        if (!m_running || !m_source)
            return;
        // Sampling is the model moving by itself, as is what its history passes on.
        const Core::CSelfMoves::CScope self;
        AddSample(float(m_clock.GetElapsedMilliseconds() * 0.001));
        m_valueChanged.Notify();
    }

    System::ITimerProvider* m_timer;
    Core::ICommand* m_samplingCommand = nullptr;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    float m_refreshPeriod = 0.0f;
    bool m_running = true;
    float m_durationSeconds = 0.0f;
    System::CPreciseCPUWatch m_clock;
    std::shared_ptr<CRecorderBudget> m_budget;
    int64_t m_held = 0;
    int64_t m_pointBytes = 2 * int64_t(sizeof(float));
    int64_t m_fixedBytes = 0;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
