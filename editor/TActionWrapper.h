#pragma once

#include "framework/datamodel/CActionInfo.h"
#include "framework/datamodel/IAction.h"
#include "framework/foundation/core/CEventProvider.h"
#include "framework/foundation/core/Precondition.h"
#include "framework/foundation/core/TCommand.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// A member function of a target presented as a model action that runs at
// once, on the caller's thread. The enabled state may come from the target.
template <class T>
class TActionWrapper : public virtual IAction
{
public:
    // The member run by Execute.
    typedef void (T::*ExecuteMember)();
    // The target's enabled state.
    typedef bool (T::*EnabledGetter)() const;
    // Sets the target's enabled state.
    typedef void (T::*EnabledSetter)(bool);
    // The target's enabled-changed event.
    typedef Core::IEventProvider& (T::*EnabledEventGetter)();

    // Binds execute on target (neither owned); null members mean none.
    TActionWrapper(T* target, ExecuteMember execute, EnabledGetter getter = nullptr,
        EnabledEventGetter eventGetter = nullptr, EnabledSetter setter = nullptr)
        : m_execute(target, execute)
        , m_target(target)
        , m_getter(getter)
        , m_setter(setter)
        , m_eventGetter(eventGetter)
        , m_forwarder(this, &TActionWrapper::ForwardEnabledChanged)
        , m_enabled(true)
    {
        MORVIK_PRECONDITION(target && execute);
        if (m_eventGetter)
            (m_target->*m_eventGetter)().AddListener(m_forwarder);
    }

    // Leaves the target's event.
    ~TActionWrapper() override
    {
        if (m_eventGetter)
            (m_target->*m_eventGetter)().RemoveListener(&m_forwarder);
    }

    TActionWrapper(const TActionWrapper&) = delete;
    TActionWrapper& operator=(const TActionWrapper&) = delete;

    // The getter's answer (remembered) when there is one, else the flag.
    bool IsEnabled() const override
    {
        if (m_getter)
            m_enabled = (m_target->*m_getter)();
        return m_enabled;
    }

    // Notified when the enabled state changed.
    Core::IEventProvider& EnabledChangedEvent() override { return m_enabledChanged; }

    // The label (name) and comment.
    IActionInfo& GetInfo() override { return m_info; }

    // Stores the state and passes it to the setter; the target's own event
    // reports the change when it has both a setter and an event.
    void Enable(bool enabled) override
    {
        if (enabled == m_enabled)
            return;
        m_enabled = enabled;
        if (m_setter)
            (m_target->*m_setter)(enabled);
        if (!(m_setter && m_eventGetter))
            m_enabledChanged.Notify();
    }

    // Runs the member now.
    void Execute() override { m_execute.Execute(); }

private:
    void ForwardEnabledChanged() { m_enabledChanged.Notify(); }

    CActionInfo m_info;
    Core::TCommand<T> m_execute;
    T* m_target;
    EnabledGetter m_getter;
    EnabledSetter m_setter;
    EnabledEventGetter m_eventGetter;
    Core::CEventProvider m_enabledChanged;
    Core::TCommand<TActionWrapper> m_forwarder;
    mutable bool m_enabled;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
