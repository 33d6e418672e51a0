/*
 * Checks the thread wrapper and the command thread built on the same start and join calls. An
 * entry function writes what it saw into a record that the test reads after joining, and an
 * optional gate event holds it back until the test allows it to go on. The command thread tests
 * look instead at where the command ran and when it is deleted.
 */
#include <gtest/gtest.h>

#include <atomic>

#include "framework/foundation/system/CCommandThread.h"
#include "framework/foundation/system/CEvent.h"
#include "framework/foundation/system/CThread.h"
#include "framework/foundation/tests/ThreadTestSupport.h"

using Morvik::System::CCommandThread;
using Morvik::System::CEvent;
using Morvik::System::CThread;
using ThreadTest::MakeCommand;

namespace {

// What the entry function saw on its thread.
struct SEntryRecord
{
    CThread* thread = nullptr;
    // waited on before anything is recorded, so runs stays 0 while the thread is held.
    CEvent* gate = nullptr; // waited on before returning, when set
    std::atomic<int> runs{0};
    std::atomic<bool> sawItself{false};
    pthread_t id{};
};

int RecordEntry(void* argument)
{
    SEntryRecord* record = static_cast<SEntryRecord*>(argument);
    if (record->gate)
        record->gate->Wait(-1);
    record->id = CThread::GetCurrentThreadId();
    // The handle is stored before the entry runs.
    record->sawItself = record->thread->IsCurrentThread();
    ++record->runs;
    // Not what Join answers: the tests expect 0 from a join that succeeded.
    return 7;
}

} // namespace

TEST(Thread, RunsEntryWithArgumentOnItsOwnThread)
{
    SEntryRecord record;
    CThread thread(&RecordEntry, &record, false);
    // Set before Start because the entry reads it without a gate here.
    record.thread = &thread;
    EXPECT_EQ(thread.Start(), 0);
    EXPECT_EQ(thread.Join(-1), 0);
    EXPECT_EQ(record.runs.load(), 1);
    EXPECT_TRUE(record.sawItself.load());
    // Asked from the test's thread, so the answer has to be no, unlike inside the entry.
    EXPECT_FALSE(thread.IsCurrentThread());
    EXPECT_FALSE(CThread::IsSameThread(record.id, CThread::GetCurrentThreadId()));
    EXPECT_TRUE(CThread::IsSameThread(CThread::GetCurrentThreadId(), pthread_self()));
}

TEST(Thread, StartingConstructorRunsAtOnceAndJoinThreadWaits)
{
    SEntryRecord record;
    CEvent gate(false);
    record.gate = &gate;
    // The entry looks at the object only after the gate, so the pointer is set by then.
    CThread thread(&RecordEntry, &record, true);
    record.thread = &thread;
    gate.Signal();
    EXPECT_EQ(thread.Join(-1), 0);
    EXPECT_EQ(record.runs.load(), 1);
}

TEST(Thread, JoinWithAnyOtherTimeOutAnswersAtOnceWithoutWaiting)
{
    SEntryRecord record;
    CEvent gate(false);
    record.gate = &gate;
    CThread thread(&RecordEntry, &record, false);
    record.thread = &thread;
    ASSERT_EQ(thread.Start(), 0);
    // The thread is held at the gate: a waiting join would never return.
    for (int32_t timeout : {0, 1, 5000, -2, INT32_MAX, INT32_MIN})
        EXPECT_NE(thread.Join(timeout), 0) << timeout;
    // Still held at the gate, so none of the joins above can have waited for the entry to finish.
    EXPECT_EQ(record.runs.load(), 0);
    gate.Signal();
    // The refused joins left the thread joinable: -1 still waits for it and succeeds.
    EXPECT_EQ(thread.Join(-1), 0);
}

TEST(Thread, NeverStartedThreadIsNotJoinedOrCancelled)
{
    SEntryRecord record;
    CThread thread(&RecordEntry, &record, false);
    // There is no thread to wait for, so even the waiting time-out has to come back, with an
    // error.
    EXPECT_NE(thread.Join(-1), 0);
    EXPECT_NE(thread.Cancel(), 0);
    EXPECT_FALSE(thread.IsCurrentThread());
    EXPECT_EQ(record.runs.load(), 0);
}

TEST(Thread, ThreadProcIgnoresNull)
{
    EXPECT_EQ(CThread::ThreadProc(nullptr), nullptr);
}

TEST(CommandThread, RunsItsCommandOnTheThread)
{
    std::atomic<int> runs(0);
    std::atomic<bool> elsewhere(false);
    const pthread_t self = pthread_self();
    // The command is owned and the thread starts in the constructor, so no call of Start is needed
    // before the join.
    CCommandThread thread(MakeCommand([&] {
        elsewhere = !pthread_equal(pthread_self(), self);
        ++runs;
    }),
        true, true);
    EXPECT_EQ(thread.Join(-1), 0);
    EXPECT_EQ(runs.load(), 1);
    EXPECT_TRUE(elsewhere.load());
}

TEST(CommandThread, DeletesTheCommandOnlyWhenOwned)
{
    for (bool owned : {true, false}) {
        std::atomic<int> deleted(0);
        // The counter shows the moment of deletion: it stays 0 after the join and rises only when
        // an owning thread object is destroyed.
        auto* command = MakeCommand([] {}, &deleted);
        {
            CCommandThread thread(command, owned, true);
            EXPECT_EQ(thread.Join(-1), 0);
            EXPECT_EQ(deleted.load(), 0) << "still alive while the thread object lives";
        }
        EXPECT_EQ(deleted.load(), owned ? 1 : 0) << owned;
        if (!owned)
            delete command;
    }
}

TEST(CommandThread, NullCommandDoesNothing)
{
    // Marked as owned although there is no command, so destroying the thread object has to cope
    // with null as well.
    CCommandThread thread(nullptr, true, true);
    EXPECT_EQ(thread.Join(-1), 0);
    EXPECT_EQ(CCommandThread::RunCommand(nullptr), 0);
}
