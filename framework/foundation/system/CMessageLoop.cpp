#include "framework/foundation/system/CMessageLoop.h"

#include <algorithm>
#include <cassert>
#include <memory>
#include <vector>

#include "framework/foundation/core/CAutoLock.h"
#include "framework/foundation/core/TCommand.h"

namespace Morvik {
namespace System {

using Core::CAutoLock;
using Core::ICommand;

CMessageLoop::CMessageLoop()
    : m_timers(100)
    , m_running(false)
    , m_started(false)
    , m_wakeUp(false)
    , m_startedEvent(false)
    , m_thread(new Core::TCommand<CMessageLoop>(this, &CMessageLoop::Run), true, false)
    , m_waitMs(-1)
    , m_serializer(this)
    , m_threadId(pthread_t())
    , m_currentTimer(nullptr)
    , m_tickEnded(false)
    , m_joinable(false)
{
}

CMessageLoop::~CMessageLoop()
{
    Stop();
    Clear();
}

bool CMessageLoop::IsLoopThread() const
{
    return m_started && pthread_equal(pthread_self(), m_threadId.load()) != 0;
}

bool CMessageLoop::IsStarted() const
{
    return m_started;
}

bool CMessageLoop::Start()
{
    if (IsLoopThread()) {
        // A command that stopped the loop changed its mind.
        m_running = true;
        return true;
    }
    if (m_joinable) {
        if (m_started && m_running)
            return true;
        // The thread stopped itself: reap it before starting another.
        m_thread.Join(-1);
        m_joinable = false;
    }
    m_running = true;
    if (m_thread.Start() != 0) {
        m_running = false;
        return false;
    }
    m_joinable = true;
    m_startedEvent.Wait(-1);
    return true;
}

void CMessageLoop::Stop()
{
    if (IsLoopThread()) {
        m_running = false;
        m_wakeUp.Signal();
        return;
    }
    if (!m_joinable)
        return;
    m_running = false;
    m_wakeUp.Signal();
    m_thread.Join(-1);
    m_joinable = false;
}

bool CMessageLoop::InvokeSync(ICommand* command, bool owned)
{
    if (!command)
        return false;
    if (IsLoopThread()) {
        command->Execute();
        if (owned)
            delete command;
        return true;
    }
    CEvent done(false);
    bool executed = false;
    {
        CAutoLock lock(&m_queueLock);
        m_queue.push_front(std::make_unique<SQueueEntry>(command, owned, &done, &executed));
        // Under the lock: once it is released, a Clear or the destructor may release this
        // caller and the loop may be gone.
        m_wakeUp.Signal();
    }
    done.Wait(-1);
    return executed;
}

bool CMessageLoop::InvokeAsync(ICommand* command, bool owned)
{
    if (!command)
        return false;
    {
        CAutoLock lock(&m_queueLock);
        m_queue.push_back(std::make_unique<SQueueEntry>(command, owned, nullptr, nullptr));
    }
    m_wakeUp.Signal();
    return true;
}

void CMessageLoop::AddTimer(int32_t periodMs, ICommand* command)
{
    if (!command)
        return;
    std::unique_ptr<STimerEntry> fresh = std::make_unique<STimerEntry>();
    fresh->period = std::chrono::milliseconds(periodMs > 0 ? periodMs : 0);
    fresh->due = Now() + fresh->period;
    fresh->queued = false;
    fresh->command = command;
    {
        CAutoLock lock(&m_timerLock);
        // Leaves fresh alone when the command has a timer already.
        auto inserted = m_timers.try_emplace(command, std::move(fresh));
        if (!inserted.second) {
            // Due time and period are only touched under the timer lock.
            STimerEntry* existing = inserted.first->second.get();
            assert(fresh);
            existing->period = fresh->period;
            existing->due = fresh->due;
            RemoveFromDue(existing);
        }
    }
    m_wakeUp.Signal();
}

void CMessageLoop::RemoveTimer(ICommand*& command, bool deleteIt)
{
    m_timerLock.Lock();
    auto found = m_timers.find(command);
    if (found != m_timers.end()) {
        std::unique_ptr<STimerEntry> discard = std::move(found->second);
        m_timers.erase(found);
        RemoveFromDue(discard.get());
        DiscardTimer(std::move(discard), &m_timerLock);
    } else
        m_timerLock.Unlock();
    if (deleteIt) {
        delete command;
        command = nullptr;
    }
}

void CMessageLoop::Wake(ICommand* command)
{
    {
        CAutoLock lock(&m_timerLock);
        auto found = m_timers.find(command);
        if (found == m_timers.end())
            return;
        found->second->due = std::min(found->second->due, Now());
    }
    m_wakeUp.Signal();
}

void CMessageLoop::DiscardTimer(std::unique_ptr<STimerEntry> entry, Core::ILock* timerLock)
{
    if (IsLoopThread()) {
        if (entry.get() == m_currentTimer) {
            // Removed by its own tick: the loop frees it when the tick returns.
            m_currentRemoved = std::move(entry);
            timerLock->Unlock();
            return;
        }
    } else {
        // Wait, without the lock, until no tick of that command runs (the
        // running one may belong to an entry that its tick replaced). A
        // waiter woken by the end of a tick ends its wait even when the next
        // tick resets the event.
        while (m_currentTimer && m_currentTimer->command == entry->command) {
            m_tickEnded.Reset();
            timerLock->Unlock();
            m_tickEnded.Wait(-1);
            timerLock->Lock();
        }
    }
    timerLock->Unlock();
}

void CMessageLoop::RemoveFromDue(STimerEntry* entry)
{
    for (auto due = m_due.begin(); due != m_due.end(); ++due) {
        if (*due == entry) {
            entry->queued = false;
            m_due.erase(due);
            return;
        }
    }
}

ITimerProvider* CMessageLoop::GetTimerProvider()
{
    return &m_serializer;
}

void CMessageLoop::ResetPendingTimers()
{
    m_serializer.ResetPending();
}

void CMessageLoop::ReleaseCaller(SQueueEntry* entry, bool executed)
{
    if (!entry->completion)
        return;
    *entry->executed = executed;
    // The caller's event and result are gone once it wakes.
    entry->completion->Signal();
}

void CMessageLoop::Clear()
{
    std::deque<std::unique_ptr<SQueueEntry>> queue;
    {
        CAutoLock lock(&m_queueLock);
        queue.swap(m_queue);
    }
    for (const std::unique_ptr<SQueueEntry>& entry : queue)
        ReleaseCaller(entry.get(), false);

    std::vector<std::unique_ptr<STimerEntry>> timers;
    {
        CAutoLock lock(&m_timerLock);
        for (auto& timer : m_timers)
            timers.push_back(std::move(timer.second));
        m_timers.clear();
        m_due.clear();
    }
    for (std::unique_ptr<STimerEntry>& timer : timers) {
        m_timerLock.Lock();
        DiscardTimer(std::move(timer), &m_timerLock);
    }
}

bool CMessageLoop::RunNextCommand()
{
    std::unique_ptr<SQueueEntry> entry;
    {
        CAutoLock lock(&m_queueLock);
        if (m_queue.empty())
            return false;
        entry = std::move(m_queue.front());
        m_queue.pop_front();
    }
    entry->command.Get()->Execute();
    ReleaseCaller(entry.get(), true);
    return true;
}

bool CMessageLoop::RunNextTimer()
{
    STimerEntry* timer = nullptr;
    {
        CAutoLock lock(&m_timerLock);
        if (m_due.empty())
            return false;
        timer = m_due.front();
        m_due.pop_front();
        timer->queued = false;
        timer->due = Now() + timer->period;
        m_currentTimer = timer;
        assert(!m_currentRemoved);
    }
    // No lock while the command runs: it may add or remove timers.
    timer->command->Execute();
    // Freed, when the tick removed its timer, after the lock is released.
    std::unique_ptr<STimerEntry> removedByTick;
    {
        CAutoLock lock(&m_timerLock);
        removedByTick = std::move(m_currentRemoved);
        m_currentTimer = nullptr;
        m_tickEnded.Signal();
    }
    return true;
}

int32_t CMessageLoop::WaitMsFor(Clock::duration left)
{
    if (left <= Clock::duration::zero())
        return 0;
    const auto ms = std::chrono::ceil<std::chrono::milliseconds>(left).count();
    return ms >= INT32_MAX ? INT32_MAX : int32_t(ms);
}

void CMessageLoop::ScanTimers()
{
    const Clock::time_point now = Now();
    bool haveNext = false;
    Clock::time_point next;
    {
        CAutoLock lock(&m_timerLock);
        for (auto& item : m_timers) {
            STimerEntry* timer = item.second.get();
            if (timer->queued)
                continue;
            if (timer->due <= now) {
                timer->queued = true;
                m_due.push_back(timer);
                continue;
            }
            if (!haveNext || timer->due < next)
                next = timer->due;
            haveNext = true;
        }
        if (!m_due.empty()) {
            m_waitMs = 0;
            return;
        }
    }
    m_waitMs = haveNext ? WaitMsFor(next - now) : -1;
}

void CMessageLoop::Run()
{
    m_threadId = pthread_self();
    m_started = true;
    m_startedEvent.Signal();
    while (m_running) {
        m_wakeUp.Wait(m_waitMs);
        // Commands and due timers alternate one by one until both are done.
        while (m_running) {
            const bool ranCommand = RunNextCommand();
            const bool ranTimer = RunNextTimer();
            if (!ranCommand && !ranTimer)
                break;
        }
        if (!m_running)
            break;
        ScanTimers();
    }
    m_startedEvent.Reset();
    m_started = false;
    m_threadId = pthread_t();
}

} // namespace System
} // namespace Morvik
