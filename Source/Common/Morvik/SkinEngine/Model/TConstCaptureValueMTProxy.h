#pragma once

#include <atomic>

#include "Source/Common/Morvik/SkinEngine/Model/CProxyPostCommand.h"
#include "Source/Common/Morvik/SkinEngine/Model/TProxyCallCommand.h"
#include "framework/datamodel/TIConstCaptureObjectProxy.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/system/IThreadInvoker.h"

namespace Morvik {
namespace DataModel {

// A read-only object C of a model on another thread, seen on the target
// thread through a copy of its value (kept in a Holder) and capture state.
// The source side records what the source reports and posts an update to
// the target thread when it differs from what is published; events fire on
// the target thread only. Built and destroyed on the target thread.
template <class C, class Info, class T, class Holder>
class TConstCaptureValueMTProxy : public virtual TIConstCaptureObjectProxy<C>
{
public:
    // Over source (not owned), published on target's thread and read on
    // sourceThread's (either invoker may be null for the calling thread).
    TConstCaptureValueMTProxy(C& source, System::IThreadInvoker* target, System::IThreadInvoker* sourceThread)
        : m_target(target)
        , m_sourceThread(sourceThread)
        , m_source(&source)
        , m_onBegun(this, &TConstCaptureValueMTProxy::OnSourceCaptureBegun)
        , m_onEnded(this, &TConstCaptureValueMTProxy::OnSourceCaptureEnded)
        , m_onChanged(this, &TConstCaptureValueMTProxy::OnSourceValueChanged)
        , m_update(new Objects::CProxyPostCommand(&TConstCaptureValueMTProxy::RunUpdate, this))
        , m_captureState(new Objects::CProxyPostCommand(&TConstCaptureValueMTProxy::RunPublishCaptureState, this))
    {
        Objects::RunOnThread(m_sourceThread, [this] { ConnectToSource(); });
        if (m_publishedCapture.load())
            m_captureBegun.Notify();
    }

    // Detaches from the source on its thread; posts still queued find nothing.
    ~TConstCaptureValueMTProxy() override
    {
        Objects::RunOnThread(m_sourceThread, [this] { DisconnectFromSource(); });
        m_update->Retire();
        m_captureState->Retire();
    }

    TConstCaptureValueMTProxy(const TConstCaptureValueMTProxy&) = delete;
    TConstCaptureValueMTProxy& operator=(const TConstCaptureValueMTProxy&) = delete;

    Core::IEventProvider& GetValueChangedEvents() override { return m_valueChanged; }
    // The published value.
    T GetValue() const override { return m_published.Get(); }
    // The source's own description (not copied).
    const Info& GetInfo() const override { return static_cast<const C*>(m_source)->GetInfo(); }
    // The source's own description (not copied).
    Info& GetInfo() override { return m_source->GetInfo(); }
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_captureBegun; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_captureEnded; }
    // The published capture state.
    bool IsCapturing() const override { return m_publishedCapture.load(); }

    // Publishes the latest value received when it differs (target thread).
    void Update() override
    {
        if (m_published.TakeFrom(m_latest))
            m_valueChanged.Notify();
    }

protected:
    // The published value holder.
    Holder& Published() { return m_published; }
    // Sets the published capture flag and answers its previous state.
    bool ExchangePublishedCapture(bool captured) { return m_publishedCapture.exchange(captured); }
    // The thread the source lives on.
    System::IThreadInvoker* SourceThread() const { return m_sourceThread; }
    // Fires the events of the target side.
    void NotifyValueChanged() { m_valueChanged.Notify(); }
    void NotifyCaptureBegun() { m_captureBegun.Notify(); }
    void NotifyCaptureEnded() { m_captureEnded.Notify(); }

private:
    static void RunUpdate(void* proxy) { static_cast<TConstCaptureValueMTProxy*>(proxy)->Update(); }
    static void RunPublishCaptureState(void* proxy)
    {
        static_cast<TConstCaptureValueMTProxy*>(proxy)->PublishCaptureState();
    }

    void ConnectToSource()
    {
        m_source->GetBeginCaptureEvent().AddListener(m_onBegun);
        m_source->GetEndCaptureEvent().AddListener(m_onEnded);
        m_source->GetValueChangedEvents().AddListener(m_onChanged);
        m_published.Set(m_source->GetValue());
        m_latest.TakeFrom(m_published);
        m_publishedCapture.store(m_source->IsCapturing());
        m_latestCapture.store(m_source->IsCapturing());
    }

    void DisconnectFromSource()
    {
        m_source->GetBeginCaptureEvent().RemoveListener(&m_onBegun);
        m_source->GetEndCaptureEvent().RemoveListener(&m_onEnded);
        m_source->GetValueChangedEvents().RemoveListener(&m_onChanged);
    }

    void Post(Objects::CProxyPostCommand& command)
    {
        if (m_target)
            command.Post(*m_target);
        else
            command.Execute();
    }

    void OnSourceCaptureBegun()
    {
        m_latestCapture.store(true);
        if (!m_publishedCapture.load())
            Post(*m_captureState);
    }

    void OnSourceCaptureEnded()
    {
        m_latestCapture.store(false);
        if (m_publishedCapture.load())
            Post(*m_captureState);
    }

    void OnSourceValueChanged()
    {
        m_latest.Set(m_source->GetValue());
        if (m_published.Differs(m_latest.Get()))
            Post(*m_update);
    }

    void PublishCaptureState()
    {
        const bool latest = m_latestCapture.load();
        if (m_publishedCapture.exchange(latest) == latest)
            return;
        if (latest)
            m_captureBegun.Notify();
        else
            m_captureEnded.Notify();
    }

    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    System::IThreadInvoker* m_target;
    System::IThreadInvoker* m_sourceThread;
    Holder m_published;
    Holder m_latest;
    std::atomic<bool> m_publishedCapture{false};
    std::atomic<bool> m_latestCapture{false};
    C* m_source;
    Core::TCommand<TConstCaptureValueMTProxy> m_onBegun;
    Core::TCommand<TConstCaptureValueMTProxy> m_onEnded;
    Core::TCommand<TConstCaptureValueMTProxy> m_onChanged;
    Objects::CProxyPostCommand* m_update;
    Objects::CProxyPostCommand* m_captureState;
};

} // namespace DataModel
} // namespace Morvik
