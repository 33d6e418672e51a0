#pragma once

#include "framework/datamodel/TBaseCaptureObjectLink.h"
#include "framework/foundation/core/CGlides.h"
#include "framework/foundation/core/CSelfMoves.h"
#include "framework/foundation/core/IRefreshTime.h"
#include "framework/foundation/system/CPreciseCPUWatch.h"
#include "framework/foundation/system/ITimerProvider.h"

#include <optional>

namespace Morvik {
namespace DataModel {

// A link that moves its target to the source's value along a straight line
// over a duration, one step per timer tick, and holds the target's capture
// until the target has arrived. Its ticks are the model's own moves when the
// transition began as one, and the act that began it otherwise. The edit it
// holds and its ticks are the glide's own (Core::CGlides).
template <class Src, class Dst>
class TCaptureObjectTimeLink : public TBaseCaptureObjectLink<Src, Dst>, public virtual Core::IRefreshTime
{
public:
    // Duration 250 ms, ticks every 50 ms on timer for the link's whole life.
    TCaptureObjectTimeLink(System::ITimerProvider& timer, Src* source, Dst* target)
        : TBaseCaptureObjectLink<Src, Dst>(source, target)
        , m_moving(false)
        , m_inTick(false)
        , m_endPending(false)
        , m_timer(&timer)
        , m_duration(250.0)
        , m_refreshPeriod(50)
        , m_tick(this, &TCaptureObjectTimeLink::OnTimer)
        , m_registered(&m_tick)
    {
        m_watch.Reset();
        m_timer->AddTimer(m_refreshPeriod, m_registered);
    }

    // Stops the ticks before the link detaches.
    ~TCaptureObjectTimeLink() override { m_timer->RemoveTimer(m_registered, false); }

    // Re-registers the tick when the period changes.
    void SetRefreshTime(int32_t milliseconds) override
    {
        if (milliseconds == m_refreshPeriod)
            return;
        m_refreshPeriod = milliseconds;
        m_timer->RemoveTimer(m_registered, false);
        m_registered = &m_tick;
        m_timer->AddTimer(m_refreshPeriod, m_registered);
    }

    // The tick period in milliseconds.
    int32_t GetRefreshTime() const override { return m_refreshPeriod; }

    // The length of a transition in milliseconds; 0 or less jumps at once.
    void SetDuration(int32_t milliseconds)
    {
        if (double(milliseconds) != m_duration)
            m_duration = milliseconds;
    }

    // Whether a tick is applying a step right now.
    bool IsInTick() const { return m_inTick; }
    // Whether a transition runs.
    bool IsMoving() const { return m_moving; }

protected:
    // Starts a transition towards the source's value. A source that tells a change while the running transition
    // already heads for its value (a value set past the target's range, clamped where it was) lets that transition go
    // on: started again, it would never arrive while the source is told faster than the duration, and the target's
    // edit would stay open.
    void Transfer() override
    {
        if (m_moving && HeadsForTheSource())
            return;
        m_watch.Start();
        m_selfMoved = Core::CSelfMoves::Any();
        m_moving = PrepareTransition();
        if (!m_moving)
            EndOnArrival();
        else if (!(m_duration > 0.0))
            Tick();
    }

    // Forwards the begin at once, as the glide's, and forgets an end still pending.
    void OnSourceCaptureBegun() override
    {
        {
            const Core::CGlides::CScope glide;
            TBaseCaptureObjectLink<Src, Dst>::OnSourceCaptureBegun();
        }
        m_endPending = false;
    }

    // The end reaches the target when the running transition completes; with
    // no transition running it reaches it at once, so a gesture without
    // change does not leave the target captured.
    void OnSourceCaptureEnded() override
    {
        if (m_moving)
            m_endPending = true;
        else
            TBaseCaptureObjectLink<Src, Dst>::OnSourceCaptureEnded();
    }

    // Records where the transition starts and ends; false when there is
    // nothing to move.
    virtual bool PrepareTransition() = 0;
    // Whether the transition recorded last ends where the source's value now leads.
    virtual bool HeadsForTheSource() const = 0;
    // Moves the target to progress (0 to 1) of the way; false when it is there.
    virtual bool ApplyProgress(double progress) = 0;

private:
    // One step of the running transition on the timer.
    void OnTimer()
    {
        const Core::CGlides::CScope glide;
        Tick();
    }

    // One step of the running transition.
    void Tick()
    {
        if (!m_moving)
            return;
        double p = 1.0;
        if (m_duration > 0.0) {
            p = m_watch.GetElapsedMilliseconds() / m_duration;
            if (p > 1.0)
                p = 1.0;
            if (!(p >= 0.0))
                p = 0.0;
        }
        m_inTick = true;
        std::optional<Core::CSelfMoves::CScope> self;
        if (m_selfMoved)
            self.emplace();
        const bool goesOn = ApplyProgress(p);
        self.reset();
        m_inTick = false;
        if (p != 1.0 && goesOn)
            return;
        m_moving = false;
        EndOnArrival();
    }

    // Ends the edit held for the transition (unless it ended already where the target was dropped).
    void EndOnArrival()
    {
        if (!m_endPending)
            return;
        m_endPending = false;
        this->EndForwardedCapture();
    }

    System::CPreciseCPUWatch m_watch;
    bool m_moving;
    bool m_inTick;
    bool m_endPending;
    // Whether the running transition began as the model's own move.
    bool m_selfMoved = false;
    System::ITimerProvider* m_timer;
    double m_duration;
    int32_t m_refreshPeriod;
    Core::TCommand<TCaptureObjectTimeLink> m_tick;
    Core::ICommand* m_registered;
};

} // namespace DataModel
} // namespace Morvik
