#pragma once

#include "framework/datamodel/CActionInfo.h"
#include "framework/datamodel/IConstAction.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/Precondition.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/system/IThreadInvoker.h"

#include <memory>
#include <mutex>

namespace Morvik {
namespace DataModel {
namespace Objects {

// A member function of a target presented as a model action whose execution
// is queued on a thread invoker and runs later on the invoker's thread. A
// call still queued when the wrapper is destroyed does nothing when it comes.
template <class T>
class TConstAsyncActionWrapper : public virtual IConstAction
{
public:
    // The member the queued call runs.
    typedef void (T::*ExecuteMember)();
    // The target's enabled state.
    typedef bool (T::*EnabledGetter)() const;
    // The target's enabled-changed event.
    typedef Core::IEventProvider& (T::*EnabledEventGetter)();

    // Binds execute on target through invoker (none owned); null members mean none.
    TConstAsyncActionWrapper(T* target, ExecuteMember execute, System::IThreadInvoker* invoker,
        EnabledGetter getter = nullptr, EnabledEventGetter eventGetter = nullptr)
        : m_target(target)
        , m_execute(execute)
        , m_invoker(invoker)
        , m_getter(getter)
        , m_eventGetter(eventGetter)
        , m_forwarder(this, &TConstAsyncActionWrapper::ForwardEnabledChanged)
        , m_life(std::make_shared<CLife>())
    {
        MORVIK_PRECONDITION(target && execute);
        if (m_eventGetter)
            (m_target->*m_eventGetter)().AddListener(m_forwarder);
    }

    // Leaves the target's event; calls still queued become no-ops (waits for one that is running
    // on another thread).
    ~TConstAsyncActionWrapper() override
    {
        {
            std::lock_guard<std::recursive_mutex> hold(m_life->m_lock);
            m_life->m_alive = false;
        }
        if (m_eventGetter)
            (m_target->*m_eventGetter)().RemoveListener(&m_forwarder);
    }

    TConstAsyncActionWrapper(const TConstAsyncActionWrapper&) = delete;
    TConstAsyncActionWrapper& operator=(const TConstAsyncActionWrapper&) = delete;

    // The getter's answer, true without one.
    bool IsEnabled() const override { return m_getter ? (m_target->*m_getter)() : true; }

    // Notified when the target's enabled event fires.
    Core::IEventProvider& EnabledChangedEvent() override { return m_enabledChanged; }

    // The label (name) and comment.
    IActionInfo& GetInfo() override { return m_info; }

    // Queues one call and returns at once; nothing without an invoker.
    void Execute() override
    {
        if (m_invoker)
            m_invoker->InvokeAsync(new CQueuedCall(m_life, m_target, m_execute), true);
    }

private:
    // Whether the wrapper (and so its target) still exists, shared with the queued calls.
    struct CLife
    {
        std::recursive_mutex m_lock;
        bool m_alive = true;
    };

    // One queued call, owned by the invoker.
    class CQueuedCall : public virtual Core::ICommand
    {
    public:
        CQueuedCall(std::shared_ptr<CLife> life, T* target, ExecuteMember member)
            : m_life(std::move(life)), m_target(target), m_member(member)
        {
        }
        void Execute() override
        {
            std::lock_guard<std::recursive_mutex> hold(m_life->m_lock);
            if (m_life->m_alive)
                (m_target->*m_member)();
        }

    private:
        std::shared_ptr<CLife> m_life;
        T* m_target;
        ExecuteMember m_member;
    };

    void ForwardEnabledChanged() { m_enabledChanged.Notify(); }

    CActionInfo m_info;
    T* m_target;
    ExecuteMember m_execute;
    System::IThreadInvoker* m_invoker;
    EnabledGetter m_getter;
    EnabledEventGetter m_eventGetter;
    Core::CEventProvider m_enabledChanged;
    Core::TCommand<TConstAsyncActionWrapper> m_forwarder;
    std::shared_ptr<CLife> m_life;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
