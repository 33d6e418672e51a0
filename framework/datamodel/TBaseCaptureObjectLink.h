#pragma once

#include "framework/datamodel/IDisconnectAndPause.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/IEnable.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/core/CWorkBudget.h"

namespace Morvik {
namespace DataModel {

// Makes a target capture object (Dst) follow a source (Src): source changes
// are transferred and the source's edit gestures are mirrored on the target.
// Built inactive; owns neither end.
template <class Src, class Dst>
class TBaseCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause
{
public:
    // Connects to source and stores target; nothing is transferred until enabled.
    TBaseCaptureObjectLink(Src* source, Dst* target)
        : m_source(nullptr)
        , m_target(nullptr)
        , m_triggerOnModify(false)
        , m_captureForwarded(false)
        , m_valueCommand(this, &TBaseCaptureObjectLink::OnSourceValueChanged)
        , m_begunCommand(this, &TBaseCaptureObjectLink::OnSourceCaptureBegun)
        , m_endedCommand(this, &TBaseCaptureObjectLink::OnSourceCaptureEnded)
        , m_active(false)
        , m_paused(false)
        , m_transferring(false)
    {
        SetSource(source);
        m_target = target;
        OnTargetChanged();
        if (!m_triggerOnModify && m_target)
            OnSourceValueChanged();
    }

    // Detaches from the source and closes a gesture held on the target.
    ~TBaseCaptureObjectLink() override
    {
        SetSource(nullptr);
        Activate(false);
    }

    TBaseCaptureObjectLink(const TBaseCaptureObjectLink&) = delete;
    TBaseCaptureObjectLink& operator=(const TBaseCaptureObjectLink&) = delete;

    // Whether the link is active.
    bool IsEnabled() const override { return m_active; }
    // The event notified on every change of the active state made by Enable.
    Core::IEventProvider& EnabledChangedEvent() override { return m_enabledChanged; }

    // Activates or deactivates the link.
    void Enable(bool enabled) override
    {
        if (enabled == m_active)
            return;
        Activate(enabled);
        m_enabledChanged.Notify();
    }

    // A paused link ignores source events; resuming restarts it.
    void Pause(bool paused) override
    {
        if (paused == m_paused)
            return;
        m_paused = paused;
        if (!paused && m_active) {
            Activate(false);
            Activate(true);
        }
    }

    // Resumes as a modify-only link does, which transfers nothing until the
    // source changes again.
    void ResumeAsRestored() override
    {
        const bool onModify = m_triggerOnModify;
        m_triggerOnModify = true;
        Pause(false);
        m_triggerOnModify = onModify;
    }

    // Transfers once, as resuming does, when filter passes the source on into the target; a link that transfers on
    // a modification only passes nothing.
    void PassOnWhere(const IPassOnFilter& filter) override
    {
        if (m_source && m_target && !m_triggerOnModify
            && filter.PassesOn(m_source->GetValueChangedEvents(), m_target->GetValueChangedEvents()))
            OnSourceValueChanged();
    }

    // Drops target and source, ending the edit held on the target.
    void Disconnect() override
    {
        EndForwardedCapture();
        m_target = nullptr;
        OnTargetChanged();
        SetSource(nullptr);
    }

    // Rebinds the source (null disconnects it), keeping the active state.
    void SetSource(Src* source)
    {
        const bool wasActive = m_active;
        Enable(false);
        if (m_source) {
            m_source->GetValueChangedEvents().RemoveListener(&m_valueCommand);
            m_source->GetBeginCaptureEvent().RemoveListener(&m_begunCommand);
            m_source->GetEndCaptureEvent().RemoveListener(&m_endedCommand);
        }
        m_source = source;
        if (m_source) {
            m_source->GetValueChangedEvents().AddListener(&m_valueCommand);
            m_source->GetBeginCaptureEvent().AddListener(&m_begunCommand);
            m_source->GetEndCaptureEvent().AddListener(&m_endedCommand);
        }
        OnSourceChanged();
        Enable(wasActive);
    }

    // Rebinds the target (null drops it). An edit held on the old target ends
    // there; a new target joins the source's running edit.
    void SetTarget(Dst* target)
    {
        const bool moved = target != m_target;
        if (moved)
            EndForwardedCapture();
        m_target = target;
        OnTargetChanged();
        if (moved && m_source && m_source->IsCapturing())
            OnSourceCaptureBegun();
        if (!m_triggerOnModify && m_target)
            OnSourceValueChanged();
    }

    // The source, or null.
    Src* GetSource() const { return m_source; }
    // The target, or null.
    Dst* GetTarget() const { return m_target; }
    // Whether only a change of the source's value transfers.
    bool IsTriggerOnModify() const { return m_triggerOnModify; }
    // Sets whether only a change of the source's value transfers.
    void SetTriggerOnModify(bool onModify) { m_triggerOnModify = onModify; }
    // Whether the link is paused.
    bool IsPaused() const { return m_paused; }

protected:
    // Writes the target from the source.
    virtual void Transfer() = 0;
    // Runs after the link became active.
    virtual void OnActivated() { }
    // Runs after the link became inactive.
    virtual void OnDeactivated() { }
    // What one transfer costs of a change's work budget: a source computed on every read counts what it
    // evaluates.
    virtual int64_t GetTransferWork() const
    {
        return 1 + Core::CWorkBudget::OperationsWork(m_source ? m_source->GetReadCost() : 0.0);
    }
    // Runs after the source was rebound.
    virtual void OnSourceChanged() { }
    // Runs after the target was rebound.
    virtual void OnTargetChanged() { }

    // Begins the target's capture while active and not paused.
    virtual void OnSourceCaptureBegun()
    {
        if (!m_active || m_paused || !m_target || m_captureForwarded)
            return;
        m_captureForwarded = true;
        m_target->BeginCapture();
    }

    // Transfers while active and not paused. A change that comes back while
    // this link transfers (two links driving each other) is not transferred
    // again, so such loops stop; what one change sets off through many links
    // together is bounded by the work budget it opens.
    virtual void OnSourceValueChanged()
    {
        if (!m_active || m_paused || m_transferring)
            return;
        Core::CWorkBudget change;
        if (!Core::CWorkBudget::Take(GetTransferWork()))
            return;
        m_transferring = true;
        Transfer();
        m_transferring = false;
    }

    // Ends the target's capture while active and not paused (a paused link
    // ends it when it resumes or lets go).
    virtual void OnSourceCaptureEnded()
    {
        if (!m_active || m_paused)
            return;
        EndForwardedCapture();
    }

    // Whether the link holds the target's capture.
    bool IsCaptureForwarded() const { return m_captureForwarded; }
    // Ends the target's capture when this link holds it.
    void EndForwardedCapture()
    {
        if (!m_captureForwarded)
            return;
        m_captureForwarded = false;
        if (m_target)
            m_target->EndCapture();
    }

    // Moves the link to the active state a, closing or re-forwarding the
    // source's gesture and transferring once on activation.
    void Activate(bool a)
    {
        if (!m_source) {
            m_active = a;
            return;
        }
        if (!a) {
            if (!m_active)
                return;
            if (m_captureForwarded)
                OnSourceCaptureEnded();
            // Paused, the link took no end from the source: the edit ends with the link.
            if (m_paused)
                EndForwardedCapture();
            m_active = false;
            OnDeactivated();
            return;
        }
        if (m_active)
            return;
        m_active = true;
        if (m_source->IsCapturing())
            OnSourceCaptureBegun();
        OnActivated();
        if (!m_triggerOnModify)
            OnSourceValueChanged();
    }

private:
    Src* m_source;
    Dst* m_target;
    bool m_triggerOnModify;
    bool m_captureForwarded;
    Core::TCommand<TBaseCaptureObjectLink> m_valueCommand;
    Core::TCommand<TBaseCaptureObjectLink> m_begunCommand;
    Core::TCommand<TBaseCaptureObjectLink> m_endedCommand;
    bool m_active;
    bool m_paused;
    bool m_transferring;
    Core::CEventProvider m_enabledChanged;
};

} // namespace DataModel
} // namespace Morvik
