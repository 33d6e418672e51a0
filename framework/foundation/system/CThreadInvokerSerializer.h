#pragma once

#include <atomic>
#include <cstdint>
#include <deque>

#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/IRefreshTime.h"
#include "framework/foundation/core/TOwnership.h"
#include "framework/foundation/system/CCriticalSection.h"
#include "framework/foundation/system/CPollingTimer.h"
#include "framework/foundation/system/IThreadInvoker.h"
#include "framework/foundation/system/ITimerProvider.h"

namespace Morvik {
namespace System {

// Queues asynchronous commands and runs them, in order, on the ticks of a
// timer provider (hardly ticking while the queue stays empty: a command queued
// then wakes the timer); synchronous calls go straight to a target invoker.
class CThreadInvokerSerializer : public virtual IThreadInvoker,
                                 public virtual Core::ICommand,
                                 public virtual Core::IRefreshTime
{
public:
    // Stopped, with an empty queue; neither pointer is owned.
    CThreadInvokerSerializer(IThreadInvoker* target, ITimerProvider* timer, int32_t refreshMs);
    // Deletes the queued commands without running them (owned ones only).
    // Does not stop: the owner calls Stop first.
    ~CThreadInvokerSerializer() override;

    CThreadInvokerSerializer(const CThreadInvokerSerializer&) = delete;
    CThreadInvokerSerializer& operator=(const CThreadInvokerSerializer&) = delete;

    // Registers with the timer at the refresh time; queued commands run from the next tick.
    void Start();
    // Unregisters; queued commands wait for the next start.
    void Stop();

    // Passes the call to the target invoker; false without a target.
    bool InvokeSync(Core::ICommand* command, bool owned) override;
    // Queues the command for the next tick; true.
    bool InvokeAsync(Core::ICommand* command, bool owned) override;
    // Changes the refresh time, re-registering when running.
    void SetRefreshTime(int32_t milliseconds) override;
    // The refresh time in milliseconds.
    int32_t GetRefreshTime() const override;
    // The tick: runs queued commands until the queue is empty or the
    // serializer is stopped, commands queued meanwhile included.
    void Execute() override;

private:
    typedef Core::TOwnership<Core::ICommand> CHolder;

    std::deque<CHolder*> m_queue;
    IThreadInvoker* m_target;
    CCriticalSection m_queueLock;
    CCriticalSection m_drainLock; // taken before the queue lock
    std::atomic<bool> m_running;
    CPollingTimer m_poll;
};

} // namespace System
} // namespace Morvik
