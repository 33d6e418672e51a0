// The render thread's guard the plug-in's tests run their renders under: it sees every kind of call a render must
// not make, on the thread that renders and only while it does.
#include "testsupport/core/CRenderThreadGuard.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdlib>
#include <fcntl.h>
#include <functional>
#include <mutex>
#include <string>
#include <sys/syscall.h>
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

} // namespace

TEST(RenderThreadGuard, SeesEveryKindOfCallOnTheRenderingThreadOnly)
{
    if (!CRenderThreadGuard::IsAvailable())
        GTEST_SKIP() << "a sanitizer replaces the functions the guard watches";
    std::mutex mutex;
    std::condition_variable condition;
    const int devNull = open("/dev/null", O_WRONLY);
    ASSERT_GE(devNull, 0);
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
        {"write", [&] { EXPECT_EQ(1, write(devNull, "x", 1)); }},
        {"syscall", [] { syscall(SYS_getpid); }},
        {"nanosleep", [] { std::this_thread::sleep_for(std::chrono::nanoseconds(1)); }},
        {"sched_yield", [] { std::this_thread::yield(); }},
    };
    for (const SCall& call : calls) {
        SCOPED_TRACE(call.seen);
        CRenderThreadGuard::Clear();
        CRenderThreadGuard::WhileRendering(call.make);
        EXPECT_GE(CRenderThreadGuard::GetCount(), 1);
        EXPECT_NE(std::string::npos, CRenderThreadGuard::Describe().find(call.seen)) << CRenderThreadGuard::Describe();
        // Outside a render, and on another thread while this one renders, the same call is no fault.
        CRenderThreadGuard::Clear();
        call.make();
        std::atomic<bool> go(false), done(false);
        std::thread other([&] {
            while (!go) {
            }
            call.make();
            done = true;
        });
        CRenderThreadGuard::WhileRendering([&] {
            go = true;
            while (!done) {
            }
        });
        other.join();
        const std::string seen = CRenderThreadGuard::Describe();
        EXPECT_EQ(std::string::npos, seen.find(call.seen)) << seen;
    }
    close(devNull);
}
