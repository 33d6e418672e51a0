/*
 * Checks a recursive lock and the scope guard that works on the lock interface. The section tests
 * use real threads: a nested take must not block its holder, and another thread must stay out
 * until the last release. The guard's pairing of takes and releases is also checked without
 * threads, through a plain counter.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <thread>

#include "framework/foundation/core/CAutoLock.h"
#include "framework/foundation/system/CCriticalSection.h"

using Morvik::Core::CAutoLock;
using Morvik::Core::ILock;
using Morvik::System::CCriticalSection;

namespace {

// Counts takes and gives back, to see what a scope guard does.
class CCountingLock : public ILock
{
public:
    void Lock() override { ++held; }
    void Unlock() override { --held; }
    int held = 0;
};

} // namespace

TEST(CriticalSection, RecursiveLockExcludesOtherThreadsUntilFullyReleased)
{
    CCriticalSection section;
    section.Lock();
    section.Lock(); // must not block the holder
    section.Unlock();

    std::atomic<bool> trying(false);
    std::atomic<bool> acquired(false);
    std::thread other([&] {
        trying = true;
        section.Lock();
        acquired = true;
        section.Unlock();
    });
    // Without this wait the checks below could be over before the other thread had started, and
    // would prove nothing.
    while (!trying)
        std::this_thread::yield();
    // Still held once: the other thread must stay out however long it tries.
    for (int i = 0; i < 10000; ++i) {
        ASSERT_FALSE(acquired.load());
        std::this_thread::yield();
    }
    section.Unlock();
    other.join();
    EXPECT_TRUE(acquired.load());
}

TEST(CriticalSection, NestedLocksKeepCountsExactAcrossThreads)
{
    CCriticalSection section;
    // A plain long, so only the section keeps the increments apart: two threads of 20000 rounds
    // must give exactly 40000.
    long counter = 0;
    auto work = [&] {
        for (int i = 0; i < 20000; ++i) {
            CAutoLock outer(&section);
            CAutoLock inner(&section);
            ++counter;
        }
    };
    std::thread a(work), b(work);
    a.join();
    b.join();
    EXPECT_EQ(counter, 40000);
}

TEST(AutoLock, ReleasesOnScopeExitAndOnException)
{
    CCountingLock lock;
    {
        CAutoLock outer(&lock);
        CAutoLock inner(&lock);
        EXPECT_EQ(lock.held, 2);
    }
    EXPECT_EQ(lock.held, 0);

    EXPECT_THROW(
        {
            CAutoLock guard(&lock);
            throw std::runtime_error("leave the scope");
        },
        std::runtime_error);
    EXPECT_EQ(lock.held, 0);
}

TEST(AutoLock, SectionLeftByExceptionCanBeTakenByAnotherThread)
{
    CCriticalSection section;
    try {
        CAutoLock guard(&section);
        throw 1;
    } catch (int) {
    }
    // No atomic is needed, since join orders the write before the read. A section still held after
    // the exception would show as a hang in join, not as a failed check.
    bool taken = false;
    std::thread other([&] {
        CAutoLock guard(&section);
        taken = true;
    });
    other.join();
    EXPECT_TRUE(taken);
}
