#include "framework/foundation/system/CTimerWithThreadSynchronization.h"

#include <vector>

#include "framework/foundation/core/CAutoLock.h"

namespace Morvik {
namespace System {

using Core::CAutoLock;
using Core::ICommand;

// Shared by the timer and its posted ticks, so a tick that reaches the
// invoker after the timer was destroyed finds no owner instead of a freed one.
class CTimerWithThreadSynchronization::CDeliveryGate
{
public:
    explicit CDeliveryGate(CTimerWithThreadSynchronization* owner) : m_owner(owner) { }

    // Delivers under the lock, so the owner cannot go away meanwhile.
    void Deliver(ICommand* target)
    {
        CAutoLock lock(&m_lock);
        if (m_owner)
            m_owner->Deliver(target);
    }

    // Forgets the owner once no delivery runs.
    void Close()
    {
        CAutoLock lock(&m_lock);
        m_owner = nullptr;
    }

    // Guards the owner pointer and the owner's adapter map.
    CCriticalSection& Lock() { return m_lock; }

private:
    CCriticalSection m_lock;
    CTimerWithThreadSynchronization* m_owner;
};

namespace {

// One tick on its way to the invoker's thread.
class CPostedTick : public virtual ICommand
{
public:
    CPostedTick(const std::shared_ptr<CTimerWithThreadSynchronization::CDeliveryGate>& gate, ICommand* target)
        : m_gate(gate), m_target(target)
    {
    }

    void Execute() override { m_gate->Deliver(m_target); }

private:
    std::shared_ptr<CTimerWithThreadSynchronization::CDeliveryGate> m_gate;
    ICommand* m_target;
};

} // namespace

CTimerWithThreadSynchronization::CTimerWithThreadSynchronization(ITimerProvider* underlying, IThreadInvoker* invoker)
    : m_underlying(underlying), m_invoker(invoker), m_adapters(100), m_gate(std::make_shared<CDeliveryGate>(this))
{
}

CTimerWithThreadSynchronization::~CTimerWithThreadSynchronization()
{
    m_gate->Close();
    std::vector<CThreadSyncCommandAdapter*> adapters;
    {
        CAutoLock lock(&m_gate->Lock());
        for (auto& item : m_adapters)
            adapters.push_back(item.second);
        m_adapters.clear();
    }
    for (CThreadSyncCommandAdapter* adapter : adapters) {
        // The provider waits for a running tick of the adapter, then deletes it.
        ICommand* command = adapter;
        if (m_underlying)
            m_underlying->RemoveTimer(command, true);
        else
            delete adapter;
    }
}

void CTimerWithThreadSynchronization::AddTimer(int32_t periodMs, ICommand* command)
{
    if (!command || !m_underlying)
        return;
    CAutoLock lock(&m_gate->Lock());
    CThreadSyncCommandAdapter*& adapter = m_adapters[command];
    if (!adapter)
        adapter = new CThreadSyncCommandAdapter(command, this);
    m_underlying->AddTimer(periodMs, adapter);
}

void CTimerWithThreadSynchronization::RemoveTimer(ICommand*& command, bool deleteIt)
{
    {
        CAutoLock lock(&m_gate->Lock());
        auto found = m_adapters.find(command);
        if (found != m_adapters.end()) {
            ICommand* adapter = found->second;
            m_adapters.erase(found);
            if (m_underlying)
                m_underlying->RemoveTimer(adapter, true);
            else
                delete adapter;
        }
    }
    if (deleteIt) {
        delete command;
        command = nullptr;
    }
}

void CTimerWithThreadSynchronization::Wake(ICommand* command)
{
    CAutoLock lock(&m_gate->Lock());
    auto found = m_adapters.find(command);
    if (found != m_adapters.end() && m_underlying)
        m_underlying->Wake(found->second);
}

void CTimerWithThreadSynchronization::Deliver(ICommand* target)
{
    // Called by the gate under its lock.
    if (!target)
        return;
    auto found = m_adapters.find(target);
    if (found == m_adapters.end())
        return;
    found->second->SetReady();
    target->Execute();
}

CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::CThreadSyncCommandAdapter(
    ICommand* target, CTimerWithThreadSynchronization* owner)
    : m_target(target), m_owner(owner), m_ready(true), m_dropped(0)
{
}

CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::~CThreadSyncCommandAdapter()
{
}

void CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::SetReady()
{
    CAutoLock lock(&m_lock);
    m_ready = true;
}

void CTimerWithThreadSynchronization::CThreadSyncCommandAdapter::Execute()
{
    {
        CAutoLock lock(&m_lock);
        if (!m_ready && m_dropped <= 15) {
            ++m_dropped;
            return;
        }
        m_ready = false;
        m_dropped = 0;
    }
    if (m_owner->m_invoker)
        m_owner->m_invoker->InvokeAsync(new CPostedTick(m_owner->m_gate, m_target), true);
}

} // namespace System
} // namespace Morvik
