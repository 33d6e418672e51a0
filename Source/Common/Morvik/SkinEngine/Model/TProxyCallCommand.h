#pragma once

#include <utility>

#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/system/IThreadInvoker.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// A command that runs a callable once per execution; the thread proxies
// hand their synchronous calls to the source thread in it.
template <class F>
class TProxyCallCommand : public virtual Core::ICommand
{
public:
    // Runs call on each execution.
    explicit TProxyCallCommand(F call) : m_call(std::move(call)) { }
    // Runs the callable.
    void Execute() override { m_call(); }

private:
    F m_call;
};

// Runs call on invoker's thread and waits (at once without an invoker).
template <class F>
void RunOnThread(System::IThreadInvoker* invoker, F call)
{
    if (!invoker) {
        call();
        return;
    }
    invoker->InvokeSync(new TProxyCallCommand<F>(std::move(call)), true);
}

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
