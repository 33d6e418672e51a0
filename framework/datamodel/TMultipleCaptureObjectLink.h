#pragma once

#include "framework/datamodel/IDisconnectAndPause.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/CWorkBudget.h"
#include "framework/foundation/core/IEnable.h"
#include "framework/foundation/core/TArgCommand.h"
#include "framework/foundation/core/TArgCommandWrapper.h"

#include <cstdint>
#include <vector>

namespace Morvik {
namespace DataModel {

// Combines any number of source captures into every target capture: a
// source's change transfers the combination, a source's edit gesture is one
// gesture on the targets. Built disabled; owns neither sources nor targets.
// Guards keep a transfer or a forwarded gesture from re-entering itself, so a
// capture that is source and target, or links that feed each other, stop. A
// gesture the link began on a target ends when a source's gesture ends, even
// while the link is disabled or paused, or when the link lets the target go.
template <class TSource, class TTarget>
class TMultipleCaptureObjectLink : public virtual Core::IEnable, public virtual IDisconnectAndPause
{
public:
    // No source, no target, disabled.
    TMultipleCaptureObjectLink()
        : m_enabled(false)
        , m_paused(false)
        , m_triggerOnModify(false)
        , m_transferring(false)
        , m_beginningCapture(false)
        , m_endingCapture(false)
    {
    }

    // Stops listening to every source; ends the gestures it began.
    ~TMultipleCaptureObjectLink() override
    {
        Enable(false);
        EndBegunTargets(nullptr);
        RemoveSources();
    }

    TMultipleCaptureObjectLink(const TMultipleCaptureObjectLink&) = delete;
    TMultipleCaptureObjectLink& operator=(const TMultipleCaptureObjectLink&) = delete;

    // Whether the link reacts to its sources.
    bool IsEnabled() const override { return m_enabled; }
    // Notified when the enabled state changed.
    Core::IEventProvider& EnabledChangedEvent() override { return m_enabledChanged; }

    // Enabling forwards a running source gesture and, unless trigger-on-modify,
    // transfers once; disabling leaves begun target gestures to the source's end.
    void Enable(bool enabled) override
    {
        if (enabled == m_enabled)
            return;
        m_enabled = enabled;
        if (enabled) {
            if (!m_paused && AnySourceCaptured())
                BeginTargets(nullptr);
            if (!m_triggerOnModify && !m_paused)
                GuardedTransfer(nullptr);
        }
        m_enabledChanged.Notify();
    }

    // A paused link ignores its sources; resuming re-synchronises.
    void Pause(bool paused) override
    {
        if (paused == m_paused)
            return;
        m_paused = paused;
        if (!paused && m_enabled) {
            Enable(false);
            Enable(true);
        }
    }

    // Resumes as a modify-only link does, which transfers nothing until a
    // source changes again.
    void ResumeAsRestored() override
    {
        const bool onModify = m_triggerOnModify;
        m_triggerOnModify = true;
        Pause(false);
        m_triggerOnModify = onModify;
    }

    // Forgets every source and target, ending the gestures it began on them;
    // enabled and paused stay.
    void Disconnect() override
    {
        EndBegunTargets(nullptr);
        m_targets.clear();
        RemoveSources();
        OnDisconnected();
    }

    // Appends a source (null is ignored); transfers it when enabled.
    void AddSource(TSource* source)
    {
        if (!source)
            return;
        Entry entry;
        entry.source = source;
        entry.begun = NewCommand(&TMultipleCaptureObjectLink::OnCaptureBegun, source);
        entry.ended = NewCommand(&TMultipleCaptureObjectLink::OnCaptureEnded, source);
        entry.changed = NewCommand(&TMultipleCaptureObjectLink::OnValueChanged, source);
        source->GetBeginCaptureEvent().AddListener(entry.begun);
        source->GetEndCaptureEvent().AddListener(entry.ended);
        source->GetValueChangedEvents().AddListener(entry.changed);
        m_sources.push_back(entry);
        OnSourceAdded();
        if (m_enabled && !m_triggerOnModify && !m_paused)
            GuardedTransfer(source);
    }

    // Appends a target (null is ignored), which joins a running source
    // gesture; writes it when enabled.
    void AddTarget(TTarget* target)
    {
        if (!target)
            return;
        m_targets.push_back(target);
        if (m_enabled && !m_paused && AnySourceCaptured())
            BeginTargets(nullptr);
        if (m_enabled && !m_triggerOnModify && !m_paused)
            GuardedTransfer(nullptr);
    }

    // Whether only a source's value change transfers.
    bool IsTriggerOnModify() const { return m_triggerOnModify; }
    // Sets whether only a source's value change transfers.
    void SetTriggerOnModify(bool onModify) { m_triggerOnModify = onModify; }
    // Whether the link is paused.
    bool IsPaused() const { return m_paused; }

protected:
    // Combines the sources and writes the targets; trigger is the source
    // whose change caused it, or null.
    virtual void Transfer(TSource* trigger) = 0;
    // Runs after a source was added.
    virtual void OnSourceAdded() { }
    // Runs after Disconnect.
    virtual void OnDisconnected() { }
    // What one transfer costs of a change's work budget.
    virtual int64_t GetTransferWork() const { return 1; }

    // Transfers with no trigger when a setting changed (also while paused).
    void Reapply()
    {
        if (m_enabled && !m_triggerOnModify)
            GuardedTransfer(nullptr);
    }

    // Whether target is the same object as source.
    static bool IsSame(TTarget* target, TSource* source) { return source && static_cast<TSource*>(target) == source; }

    // The sources in the order added.
    std::vector<TSource*> GetSources() const
    {
        std::vector<TSource*> sources;
        for (const Entry& entry : m_sources)
            sources.push_back(entry.source);
        return sources;
    }
    // The targets in the order added.
    const std::vector<TTarget*>& GetTargets() const { return m_targets; }

private:
    typedef Core::TArgCommand<TMultipleCaptureObjectLink, TSource*> Handler;
    typedef Core::TArgCommandWrapper<Handler> Listener;

    struct Entry
    {
        TSource* source;
        Core::ICommand* begun;
        Core::ICommand* ended;
        Core::ICommand* changed;
    };

    Core::ICommand* NewCommand(void (TMultipleCaptureObjectLink::*member)(TSource*), TSource* source)
    {
        return new Listener(Handler(this, member), source);
    }

    void RemoveSources()
    {
        for (Entry& entry : m_sources) {
            entry.source->GetBeginCaptureEvent().RemoveListener(entry.begun, true);
            entry.source->GetEndCaptureEvent().RemoveListener(entry.ended, true);
            entry.source->GetValueChangedEvents().RemoveListener(entry.changed, true);
        }
        m_sources.clear();
    }

    void GuardedTransfer(TSource* trigger)
    {
        if (m_transferring)
            return;
        Core::CWorkBudget change;
        if (!Core::CWorkBudget::Take(GetTransferWork()))
            return;
        m_transferring = true;
        Transfer(trigger);
        m_transferring = false;
    }

    bool AnySourceCaptured() const
    {
        for (const Entry& entry : m_sources)
            if (entry.source->IsCapturing())
                return true;
        return false;
    }

    void BeginTargets(TSource* except)
    {
        if (m_beginningCapture)
            return;
        m_beginningCapture = true;
        for (TTarget* target : std::vector<TTarget*>(m_targets)) {
            if (!IsSame(target, except) && !target->IsCapturing()) {
                m_begun.push_back(target);
                target->BeginCapture();
            }
        }
        m_beginningCapture = false;
    }

    void OnValueChanged(TSource* source)
    {
        if (m_enabled && !m_paused)
            GuardedTransfer(source);
    }

    void OnCaptureBegun(TSource* source)
    {
        if (m_enabled && !m_paused)
            BeginTargets(source);
    }

    void OnCaptureEnded(TSource* source)
    {
        if (m_endingCapture)
            return;
        if (!m_enabled || m_paused) {
            // Ignoring its sources, the link still ends what it began: nothing else would.
            EndBegunTargets(source);
            return;
        }
        m_endingCapture = true;
        for (TTarget* target : std::vector<TTarget*>(m_targets))
            if (!IsSame(target, source) && target->IsCapturing())
                target->EndCapture();
        m_begun.clear();
        m_endingCapture = false;
    }

    // Ends the gestures the link began that still run, but that of except.
    void EndBegunTargets(TSource* except)
    {
        if (m_endingCapture)
            return;
        m_endingCapture = true;
        std::vector<TTarget*> begun;
        begun.swap(m_begun);
        for (TTarget* target : begun)
            if (!IsSame(target, except) && target->IsCapturing())
                target->EndCapture();
        m_endingCapture = false;
    }

    std::vector<Entry> m_sources;
    std::vector<TTarget*> m_targets;
    // The targets whose gesture the link began and has not ended.
    std::vector<TTarget*> m_begun;
    bool m_enabled;
    bool m_paused;
    bool m_triggerOnModify;
    bool m_transferring;
    bool m_beginningCapture;
    bool m_endingCapture;
    Core::CEventProvider m_enabledChanged;
};

} // namespace DataModel
} // namespace Morvik
