#pragma once

#include <atomic>

#include "framework/foundation/core/ICommand.h"
#include "framework/foundation/system/IThreadInvoker.h"

namespace Morvik {
namespace DataModel {
namespace Objects {

// The command a thread proxy posts to its target thread without ownership.
// It outlives its proxy while posts are still queued: the proxy retires it
// instead of deleting it, and the last queued run deletes it, so a queued
// update never reaches a proxy that is gone. Posting and running happen on
// the source and target threads; retiring on the target thread once the
// source side can no longer post.
class CProxyPostCommand : public virtual Core::ICommand
{
public:
    // Runs what to call on the target thread.
    typedef void (*Callback)(void* proxy);

    // Calls callback(proxy) on each run while the proxy lives.
    CProxyPostCommand(Callback callback, void* proxy);

    CProxyPostCommand(const CProxyPostCommand&) = delete;
    CProxyPostCommand& operator=(const CProxyPostCommand&) = delete;

    // Queues one run on invoker.
    void Post(System::IThreadInvoker& invoker);
    // One queued run: calls the proxy unless it is gone; the last run after
    // retirement deletes the command.
    void Execute() override;
    // The proxy is going: runs still queued do nothing, and the command is
    // deleted now or by the last of them. Call on the target thread.
    void Retire();

private:
    ~CProxyPostCommand() override = default;

    Callback m_callback;
    void* m_proxy;
    std::atomic<int> m_queued{0};
    bool m_retired = false;
};

} // namespace Objects
} // namespace DataModel
} // namespace Morvik
