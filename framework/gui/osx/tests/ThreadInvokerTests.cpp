#include "framework/gui/osx/COSXThreadInvoker.h"
#include "framework/foundation/core/CRunningHandlers.h"
#include "framework/gui/osx/ObjCRuntimeBridge.h"

#include "platform/desktop/RunLoop.h"

#include <gtest/gtest.h>

#include <atomic>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace Morvik;
using namespace Morvik::GUI;
using namespace Platform::ObjC;
using Platform::Kit::KitClass;
using Platform::Kit::Selector;

namespace {

// Turns the current thread's run loop once.
size_t RunLoopRunPending()
{
    return size_t(Platform::Desktop::RunLoop::Current()->RunPending());
}

// Waits for a posted task (bounded) and turns the loop.
size_t RunLoopWaitAndRun()
{
    return size_t(Platform::Desktop::RunLoop::Current()->WaitAndRun(10000));
}

// Counts its runs and notes its deletion.
class CProbeCommand : public Core::ICommand
{
public:
    explicit CProbeCommand(std::atomic<int>* deleted = nullptr) : m_deleted(deleted) { }
    ~CProbeCommand() override
    {
        if (m_deleted)
            ++*m_deleted;
    }
    void Execute() override { ++m_runs; }

    std::atomic<int> m_runs{0};

private:
    std::atomic<int>* m_deleted;
};

id CurrentThread()
{
    Platform::Kit::NSApplicationLoad();
    return objc_msgSendClass<id>(KitClass("NSThread"), Selector("currentThread"));
}

// An invoker bound to the test's own thread, whose run loop the test turns.
class ThreadInvokerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        RunLoopRunPending();
        m_invoker.reset(new COSXThreadInvoker(CurrentThread()));
    }
    void TearDown() override
    {
        m_invoker.reset();
        RunLoopRunPending();
    }

    std::unique_ptr<COSXThreadInvoker> m_invoker;
};

TEST_F(ThreadInvokerTest, SyncCallOnTheTargetThreadRunsInline)
{
    CProbeCommand command;
    EXPECT_TRUE(m_invoker->InvokeSync(&command, false));
    EXPECT_EQ(command.m_runs, 1);
    EXPECT_EQ(m_invoker->GetPendingCount(), 0);
}

TEST_F(ThreadInvokerTest, AsyncCallOnTheTargetThreadRunsInALaterPass)
{
    CProbeCommand command;
    EXPECT_TRUE(m_invoker->InvokeAsync(&command, false));
    EXPECT_EQ(command.m_runs, 0);
    EXPECT_EQ(RunLoopRunPending(), 1u);
    EXPECT_EQ(command.m_runs, 1);
}

TEST_F(ThreadInvokerTest, SyncCallFromAnotherThreadReturnsAfterTheCommandRan)
{
    CProbeCommand command;
    std::atomic<int> seenAfterReturn{-1};
    std::thread caller([&] {
        m_invoker->InvokeSync(&command, false);
        seenAfterReturn = command.m_runs.load();
    });
    while (command.m_runs == 0)
        RunLoopWaitAndRun();
    caller.join();
    EXPECT_EQ(seenAfterReturn, 1);
}

TEST_F(ThreadInvokerTest, WithoutAThreadPostingFailsAndDeletesOnlyOwnedCommands)
{
    struct Case
    {
        bool bindThenUnbind;
        bool sync;
        bool owned;
    };
    const Case cases[]
        = {{false, true, true}, {false, false, true}, {true, true, false}, {true, false, false}, {true, false, true}};
    for (const Case& c : cases) {
        COSXThreadInvoker invoker;
        if (c.bindThenUnbind) {
            invoker.SetThread(CurrentThread());
            invoker.SetThread(nullptr);
        }
        std::atomic<int> deleted{0};
        CProbeCommand* command = new CProbeCommand(&deleted);
        const bool posted = c.sync ? invoker.InvokeSync(command, c.owned) : invoker.InvokeAsync(command, c.owned);
        EXPECT_FALSE(posted);
        EXPECT_EQ(deleted, c.owned ? 1 : 0);
        if (!c.owned) {
            EXPECT_EQ(command->m_runs, 0);
            delete command;
        }
    }
}

TEST_F(ThreadInvokerTest, WithoutACallbackObjectPostingFailsAndDeletesOnlyOwnedCommands)
{
    // A class pair allocated under the callback class's name but never
    // registered keeps the invoker from making its callback objects. The class
    // that earlier posts made goes first: their objects are all released by now.
    Core::CCharString prefix;
    const std::string name
        = std::string(BuildRuntimeClassPrefix(prefix).GetString()) + "COSXThreadInvoker_ObjCCallback";
    std::string report;
    const auto previousHandler = objc_setErrorHandler([&](const std::string& text) { report += text; });
    if (Class made = objc_getClass(name.c_str()))
        objc_disposeClassPair(made);
    const Class blocker = objc_allocateClassPair(Nil, name.c_str(), 0);
    EXPECT_NE(blocker, Nil);

    for (const bool sync : {true, false}) {
        for (const bool owned : {true, false}) {
            std::atomic<int> deleted{0};
            CProbeCommand* command = new CProbeCommand(&deleted);
            EXPECT_FALSE(sync ? m_invoker->InvokeSync(command, owned) : m_invoker->InvokeAsync(command, owned));
            EXPECT_EQ(deleted, owned ? 1 : 0);
            EXPECT_EQ(m_invoker->GetPendingCount(), 0);
            if (!owned) {
                RunLoopRunPending();
                EXPECT_EQ(command->m_runs, 0);
                delete command;
            }
        }
    }

    // Once the name is free again the class is made and calls run.
    objc_disposeClassPair(blocker);
    CProbeCommand command;
    EXPECT_TRUE(m_invoker->InvokeSync(&command, false));
    EXPECT_EQ(command.m_runs, 1);
    objc_setErrorHandler(previousHandler);
    EXPECT_EQ(report, "");
}

TEST_F(ThreadInvokerTest, CancelledCallsNeverRunAndOwnedOnesAreDeletedAtOnce)
{
    std::atomic<int> deleted{0};
    CProbeCommand unowned;
    EXPECT_TRUE(m_invoker->InvokeAsync(new CProbeCommand(&deleted), true));
    EXPECT_TRUE(m_invoker->InvokeAsync(&unowned, false));
    EXPECT_TRUE(m_invoker->InvokeAsync(new CProbeCommand(&deleted), true));
    m_invoker->CancelPendingCalls();
    EXPECT_EQ(deleted, 2);
    EXPECT_EQ(m_invoker->GetPendingCount(), 0);
    // The empty callbacks still arrive and only release themselves.
    EXPECT_EQ(RunLoopRunPending(), 3u);
    EXPECT_EQ(unowned.m_runs, 0);
}

TEST_F(ThreadInvokerTest, OwnedCommandsAreDeletedAfterRunningAndUnownedOnesNever)
{
    std::atomic<int> deleted{0};
    CProbeCommand* owned = new CProbeCommand(&deleted);
    CProbeCommand unowned(&deleted);
    m_invoker->InvokeAsync(owned, true);
    m_invoker->InvokeSync(&unowned, false);
    RunLoopRunPending();
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(unowned.m_runs, 1);
}

// Posts one more call of itself from inside its run.
class CRepostingCommand : public Core::ICommand
{
public:
    explicit CRepostingCommand(COSXThreadInvoker& invoker) : m_invoker(invoker) { }
    void Execute() override
    {
        if (++m_runs == 1)
            m_invoker.InvokeAsync(this, false);
    }
    int m_runs = 0;

private:
    COSXThreadInvoker& m_invoker;
};

TEST_F(ThreadInvokerTest, CallPostedByARunningCommandRunsInTheNextPass)
{
    CRepostingCommand command(*m_invoker);
    m_invoker->InvokeAsync(&command, false);
    EXPECT_EQ(RunLoopRunPending(), 1u);
    EXPECT_EQ(command.m_runs, 1);
    EXPECT_EQ(RunLoopRunPending(), 1u);
    EXPECT_EQ(command.m_runs, 2);
}

TEST_F(ThreadInvokerTest, TearingDownReleasesACallerWaitingFromAnotherThread)
{
    std::atomic<int> deleted{0};
    std::atomic<bool> returned{false};
    std::thread caller([&] {
        m_invoker->InvokeSync(new CProbeCommand(&deleted), true);
        returned = true;
    });
    while (m_invoker->GetPendingCount() == 0)
        std::this_thread::yield();
    m_invoker.reset();
    caller.join();
    EXPECT_TRUE(returned);
    EXPECT_EQ(deleted, 1);
    EXPECT_EQ(RunLoopRunPending(), 1u);
}

TEST_F(ThreadInvokerTest, CallsFromManyThreadsAllRunOnTheTargetThread)
{
    const int kThreads = 4;
    const int kCalls = 50;
    std::atomic<int> runs{0};
    std::atomic<int> wrongThread{0};
    const id target = CurrentThread();
    // Counts runs and notes any run away from the target thread.
    class CCheckThread : public Core::ICommand
    {
    public:
        CCheckThread(std::atomic<int>& runs, std::atomic<int>& wrong, id target)
            : m_runs(runs), m_wrong(wrong), m_target(target)
        {
        }
        void Execute() override
        {
            if (CurrentThread() != m_target)
                ++m_wrong;
            ++m_runs;
        }

    private:
        std::atomic<int>& m_runs;
        std::atomic<int>& m_wrong;
        id m_target;
    };
    std::vector<std::thread> callers;
    for (int t = 0; t < kThreads; ++t)
        callers.emplace_back([&, t] {
            for (int i = 0; i < kCalls; ++i) {
                Core::ICommand* command = new CCheckThread(runs, wrongThread, target);
                if ((i + t) % 2)
                    m_invoker->InvokeSync(command, true);
                else
                    m_invoker->InvokeAsync(command, true);
            }
        });
    while (runs < kThreads * kCalls)
        RunLoopWaitAndRun();
    for (std::thread& caller : callers)
        caller.join();
    EXPECT_EQ(wrongThread, 0);
}

} // namespace

namespace {

// Hands two releases over to the running handlers, one of them inside a handler of its own (as an event handled in
// a modal run the call started), and notes what ran when.
class CHandingOverCommand : public Core::ICommand
{
public:
    void Execute() override
    {
        log.push_back("call");
        Core::CRunningHandlers::AfterOutermost([this] { log.push_back("first release"); });
        {
            const Core::CRunningHandlers::CScope inner;
            Core::CRunningHandlers::AfterOutermost([this] { log.push_back("second release"); });
        }
        log.push_back("inner handler returned");
        log.push_back("call returns");
    }

    std::vector<std::string> log;
};

} // namespace

// A call the GUI posted itself is one of its handlers: what is handed over inside it, inside a handler within it too,
// runs once the call returned, in the order handed over. A call another thread waits for is that thread's work: what
// it hands over runs at once, and inside a handler of its own when that returns.
TEST_F(ThreadInvokerTest, WhatAPostedCallHandsOverRunsOnceItReturned)
{
    CHandingOverCommand posted;
    ASSERT_TRUE(m_invoker->InvokeAsync(&posted, false));
    EXPECT_EQ(RunLoopRunPending(), 1u);
    EXPECT_EQ(posted.log,
        (std::vector<std::string>{
            "call", "inner handler returned", "call returns", "first release", "second release"}));
    EXPECT_FALSE(Core::CRunningHandlers::Any());

    CHandingOverCommand waited;
    std::thread caller([&] { m_invoker->InvokeSync(&waited, false); });
    for (int turns = 0; waited.log.empty() && turns < 100; ++turns)
        RunLoopWaitAndRun();
    const bool ran = !waited.log.empty();
    if (!ran)
        m_invoker.reset(); // releases the caller
    caller.join();
    ASSERT_TRUE(ran) << "waited 100 turns of the run loop for the call from another thread";
    EXPECT_EQ(waited.log,
        (std::vector<std::string>{
            "call", "first release", "second release", "inner handler returned", "call returns"}));
}
