#pragma once

#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/core/TCommand.h"
#include "framework/foundation/system/IThreadInvoker.h"

namespace Morvik {
namespace System {

// A command that moves a member-function call onto an invoker's thread:
// executing it queues the call and returns at once.
template <class T>
class TAsyncCommand : public virtual Core::ICommand
{
public:
    // Calls member on object through invoker (not owned; it must outlive the command).
    TAsyncCommand(T* object, typename Core::TCommand<T>::Member member, IThreadInvoker* invoker)
        : m_command(object, member), m_invoker(invoker)
    {
    }

    // Hands the inner command to the invoker, not owned; nothing without an invoker.
    void Execute() override
    {
        if (m_invoker)
            m_invoker->InvokeAsync(&m_command, false);
    }

private:
    Core::TCommand<T> m_command;
    IThreadInvoker* m_invoker;
};

} // namespace System
} // namespace Morvik
