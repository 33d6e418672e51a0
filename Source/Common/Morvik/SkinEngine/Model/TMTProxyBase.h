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

// What the thread proxies share: a read-only object C of a model on another
// thread, seen on the target thread through the copy kept in Store and a
// copy of its capture state. The source side records what the source
// reports and posts an update to the target thread when it matters; events
// fire on the target thread only. Built and destroyed on the target thread.
template <class C, class Info, class Store>
class TMTProxyBase : public virtual TIConstCaptureObjectProxy<C>
{
public:
    // What GetValue answers.
    typedef typename Store::Value Value;

    // Over source (not owned), published on target's thread and read on
    // sourceThread's (either invoker may be null for the calling thread).
    TMTProxyBase(C& source, System::IThreadInvoker* target, System::IThreadInvoker* sourceThread)
        : m_target(target)
        , m_sourceThread(sourceThread)
        , m_source(&source)
        , m_onBegun(this, &TMTProxyBase::OnSourceCaptureBegun)
        , m_onEnded(this, &TMTProxyBase::OnSourceCaptureEnded)
        , m_onChanged(this, &TMTProxyBase::OnSourceValueChanged)
        , m_update(new Objects::CProxyPostCommand(&TMTProxyBase::RunUpdate, this))
        , m_captureState(new Objects::CProxyPostCommand(&TMTProxyBase::RunPublishCaptureState, this))
    {
        Objects::RunOnThread(m_sourceThread, [this] { ConnectToSource(); });
        if (m_publishedCapture.load())
            m_captureBegun.Notify();
    }

    // Detaches from the source on its thread; posts still queued find nothing.
    ~TMTProxyBase() override
    {
        Objects::RunOnThread(m_sourceThread, [this] { DisconnectFromSource(); });
        m_update->Retire();
        m_captureState->Retire();
    }

    TMTProxyBase(const TMTProxyBase&) = delete;
    TMTProxyBase& operator=(const TMTProxyBase&) = delete;

    Core::IEventProvider& GetValueChangedEvents() override { return m_valueChanged; }
    // The published value.
    typename Store::Value GetValue() const override { return m_store.Get(); }
    // The source's own description (not copied).
    const Info& GetInfo() const override { return static_cast<const C*>(m_source)->GetInfo(); }
    // The source's own description (not copied).
    Info& GetInfo() override { return m_source->GetInfo(); }
    Core::IEventProvider& GetBeginCaptureEvent() override { return m_captureBegun; }
    Core::IEventProvider& GetEndCaptureEvent() override { return m_captureEnded; }
    // The published capture state.
    bool IsCapturing() const override { return m_publishedCapture.load(); }

    // Publishes what the source sent last, announcing a change (target thread).
    void Update() override
    {
        if (m_store.Publish())
            m_valueChanged.Notify();
    }

protected:
    // Writes value to source on its thread, publishing it as Store decides.
    template <class W>
    void WriteSource(W& source, Value value)
    {
        const bool announce = m_store.BeforeWrite(value);
        W* writable = &source;
        // The caller's value stays valid while the source thread runs the write.
        Objects::RunOnThread(m_sourceThread, [writable, &value] { writable->SetValue(value); });
        m_store.AfterWrite();
        if (announce)
            m_valueChanged.Notify();
    }

    // Begins (or ends) an edit of source on its thread; the published state
    // changes at once and is announced once.
    template <class W>
    void CaptureSource(W& source, bool begin)
    {
        const bool was = m_publishedCapture.exchange(begin);
        W* writable = &source;
        Objects::RunOnThread(m_sourceThread, [writable, begin] {
            if (begin)
                writable->BeginCapture();
            else
                writable->EndCapture();
        });
        if (was != begin)
            (begin ? m_captureBegun : m_captureEnded).Notify();
    }

private:
    static void RunUpdate(void* proxy) { static_cast<TMTProxyBase*>(proxy)->Update(); }
    static void RunPublishCaptureState(void* proxy) { static_cast<TMTProxyBase*>(proxy)->PublishCaptureState(); }

    void ConnectToSource()
    {
        m_source->GetBeginCaptureEvent().AddListener(m_onBegun);
        m_source->GetEndCaptureEvent().AddListener(m_onEnded);
        m_source->GetValueChangedEvents().AddListener(m_onChanged);
        m_store.Connect(*m_source);
        m_publishedCapture.store(m_source->IsCapturing());
        m_latestCapture.store(m_source->IsCapturing());
    }

    void DisconnectFromSource()
    {
        m_source->GetBeginCaptureEvent().RemoveListener(&m_onBegun);
        m_source->GetEndCaptureEvent().RemoveListener(&m_onEnded);
        m_source->GetValueChangedEvents().RemoveListener(&m_onChanged);
        m_store.Disconnect();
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
        if (m_store.Receive(*m_source))
            Post(*m_update);
    }

    void PublishCaptureState()
    {
        const bool latest = m_latestCapture.load();
        if (m_publishedCapture.exchange(latest) == latest)
            return;
        (latest ? m_captureBegun : m_captureEnded).Notify();
    }

    Core::CEventProvider m_valueChanged;
    Core::CEventProvider m_captureBegun;
    Core::CEventProvider m_captureEnded;
    System::IThreadInvoker* m_target;
    System::IThreadInvoker* m_sourceThread;
    Store m_store;
    std::atomic<bool> m_publishedCapture{false};
    std::atomic<bool> m_latestCapture{false};
    C* m_source;
    Core::TCommand<TMTProxyBase> m_onBegun;
    Core::TCommand<TMTProxyBase> m_onEnded;
    Core::TCommand<TMTProxyBase> m_onChanged;
    Objects::CProxyPostCommand* m_update;
    Objects::CProxyPostCommand* m_captureState;
};

} // namespace DataModel
} // namespace Morvik
