#pragma once

#include <cstdint>

#include "framework/foundation/core/IEnable.h"
#include "framework/foundation/system/CMTEventProvider.h"
#include "framework/foundation/system/CMessageLoop.h"
#include "framework/foundation/system/CTimerWithThreadSynchronization.h"
#include "framework/foundation/system/IThreadInvoker.h"
#include "framework/foundation/system/ITimerProvider.h"

namespace Morvik {
namespace System {

// A timer provider whose clock runs on a private message-loop thread while
// every tick runs on the target invoker's thread. Timers registered while
// disabled tick once it is enabled.
class CThreadedTimer : public virtual ITimerProvider, public virtual Core::IEnable
{
public:
    // Delivers ticks through target (not owned); starts the clock thread when enabled.
    CThreadedTimer(IThreadInvoker* target, bool enabled);
    // Stops and joins the clock thread before freeing what it uses.
    ~CThreadedTimer() override;

    CThreadedTimer(const CThreadedTimer&) = delete;
    CThreadedTimer& operator=(const CThreadedTimer&) = delete;

    // Runs the command about every period ms on the target's thread.
    void AddTimer(int32_t periodMs, Core::ICommand* command) override;
    // Removes the command's timer; deletes the command and nulls the pointer when asked.
    void RemoveTimer(Core::ICommand*& command, bool deleteIt) override;
    // The command's tick is posted at once.
    void Wake(Core::ICommand* command) override;
    // Starts or stops (and joins) the clock thread; the same state changes nothing.
    void Enable(bool enabled) override;
    // Whether the timer is enabled.
    bool IsEnabled() const override;
    // Notified after every change of the enabled state.
    Core::IEventProvider& EnabledChangedEvent() override;

private:
    IThreadInvoker* m_target;
    CMessageLoop m_loop;
    CTimerWithThreadSynchronization m_timer;
    bool m_enabled;
    CMTEventProvider m_enabledChanged;
};

} // namespace System
} // namespace Morvik
