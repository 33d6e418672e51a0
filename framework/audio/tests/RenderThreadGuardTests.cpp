// The render thread's guard the plug-in's tests run their renders under: it sees every kind of call a render must
// not make, on the thread that renders and only while it does.
#include "testsupport/core/CRenderThreadGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <iostream>
#include <mutex>
#include <string>
#include <sys/mman.h>
#include <sys/syscall.h>
#include <sys/uio.h>
#include <thread>
#include <unistd.h>

using TestSupport::CRenderThreadGuard;

namespace {

// Where allocations go, so that the compiler keeps them.
void* volatile gSink = nullptr;

struct SCall
{
    const char* seen; // the name the guard gives
    std::function<void()> make;
};

// A system call made straight, through no function of the C library.
long DirectSystemCall(long number)
{
#if defined(__x86_64__)
    long result = number;
    asm volatile("syscall" : "+a"(result) : : "rcx", "r11", "memory");
    return result;
#else
    return syscall(number);
#endif
}

// Calls a planted call may make at most (an allocation and its release, a wait and its lock, ...).
constexpr int64_t kMostSeen = 8;

} // namespace

TEST(RenderThreadGuard, SeesEveryKindOfCallOnTheRenderingThreadOnly)
{
    if (!CRenderThreadGuard::IsAvailable())
        GTEST_SKIP() << "a sanitizer replaces the functions the guard watches";
    std::mutex mutex;
    std::condition_variable condition;
    const int devNull = open("/dev/null", O_WRONLY);
    ASSERT_GE(devNull, 0);
    // What the planted writes to the standard error print goes nowhere.
    const int keptError = dup(2);
    ASSERT_GE(keptError, 0);
    ASSERT_EQ(2, dup2(devNull, 2));
    const SCall calls[] = {
        {"operator new",
            [] {
                gSink = new int(1);
                delete static_cast<int*>(gSink);
            }},
        {"operator delete",
            [] {
                gSink = new int(1);
                delete static_cast<int*>(gSink);
            }},
        {"malloc",
            [] {
                gSink = std::malloc(16);
                std::free(gSink);
            }},
        {"free",
            [] {
                gSink = std::malloc(16);
                std::free(gSink);
            }},
        {"pthread_mutex_lock", [&] { const std::lock_guard<std::mutex> lock(mutex); }},
        {"pthread_cond_signal", [&] { condition.notify_one(); }},
        {"pthread_cond_",
            [&] {
                std::unique_lock<std::mutex> lock(mutex, std::defer_lock);
                lock.lock();
                condition.wait_for(lock, std::chrono::nanoseconds(1));
            }},
        {"system call write", [&] { EXPECT_EQ(1, write(devNull, "x", 1)); }},
        {"system call getpid", [] { syscall(SYS_getpid); }},
        {"system call gettid", [] { EXPECT_LT(0, DirectSystemCall(SYS_gettid)); }},
        {"system call clock_nanosleep", [] { std::this_thread::sleep_for(std::chrono::nanoseconds(1)); }},
        {"system call sched_yield", [] { std::this_thread::yield(); }},
        {"system call write", [] { std::fprintf(stderr, "x"); }},
        {"system call write", [] { std::cerr << "x"; }},
        {"system call open",
            [] {
                const int fd = open("/dev/null", O_RDONLY);
                EXPECT_LE(0, fd);
                close(fd);
            }},
        {"system call writev",
            [&] {
                char x = 'x';
                iovec part = {&x, 1};
                EXPECT_EQ(1, writev(devNull, &part, 1));
            }},
        {"system call mmap",
            [] {
                void* page = mmap(nullptr, 4096, PROT_READ, MAP_PRIVATE | MAP_ANONYMOUS, -1, 0);
                EXPECT_NE(MAP_FAILED, page);
                munmap(page, 4096);
            }},
    };
    for (const SCall& call : calls) {
        SCOPED_TRACE(call.seen);
        // Each on a thread of its own, as a render thread: the first mark filters that thread's system calls.
        CRenderThreadGuard::Clear();
        std::thread rendering([&] { CRenderThreadGuard::WhileRendering(call.make); });
        rendering.join();
        EXPECT_LE(1, CRenderThreadGuard::GetCount());
        EXPECT_GE(kMostSeen, CRenderThreadGuard::GetCount()) << CRenderThreadGuard::Describe();
        EXPECT_NE(std::string::npos, CRenderThreadGuard::Describe().find(call.seen)) << CRenderThreadGuard::Describe();
        // Outside a render (also on a thread that rendered before), and on another thread while one renders, the
        // same call is no fault.
        CRenderThreadGuard::Clear();
        call.make();
        std::atomic<bool> go(false), done(false);
        std::thread other([&] {
            while (!go) {
            }
            call.make();
            done = true;
        });
        std::thread marked([&] {
            CRenderThreadGuard::WhileRendering([&] {
                go = true;
                while (!done) {
                }
            });
            call.make();
        });
        marked.join();
        other.join();
        EXPECT_EQ(0, CRenderThreadGuard::GetCount()) << CRenderThreadGuard::Describe();
    }
    dup2(keptError, 2);
    close(keptError);
    close(devNull);
}
