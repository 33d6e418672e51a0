#pragma once

#include <pthread.h>

#include <atomic>
#include <chrono>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <unordered_map>

#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/TOwnership.h"
#include "framework/foundation/system/CCommandThread.h"
#include "framework/foundation/system/CCriticalSection.h"
#include "framework/foundation/system/CEvent.h"
#include "framework/foundation/system/CTimerSerializer.h"
#include "framework/foundation/system/CWaitableEvent.h"
#include "framework/foundation/system/IThreadInvoker.h"
#include "framework/foundation/system/ITimerProvider.h"

namespace Morvik {
namespace System {

// A worker thread with a command queue and precise timers: invoked commands
// and timer commands run on its thread, which sleeps until the next of them.
// Timers keep the system's steady time, also where a host drives the
// process's monotonic clock in steps: on a clock that stands still while the
// host sleeps the thread would wake again and again. Start and Stop belong to
// one owner thread (or the loop thread itself); everything else may be called
// from any thread.
class CMessageLoop : public virtual IThreadInvoker, public virtual ITimerProvider
{
public:
    // Not started; no commands, no timers.
    CMessageLoop();
    // Stops and joins the thread, then discards queued commands (releasing
    // synchronous callers with a failure) and timers.
    ~CMessageLoop() override;

    CMessageLoop(const CMessageLoop&) = delete;
    CMessageLoop& operator=(const CMessageLoop&) = delete;

    // Starts the thread and returns once it runs (at once when it already
    // runs); false when no thread could be created.
    bool Start();
    // Ends the thread after its current command and waits for it; from the
    // loop thread itself it returns at once.
    void Stop();
    // Whether the loop thread is inside its run function.
    bool IsStarted() const;

    // Runs the command on the loop thread and waits for it: inline on the loop
    // thread, else before every queued asynchronous command. True once it ran;
    // false for a null command or when the loop discarded it unrun.
    bool InvokeSync(Core::ICommand* command, bool owned) override;
    // Queues the command behind the others; false for a null command.
    bool InvokeAsync(Core::ICommand* command, bool owned) override;
    // Runs the command every period ms on the loop thread; a command that has a
    // timer gets the new period and restarts its count.
    void AddTimer(int32_t periodMs, Core::ICommand* command) override;
    // Removes the command's timer, waiting for a tick of it running on another
    // thread; when deleteIt is set deletes the command and nulls the pointer.
    void RemoveTimer(Core::ICommand*& command, bool deleteIt) override;
    // The command's timer is due now and the loop thread wakes for it.
    void Wake(Core::ICommand* command) override;

    // The loop's timer serializer: timers quantized to 10 ms sharing one timer of this loop.
    ITimerProvider* GetTimerProvider();
    // Restarts the count of every timer of the serializer, so a long job on the
    // loop thread is not followed by a burst of overdue ticks.
    void ResetPendingTimers();
    // Discards queued commands without running them (synchronous callers are
    // released with a failure) and every timer; timer commands are not deleted.
    void Clear();

    // The loop thread's body.
    void Run();

private:
    // Lets tests count queued commands and timers.
    friend struct SMessageLoopProbe;

    struct SQueueEntry
    {
        SQueueEntry(Core::ICommand* c, bool owned, CEvent* done, bool* ran)
            : command(c, owned ? 1 : 0), completion(done), executed(ran)
        {
        }
        Core::TOwnership<Core::ICommand> command;
        CEvent* completion; // the synchronous caller's, null when asynchronous
        bool* executed; // the synchronous caller's result
    };

    typedef std::chrono::steady_clock Clock;

    struct STimerEntry
    {
        Clock::time_point due; // one period after the start of its last tick (or its registration)
        Clock::duration period;
        bool queued; // in m_due, waiting to run
        Core::ICommand* command; // not owned
    };

    bool IsLoopThread() const;
    bool RunNextCommand();
    bool RunNextTimer();
    void ScanTimers();
    void RemoveFromDue(STimerEntry* entry);
    // Frees an entry already unlinked (under the timer lock), once a tick of
    // it running on the loop thread has returned; when called from that tick
    // the loop takes it and frees it afterwards. Releases the timer lock.
    void DiscardTimer(std::unique_ptr<STimerEntry> entry, Core::ILock* timerLock);
    static void ReleaseCaller(SQueueEntry* entry, bool executed);
    // The wait in whole milliseconds for what is left until a timer is due: rounded up, so that the loop does
    // not wake before it.
    static int32_t WaitMsFor(Clock::duration left);
    // The timers' time.
    static Clock::time_point Now() { return Clock::now(); }

    CCriticalSection m_queueLock;
    std::deque<std::unique_ptr<SQueueEntry>> m_queue;
    std::unordered_map<Core::ICommand*, std::unique_ptr<STimerEntry>> m_timers;
    std::list<STimerEntry*> m_due; // observes entries of m_timers
    CCriticalSection m_timerLock;
    std::atomic<bool> m_running;
    std::atomic<bool> m_started;
    CWaitableEvent m_wakeUp;
    CEvent m_startedEvent;
    CCommandThread m_thread;
    int32_t m_waitMs; // loop thread only
    CTimerSerializer m_serializer;
    std::atomic<pthread_t> m_threadId;
    // The timer whose tick runs now (no lock is held while it runs, so the
    // tick may add and remove timers), the entry itself once that tick removed
    // it, and the pulse that ends each tick, for removers waiting on another
    // thread.
    STimerEntry* m_currentTimer;
    std::unique_ptr<STimerEntry> m_currentRemoved;
    CEvent m_tickEnded;
    // A thread was created and not joined yet (owner thread only).
    bool m_joinable;
};

} // namespace System
} // namespace Morvik
