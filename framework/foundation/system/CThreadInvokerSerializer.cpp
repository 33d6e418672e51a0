#include "framework/foundation/system/CThreadInvokerSerializer.h"

#include "framework/foundation/core/CAutoLock.h"

namespace Morvik {
namespace System {

using Core::CAutoLock;
using Core::ICommand;

CThreadInvokerSerializer::CThreadInvokerSerializer(IThreadInvoker* target, ITimerProvider* timer, int32_t refreshMs)
    : m_timer(timer), m_target(target), m_refreshMs(refreshMs), m_running(false)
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
    if (m_timer)
        m_timer->AddTimer(m_refreshMs, this);
}

void CThreadInvokerSerializer::Stop()
{
    m_running = false;
    if (m_timer) {
        ICommand* self = this;
        m_timer->RemoveTimer(self, false);
    }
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
    CAutoLock lock(&m_queueLock);
    m_queue.push_back(holder);
    return true;
}

void CThreadInvokerSerializer::SetRefreshTime(int32_t milliseconds)
{
    if (milliseconds == m_refreshMs)
        return;
    m_refreshMs = milliseconds;
    if (m_running && m_timer) {
        m_running = false;
        ICommand* self = this;
        m_timer->RemoveTimer(self, false);
        m_running = true;
        m_timer->AddTimer(m_refreshMs, this);
    }
}

int32_t CThreadInvokerSerializer::GetRefreshTime() const
{
    return m_refreshMs;
}

void CThreadInvokerSerializer::Execute()
{
    CAutoLock drain(&m_drainLock);
    {
        CAutoLock queue(&m_queueLock);
        if (m_queue.empty())
            return;
    }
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
