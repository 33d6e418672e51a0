#pragma once

#include "framework/foundation/core/IRefreshTime.h"
#include "framework/foundation/system/CCriticalSection.h"
#include "framework/foundation/system/CThreadInvokerSerializer.h"
#include "framework/foundation/system/IThreadInvoker.h"
#include "framework/foundation/system/ITimerProvider.h"

#include <cstdint>
#include <memory>

namespace Morvik {
namespace SkinEngine {

// The skin model's "model thread": a serialising invoker that runs queued
// commands one after another on timer ticks, and whose queue can be thrown
// away without running it when a skin is unloaded.
class CModelThreadInvoker : public virtual System::IThreadInvoker, public virtual Core::IRefreshTime
{
public:
    // Synchronous calls go to target; ticks come from timer (neither owned). Stopped.
    CModelThreadInvoker(System::IThreadInvoker* target, System::ITimerProvider* timer, int32_t refreshMs);
    // Stops and discards the queue.
    ~CModelThreadInvoker() override;

    CModelThreadInvoker(const CModelThreadInvoker&) = delete;
    CModelThreadInvoker& operator=(const CModelThreadInvoker&) = delete;

    bool InvokeSync(Core::ICommand* command, bool owned) override;
    bool InvokeAsync(Core::ICommand* command, bool owned) override;
    void SetRefreshTime(int32_t milliseconds) override;
    int32_t GetRefreshTime() const override;

    // Queued commands run from the next tick on.
    void Start();
    // No more ticks; the queue waits.
    void Stop();
    // Whether it runs.
    bool IsStarted() const { return m_started; }
    // Deletes the queued commands without running them.
    void DiscardQueued();

private:
    System::IThreadInvoker* m_target;
    System::ITimerProvider* m_timer;
    std::unique_ptr<System::CThreadInvokerSerializer> m_serializer;
    mutable System::CCriticalSection m_lock;
    bool m_started = false;
};

} // namespace SkinEngine
} // namespace Morvik
