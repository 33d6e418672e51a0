#pragma once

#include <cstdint>
#include <memory>
#include <unordered_map>

#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/system/CCriticalSection.h"
#include "framework/foundation/system/IThreadInvoker.h"
#include "framework/foundation/system/ITimerProvider.h"

namespace Morvik {
namespace System {

// A timer provider that counts time on an underlying provider's thread and
// runs each tick on an invoker's thread. While a tick is on its way further
// ticks of that timer are dropped (at most 16 in a row).
class CTimerWithThreadSynchronization : public virtual ITimerProvider
{
public:
    // Counts time on underlying and delivers ticks through invoker; neither is owned.
    CTimerWithThreadSynchronization(ITimerProvider* underlying, IThreadInvoker* invoker);
    // Removes every timer from the underlying provider (waiting for a
    // running tick) before freeing it; ticks still queued on the invoker
    // afterwards do nothing.
    ~CTimerWithThreadSynchronization() override;

    CTimerWithThreadSynchronization(const CTimerWithThreadSynchronization&) = delete;
    CTimerWithThreadSynchronization& operator=(const CTimerWithThreadSynchronization&) = delete;

    // Runs the command about every period ms on the invoker's thread; a known
    // command gets the new period.
    void AddTimer(int32_t periodMs, Core::ICommand* command) override;
    // Removes the command's timer; when deleteIt is set deletes the command
    // and nulls the pointer.
    void RemoveTimer(Core::ICommand*& command, bool deleteIt) override;
    // Wakes the command's count on the underlying provider: its tick is posted at once.
    void Wake(Core::ICommand* command) override;

    // Runs a posted tick of the target on the invoker's thread; nothing when
    // its timer was removed meanwhile.
    void Deliver(Core::ICommand* target);

    // Counts ticks on the underlying provider's thread and posts them.
    class CThreadSyncCommandAdapter : public virtual Core::ICommand
    {
    public:
        // Ready: no tick on its way.
        CThreadSyncCommandAdapter(Core::ICommand* target, CTimerWithThreadSynchronization* owner);
        // The target command is not deleted.
        ~CThreadSyncCommandAdapter() override;

        // A tick of the underlying provider: posts one tick unless one is on its way.
        void Execute() override;
        // Marks the posted tick as arrived.
        void SetReady();

    private:
        Core::ICommand* m_target;
        CTimerWithThreadSynchronization* m_owner;
        bool m_ready;
        CCriticalSection m_lock; // guards the ready flag
        int32_t m_dropped;
    };

    // Where posted ticks go: outlives this object while ticks are queued.
    class CDeliveryGate;

private:
    ITimerProvider* m_underlying;
    IThreadInvoker* m_invoker;
    // The adapters, guarded by the gate's lock.
    std::unordered_map<Core::ICommand*, CThreadSyncCommandAdapter*> m_adapters;
    std::shared_ptr<CDeliveryGate> m_gate;
};

} // namespace System
} // namespace Morvik
