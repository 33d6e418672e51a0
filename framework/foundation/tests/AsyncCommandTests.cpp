/*
 * Checks that executing a TAsyncCommand only hands a call to the invoker, and that the target's
 * method runs when the invoker's queue does. CQueueInvoker stands in for the other thread, so the
 * tests decide when that happens and need no real threads.
 */
#include "framework/foundation/containers/TAsyncCommand.h"

#include <gtest/gtest.h>

#include <vector>

using Morvik::Core::ICommand;
using Morvik::System::IThreadInvoker;
using Morvik::System::TAsyncCommand;

namespace {

// Keeps what it is given and runs it when told, as an invoker's thread would.
class CQueueInvoker : public IThreadInvoker
{
public:
    bool InvokeSync(ICommand* command, bool) override
    {
        command->Execute();
        return true;
    }
    bool InvokeAsync(ICommand* command, bool owned) override
    {
        queued.push_back(command);
        ownedFlags.push_back(owned);
        return true;
    }
    void RunQueued()
    {
        for (ICommand* c : queued)
            c->Execute();
        // ownedFlags is kept, so its indexes match those of queued only until the first run.
        queued.clear();
    }
    std::vector<ICommand*> queued;
    std::vector<bool> ownedFlags;
};

struct CTarget
{
    int calls = 0;
    void Refresh() { ++calls; }
};

} // namespace

TEST(AsyncCommandTest, QueuesTheCallWithoutRunningIt)
{
    CQueueInvoker invoker;
    CTarget target;
    TAsyncCommand<CTarget> command(&target, &CTarget::Refresh, &invoker);
    ICommand& asCommand = command;
    asCommand.Execute();
    EXPECT_EQ(0, target.calls);
    ASSERT_EQ(1u, invoker.queued.size());
    // Queued as not owned, so the invoker must not delete it after the run.
    EXPECT_FALSE(invoker.ownedFlags[0]);
    invoker.RunQueued();
    EXPECT_EQ(1, target.calls);
    asCommand.Execute();
    asCommand.Execute();
    // Two executions before a run are not merged: 1 + 2 gives 3 calls.
    invoker.RunQueued();
    EXPECT_EQ(3, target.calls);
}

TEST(AsyncCommandTest, WithoutAnInvokerNothingHappens)
{
    CTarget target;
    TAsyncCommand<CTarget> command(&target, &CTarget::Refresh, nullptr);
    command.Execute();
    EXPECT_EQ(0, target.calls);
}
