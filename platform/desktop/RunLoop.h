#pragma once
// One run loop per thread: timers and posted tasks, run when the thread
// turns the loop. Time comes from the monotonic clock, which tests drive
// with ManualClock; nothing here sleeps unless asked to wait for a task.
// Work that comes from another thread (a task posted, a timer woken) also
// makes the loop's wake descriptor readable, so a host's loop that sleeps on
// its own input wakes for it too.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <map>
#include <mutex>

namespace Platform {
namespace Desktop {

class RunLoop
{
public:
    // A timer's identity; 0 is none.
    typedef uint64_t TimerId;

    // The run loop of the calling thread, created at its first call.
    static RunLoop* Current();
    // Closes the wake descriptor.
    ~RunLoop();

    // Adds a timer firing first at now + interval, then every interval (once when not repeating).
    TimerId AddTimer(uint64_t intervalMs, bool repeating, std::function<void()> callback);
    // Removes a timer; answers whether it existed.
    bool RemoveTimer(TimerId id);
    // How many timers are set.
    size_t GetTimerCount() const;
    // Milliseconds of the clock until the loop has work: 0 with a task posted or a timer due, -1 without timers.
    int64_t GetMsToNextWork();
    // Posts a task from any thread.
    void Post(std::function<void()> task);
    // From any thread: the timer is due now (its interval counts from its next firing); nothing when it is gone.
    void WakeTimer(TimerId id);
    // A descriptor that turns readable when a task is posted or a timer woken, made at the first call (-1 when
    // none could be made); the loop's turns empty it. The loop keeps it open for its life.
    int GetWakeDescriptor();

    // Runs the tasks posted so far and the timers due by the clock; answers how many ran.
    int32_t RunPending();
    // Advances a manual clock by ms in timer steps, firing each timer at its due time; then RunPending.
    int32_t AdvanceAndRun(uint64_t ms);
    // Waits up to timeoutMs of real time for a posted task and runs what is pending; answers how many ran.
    int32_t WaitAndRun(uint64_t timeoutMs);

    // The clock milliseconds the loop uses.
    static uint64_t Now();

    // The question of whoever turns this loop (a host) whether its session is ending (a stop asked for, its
    // window closed, its display gone); null: it never is. Asked on the loop's own thread alone, each time:
    // timers stop firing while it answers yes, and a paint on this thread skips what it has left to draw.
    // Reads that may end early for a stop are handed a stop check of their own instead.
    void SetStopCheck(bool (*pending)(void* context), void* context);
    // Whether the check answers that the session is ending.
    bool IsStopPending() const;

private:
    struct CTimer
    {
        uint64_t due;
        uint64_t interval;
        bool repeating;
        std::function<void()> callback;
    };

    RunLoop();
    RunLoop(const RunLoop&) = delete;
    RunLoop& operator=(const RunLoop&) = delete;
    bool FireNextDue(uint64_t now);
    // Makes the wake descriptor readable, once until a turn empties it.
    void SignalWake();
    // Moves the due times by the clock's jumps since the last call, so that a
    // timer set before a manual clock came or went keeps what was left of its
    // interval (called with the mutex held).
    void FollowClockJumps();

    mutable std::mutex m_mutex;
    std::condition_variable m_posted;
    std::deque<std::function<void()>> m_tasks;
    std::map<TimerId, CTimer> m_timers;
    TimerId m_nextId = 1;
    int64_t m_clockJumps;
    std::atomic<int> m_wakeDescriptor{-1};
    // Set and asked on the loop's own thread.
    bool (*m_stopCheck)(void*) = nullptr;
    void* m_stopContext = nullptr;
    std::atomic<bool> m_wakeSignalled{false};
};

} // namespace Desktop
} // namespace Platform
