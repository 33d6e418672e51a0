#pragma once

#include <atomic>
#include <memory>
#include <mutex>

#include "Source/Common/Morvik/SkinEngine/Model/CProxyPostCommand.h"
#include "Source/Common/Morvik/SkinEngine/Model/TProxyCallCommand.h"
#include "framework/datamodel/TIConstCaptureObjectProxy.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/TCommand.h"

namespace Morvik {
namespace DataModel {

// A read-only curve or surface C of a model on another thread: the target
// side reads its own clone of the source's function F; each source change
// leaves a newer clone pending and posts one update while none is pending.
template <class C, class Info, class F>
class TConstObjectMTProxy : public virtual TIConstCaptureObjectProxy<C>
{
public:
    // Over source (not owned), published on target's thread and read on
    // sourceThread's (either invoker may be null for the calling thread).
    TConstObjectMTProxy(C& source, System::IThreadInvoker* target, System::IThreadInvoker* sourceThread)
        : m_target(target)
        , m_sourceThread(sourceThread)
        , m_source(&source)
        , m_onBegun(this, &TConstObjectMTProxy::OnSourceCaptureBegun)
        , m_onEnded(this, &TConstObjectMTProxy::OnSourceCaptureEnded)
        , m_onChanged(this, &TConstObjectMTProxy::OnSourceValueChanged)
        , m_update(new Objects::CProxyPostCommand(&TConstObjectMTProxy::RunUpdate, this))
        , m_captureState(new Objects::CProxyPostCommand(&TConstObjectMTProxy::RunPublishCaptureState, this))
    {
        Objects::RunOnThread(m_sourceThread, [this] { ConnectToSource(); });
        if (m_publishedCapture.load())
            m_captureBegun.Notify();
    }

    // Detaches from the source on its thread; posts still queued find nothing.
    ~TConstObjectMTProxy() override
    {
        Objects::RunOnThread(m_sourceThread, [this] { DisconnectFromSource(); });
        m_update->Retire();
        m_captureState->Retire();
    }

    TConstObjectMTProxy(const TConstObjectMTProxy&) = delete;
    TConstObjectMTProxy& operator=(const TConstObjectMTProxy&) = delete;

    Core::IEventProvider& GetValueChangedEvents() override { return m_valueChanged; }
    // The published copy of the function.
    const F& GetValue() const override { return *m_current; }
    // The source's own description (not copied).
    const Info& GetInfo() const override { return static_cast<const C*>(m_source)->GetInfo(); }
    // The source's own description (not copied).
    Info& GetInfo() override { return m_source->GetInfo(); }
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_captureBegun; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_captureEnded; }
    // The published capture state.
    bool IsCapturing() const override { return m_publishedCapture.load(); }

    // Makes the pending copy current and announces it (target thread).
    void Update() override
    {
        std::unique_ptr<F> pending;
        {
            std::lock_guard<std::mutex> lock(m_pendingLock);
            pending.reset(m_pending);
            m_pending = nullptr;
        }
        if (!pending)
            return;
        m_current.reset(pending.release());
        m_valueChanged.Notify();
    }

protected:
    // Replaces the published copy (target thread).
    void SetCurrent(F* function) { m_current.reset(function); }
    // Sets the published capture flag and answers its previous state.
    bool ExchangePublishedCapture(bool captured) { return m_publishedCapture.exchange(captured); }
    // The thread the source lives on.
    System::IThreadInvoker* SourceThread() const { return m_sourceThread; }
    void NotifyCaptureBegun() { m_captureBegun.Notify(); }
    void NotifyCaptureEnded() { m_captureEnded.Notify(); }

private:
    static void RunUpdate(void* proxy) { static_cast<TConstObjectMTProxy*>(proxy)->Update(); }
    static void RunPublishCaptureState(void* proxy) { static_cast<TConstObjectMTProxy*>(proxy)->PublishCaptureState(); }

    void ConnectToSource()
    {
        m_source->GetBeginCaptureEvent().AddListener(m_onBegun);
        m_source->GetEndCaptureEvent().AddListener(m_onEnded);
        m_source->GetValueChangedEvents().AddListener(m_onChanged);
        m_current.reset(static_cast<F*>(m_source->GetValue().Clone()));
        m_publishedCapture.store(m_source->IsCapturing());
        m_latestCapture.store(m_source->IsCapturing());
    }

    void DisconnectFromSource()
    {
        m_source->GetBeginCaptureEvent().RemoveListener(&m_onBegun);
        m_source->GetEndCaptureEvent().RemoveListener(&m_onEnded);
        m_source->GetValueChangedEvents().RemoveListener(&m_onChanged);
        std::lock_guard<std::mutex> lock(m_pendingLock);
        delete m_pending;
        m_pending = nullptr;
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
        F* clone = static_cast<F*>(m_source->GetValue().Clone());
        bool wasPending = false;
        {
            std::lock_guard<std::mutex> lock(m_pendingLock);
            wasPending = m_pending != nullptr;
            delete m_pending;
            m_pending = clone;
        }
        if (!wasPending)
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
    std::mutex m_pendingLock;
    std::unique_ptr<F> m_current;
    F* m_pending = nullptr;
    std::atomic<bool> m_publishedCapture{false};
    std::atomic<bool> m_latestCapture{false};
    C* m_source;
    Core::TCommand<TConstObjectMTProxy> m_onBegun;
    Core::TCommand<TConstObjectMTProxy> m_onEnded;
    Core::TCommand<TConstObjectMTProxy> m_onChanged;
    Objects::CProxyPostCommand* m_update;
    Objects::CProxyPostCommand* m_captureState;
};

} // namespace DataModel
} // namespace Morvik
