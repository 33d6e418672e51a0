#include "framework/foundation/system/CThreadInvokerSerializer.h"

#include "framework/foundation/core/CAutoLock.h"
#include "framework/foundation/core/CRunningHandlers.h"

namespace Morvik {
namespace System {

using Core::CAutoLock;
using Core::ICommand;

CThreadInvokerSerializer::CThreadInvokerSerializer(IThreadInvoker* target, ITimerProvider* timer, int32_t refreshMs)
    : m_target(target), m_running(false), m_poll(timer, this, refreshMs, CPollingTimer::kWoken)
{
}

CThreadInvokerSerializer::~CThreadInvokerSerializer()
{
    CAutoLock drain(&m_drainLock);
    CAutoLock queue(&m_queueLock);
    for (CHolder* holder : m_queue)
        delete holder;
    m_queue.clear();
}

void CThreadInvokerSerializer::Start()
{
    m_running = true;
    m_poll.Start();
}

void CThreadInvokerSerializer::Stop()
{
    m_running = false;
    m_poll.Stop();
}

bool CThreadInvokerSerializer::InvokeSync(ICommand* command, bool owned)
{
    if (!m_target) {
        if (owned)
            delete command;
        return false;
    }
    return m_target->InvokeSync(command, owned);
}

bool CThreadInvokerSerializer::InvokeAsync(ICommand* command, bool owned)
{
    CHolder* holder = new CHolder(command, owned ? 1 : 0);
    bool first;
    {
        CAutoLock lock(&m_queueLock);
        first = m_queue.empty();
        m_queue.push_back(holder);
    }
    // The first command of an empty queue wakes the poll; the tick runs the others with it.
    if (first)
        m_poll.Wake();
    return true;
}

void CThreadInvokerSerializer::SetRefreshTime(int32_t milliseconds)
{
    if (milliseconds != m_poll.GetRefreshTime())
        m_poll.SetRefreshTime(milliseconds);
}

int32_t CThreadInvokerSerializer::GetRefreshTime() const
{
    return m_poll.GetRefreshTime();
}

void CThreadInvokerSerializer::Execute()
{
    // What the queued calls free waits till the drain is over, out of the locks.
    const Core::CRunningHandlers::CScope running;
    CAutoLock drain(&m_drainLock);
    bool found;
    {
        CAutoLock queue(&m_queueLock);
        found = !m_queue.empty();
    }
    // Told before the queue is read again: a command queued meanwhile runs now or wakes the poll.
    m_poll.Polled(found);
    while (m_running) {
        CHolder* holder = nullptr;
        {
            CAutoLock queue(&m_queueLock);
            if (!m_queue.empty()) {
                holder = m_queue.front();
                m_queue.pop_front();
            }
        }
        if (holder) {
            // Run without the queue lock, so the command may queue more.
            if (holder->Get())
                holder->Get()->Execute();
            delete holder;
        }
        CAutoLock queue(&m_queueLock);
        if (m_queue.empty())
            break;
    }
}

} // namespace System
} // namespace Morvik
