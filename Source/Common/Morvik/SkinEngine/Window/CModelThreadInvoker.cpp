/*
 * Passes commands to a serializer under one lock, so that the serializer can be replaced by an
 * empty one between two calls. Start and Stop reach it only when m_started changes. DiscardQueued
 * carries that state and the refresh time over to the replacement.
 */
#include "Source/Common/Morvik/SkinEngine/Window/CModelThreadInvoker.h"

#include "framework/foundation/core/CAutoLock.h"

namespace Morvik {
namespace SkinEngine {

CModelThreadInvoker::CModelThreadInvoker(
    System::IThreadInvoker* target, System::ITimerProvider* timer, int32_t refreshMs)
    : m_target(target)
    , m_timer(timer)
    , m_serializer(std::make_unique<System::CThreadInvokerSerializer>(target, timer, refreshMs))
{
}

CModelThreadInvoker::~CModelThreadInvoker()
{
    Stop();
}

bool CModelThreadInvoker::InvokeSync(Core::ICommand* command, bool owned)
{
    // Held until the serializer returns, so DiscardQueued on another thread cannot delete it
    // during the call.
    Core::CAutoLock lock(&m_lock);
    return m_serializer->InvokeSync(command, owned);
}

bool CModelThreadInvoker::InvokeAsync(Core::ICommand* command, bool owned)
{
    Core::CAutoLock lock(&m_lock);
    return m_serializer->InvokeAsync(command, owned);
}

void CModelThreadInvoker::SetRefreshTime(int32_t milliseconds)
{
    Core::CAutoLock lock(&m_lock);
    m_serializer->SetRefreshTime(milliseconds);
}

int32_t CModelThreadInvoker::GetRefreshTime() const
{
    Core::CAutoLock lock(&m_lock);
    return m_serializer->GetRefreshTime();
}

void CModelThreadInvoker::Start()
{
    Core::CAutoLock lock(&m_lock);
    if (m_started)
        return;
    m_started = true;
    m_serializer->Start();
}

void CModelThreadInvoker::Stop()
{
    Core::CAutoLock lock(&m_lock);
    if (!m_started)
        return;
    m_started = false;
    m_serializer->Stop();
}

void CModelThreadInvoker::DiscardQueued()
{
    // A fresh serializer: the old one deletes its queue unrun as it goes.
    Core::CAutoLock lock(&m_lock);
    // Kept before Stop clears it. Stop and Start take m_lock again, so the lock must let its own
    // thread in twice.
    const bool started = m_started;
    Stop();
    // Read before the assignment below deletes the old serializer.
    const int32_t refresh = m_serializer->GetRefreshTime();
    m_serializer = std::make_unique<System::CThreadInvokerSerializer>(m_target, m_timer, refresh);
    if (started)
        Start();
}

} // namespace SkinEngine
} // namespace Morvik
