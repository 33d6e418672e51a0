#pragma once

#include "framework/foundation/core/TOwnership.h"
#include "framework/foundation/system/CCriticalSection.h"
#include "framework/foundation/system/IThreadInvoker.h"
#include "framework/gui/osx/ObjCTypes.h"

#include <atomic>
#include <set>

namespace Morvik {
namespace GUI {

// Runs commands on one kit thread, the caller waiting (synchronous) or not
// (asynchronous); calls not yet run can be cancelled in one step.
class COSXThreadInvoker : public virtual System::IThreadInvoker
{
public:
    struct CSyncWaiter;

    // One posted call.
    struct CallbackStruct
    {
        // Holds the command and makes the object that carries the call.
        CallbackStruct(Core::ICommand* command, bool owned, COSXThreadInvoker* invoker);
        CallbackStruct(const CallbackStruct&) = delete;
        CallbackStruct& operator=(const CallbackStruct&) = delete;

        // The command, deleted with the record when owned.
        Core::TOwnership<Core::ICommand> m_command;
        // The object whose OnCallback runs the call on the target thread.
        id m_callbackObject;
        // The invoker that posted the call.
        COSXThreadInvoker* m_invoker;
        // The caller waiting for a synchronous call from another thread, or null.
        CSyncWaiter* m_waiter;
    };

    // Targets the thread (nil: not bound yet).
    explicit COSXThreadInvoker(id thread = nullptr);
    // Cancels the pending calls; a command running on the target thread finishes first.
    ~COSXThreadInvoker() override;

    COSXThreadInvoker(const COSXThreadInvoker&) = delete;
    COSXThreadInvoker& operator=(const COSXThreadInvoker&) = delete;

    // Replaces the target thread (nil unbinds); pending calls stay.
    void SetThread(id thread);
    // Makes the calling thread the target thread.
    void BindToCurrentThread();
    // The target thread.
    id GetThread() const;

    // Runs the command on the target thread and returns after it ran (at
    // once on that thread itself); false when no thread is set or the call
    // cannot be posted (an owned command is then deleted).
    bool InvokeSync(Core::ICommand* command, bool owned) override;
    // Queues the command for the target thread; false when no thread is set or
    // the call cannot be posted (an owned command is then deleted).
    bool InvokeAsync(Core::ICommand* command, bool owned) override;
    // Drops every call not yet run (deleting owned commands) and releases their waiting callers.
    void CancelPendingCalls();
    // Runs one posted call on the target thread (the callback object's entry).
    void CompleteCall(CallbackStruct* record);

    // Number of calls posted and neither run nor cancelled.
    int GetPendingCount();

private:
    bool Post(Core::ICommand* command, bool owned, bool wait);

    std::set<CallbackStruct*> m_pending;
    System::CCriticalSection m_registryLock;
    System::CCriticalSection m_runLock;
    std::atomic<id> m_thread;
};

} // namespace GUI
} // namespace Morvik
