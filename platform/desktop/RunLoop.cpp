/*
 * Keeps a thread's timers and tasks and runs them when that thread turns the loop through
 * RunPending, in which AdvanceAndRun and WaitAndRun also end. One mutex guards the task queue and
 * the timer map; callbacks run outside it, so they may call back into the loop. Work from other
 * threads arrives through Post and WakeTimer, which signal an eventfd once until the next turn
 * clears it. Before due times are read or set, FollowClockJumps shifts them by the jumps of manual
 * clocks.
 */
#include "platform/desktop/RunLoop.h"

#include <algorithm>
#include <chrono>
#include <memory>
#include <sys/eventfd.h>
#include <unistd.h>

#include "platform/clock/MonotonicClock.h"
#include "platform/desktop/ManualClock.h"

namespace Platform {
namespace Desktop {

RunLoop* RunLoop::Current()
{
    // Destroyed when its thread ends, so a pointer handed to another thread for Post must not
    // outlive this one.
    thread_local std::unique_ptr<RunLoop> loop(new RunLoop());
    return loop.get();
}

RunLoop::RunLoop() : m_clockJumps(ManualClock::GetJumps())
{
}

RunLoop::~RunLoop()
{
    const int descriptor = m_wakeDescriptor.load();
    if (descriptor >= 0)
        close(descriptor);
}

void RunLoop::FollowClockJumps()
{
    const int64_t jumps = ManualClock::GetJumps();
    if (jumps == m_clockJumps)
        return;
    for (auto& timer : m_timers) {
        // Due at 5200 with the clock at 5000, a jump of 995000 gives 1000200, still 200 ms away.
        // Signed, because a jump back may pass below zero, which is then held at 0.
        const int64_t due = int64_t(timer.second.due) + (jumps - m_clockJumps);
        timer.second.due = due > 0 ? uint64_t(due) : 0;
    }
    m_clockJumps = jumps;
}

uint64_t RunLoop::Now()
{
    return MonotonicMilliseconds();
}

void RunLoop::SetStopCheck(bool (*pending)(void* context), void* context)
{
    m_stopCheck = pending;
    m_stopContext = context;
}

bool RunLoop::IsStopPending() const
{
    return m_stopCheck && m_stopCheck(m_stopContext);
}

RunLoop::TimerId RunLoop::AddTimer(uint64_t intervalMs, bool repeating, std::function<void()> callback)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    FollowClockJumps();
    TimerId id = m_nextId++;
    m_timers[id] = CTimer{Now() + intervalMs, intervalMs, repeating, std::move(callback)};
    return id;
}

bool RunLoop::RemoveTimer(TimerId id)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_timers.erase(id) > 0;
}

size_t RunLoop::GetTimerCount() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_timers.size();
}

int64_t RunLoop::GetMsToNextWork()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    FollowClockJumps();
    if (!m_tasks.empty())
        return 0;
    if (m_timers.empty())
        return -1;
    uint64_t due = UINT64_MAX;
    for (const auto& timer : m_timers)
        due = std::min(due, timer.second.due);
    const uint64_t now = Now();
    return due > now ? int64_t(due - now) : 0;
}

void RunLoop::Post(std::function<void()> task)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_tasks.push_back(std::move(task));
    }
    m_posted.notify_all();
    SignalWake();
}

void RunLoop::WakeTimer(TimerId id)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        FollowClockJumps();
        const auto timer = m_timers.find(id);
        if (timer == m_timers.end())
            return;
        // The minimum keeps an overdue timer's earlier due time, and with it its place in the
        // firing order.
        timer->second.due = std::min(timer->second.due, Now());
    }
    SignalWake();
}

int RunLoop::GetWakeDescriptor()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_wakeDescriptor.load() >= 0)
        return m_wakeDescriptor.load();
    const int made = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    m_wakeDescriptor = made;
    // Work that came before it was made still wakes the next wait.
    if (made >= 0 && m_wakeSignalled.load()) {
        const uint64_t one = 1;
        (void)!write(made, &one, sizeof one);
    }
    return made;
}

void RunLoop::SignalWake()
{
    // One write until a turn empties it: posts come in bursts.
    if (m_wakeSignalled.exchange(true))
        return;
    // Without a descriptor just the flag stays set, and GetWakeDescriptor writes for it when it
    // makes one.
    const int descriptor = m_wakeDescriptor.load();
    if (descriptor >= 0) {
        const uint64_t one = 1;
        (void)!write(descriptor, &one, sizeof one);
    }
}

bool RunLoop::FireNextDue(uint64_t now)
{
    std::function<void()> callback;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        FollowClockJumps();
        auto next = m_timers.end();
        for (auto it = m_timers.begin(); it != m_timers.end(); ++it) {
            // Strictly less, so of timers due at the same moment the one with the lowest id, added
            // first, fires first.
            if (it->second.due <= now && (next == m_timers.end() || it->second.due < next->second.due))
                next = it;
        }
        if (next == m_timers.end())
            return false;
        // Copied, because the erase below, or a callback that removes its own timer, would destroy
        // the function before or while it runs.
        callback = next->second.callback;
        if (next->second.repeating) {
            // A zero interval would fire forever within one turn.
            next->second.due += next->second.interval ? next->second.interval : 1;
            // Missed firings are dropped: with interval 10, due 100 and now 135, the sum 110 is
            // past, so the next is 145.
            if (next->second.due <= now)
                next->second.due = now + (next->second.interval ? next->second.interval : 1);
        } else {
            m_timers.erase(next);
        }
    }
    // The callback runs unlocked: it may add or remove timers.
    callback();
    return true;
}

int32_t RunLoop::RunPending()
{
    // Emptied first, whatever the flag says (a write may follow the flag by a moment): what comes while the turn
    // runs wakes the next wait.
    m_wakeSignalled = false;
    if (const int descriptor = m_wakeDescriptor.load(); descriptor >= 0) {
        uint64_t count = 0;
        (void)!read(descriptor, &count, sizeof count);
    }
    int32_t ran = 0;
    std::deque<std::function<void()>> tasks;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Swapped out whole: a task that posts itself again waits for the next turn instead of
        // holding this one.
        tasks.swap(m_tasks);
    }
    for (auto& task : tasks) {
        task();
        ++ran;
    }
    // Timers fall behind by as much as the last paint took: an ending session does not catch up on them.
    uint64_t now = Now();
    // now is read once, so time spent in callbacks makes no further timers due in this turn.
    while (!IsStopPending() && FireNextDue(now))
        ++ran;
    return ran;
}

int32_t RunLoop::AdvanceAndRun(uint64_t ms)
{
    int32_t ran = RunPending();
    if (!ManualClock::IsInstalled())
        return ran;
    uint64_t end = Now() + ms;
    // Steps from due time to due time: with timers 30 and 70 ms ahead and ms at 100, the clock
    // halts at 30, 70 and 100, and each callback sees its own due time.
    for (;;) {
        uint64_t next = end;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            FollowClockJumps();
            for (auto& timer : m_timers)
                if (timer.second.due < next)
                    next = timer.second.due;
        }
        uint64_t now = Now();
        if (next > now)
            ManualClock::Advance(next - now);
        ran += RunPending();
        // A pending stop must end the loop too: the timers it holds back stay due, so next would
        // not reach end.
        if (next >= end || IsStopPending())
            break;
    }
    return ran;
}

int32_t RunLoop::WaitAndRun(uint64_t timeoutMs)
{
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        // Just a posted task ends this wait early; a timer that comes due or is woken meanwhile
        // runs when the wait is over.
        m_posted.wait_for(lock, std::chrono::milliseconds(timeoutMs), [this] { return !m_tasks.empty(); });
    }
    return RunPending();
}

} // namespace Desktop
} // namespace Platform
