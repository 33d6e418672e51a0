#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <thread>

#include "framework/foundation/core/ICommand.h"

namespace ThreadTest {

// Generous bound on every wait: it only turns a hang into a failure.
constexpr std::chrono::seconds kGuard(30);

// A count that threads raise and tests wait on.
class CLatch
{
public:
    // Raises the count by one and wakes the waiters.
    void Arrive()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        ++m_count;
        m_changed.notify_all();
    }
    // Waits until the count reached at least n; false when the guard ran out.
    bool WaitFor(int n)
    {
        std::unique_lock<std::mutex> lock(m_mutex);
        return m_changed.wait_for(lock, kGuard, [&] { return m_count >= n; });
    }
    // The current count.
    int Count()
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        return m_count;
    }

private:
    std::mutex m_mutex;
    std::condition_variable m_changed;
    int m_count = 0;
};

// A reusable meeting point for a fixed number of threads (no timing involved).
class CBarrier
{
public:
    explicit CBarrier(int count) : m_count(count) { }
    // Waits until all count threads have arrived; the barrier is then ready again.
    void ArriveAndWait()
    {
        int generation = m_generation.load();
        if (m_waiting.fetch_add(1) + 1 == m_count) {
            m_waiting = 0;
            ++m_generation;
        } else {
            while (m_generation.load() == generation)
                std::this_thread::yield();
        }
    }

private:
    const int m_count;
    std::atomic<int> m_waiting{0};
    std::atomic<int> m_generation{0};
};

// A command that runs a function and reports its own deletion.
template <class F>
class CFunctionCommand : public Morvik::Core::ICommand
{
public:
    CFunctionCommand(F function, std::atomic<int>* deleted = nullptr) : m_function(function), m_deleted(deleted) { }
    ~CFunctionCommand() override
    {
        if (m_deleted)
            ++*m_deleted;
    }
    void Execute() override { m_function(); }

private:
    F m_function;
    std::atomic<int>* m_deleted;
};

// Makes a heap command of a function; deleted counts its deletion when given.
template <class F>
CFunctionCommand<F>* MakeCommand(F function, std::atomic<int>* deleted = nullptr)
{
    return new CFunctionCommand<F>(function, deleted);
}

// Yields for a while, checking that a condition stays true; for "still
// blocked" checks, never as synchronisation.
template <class P>
bool StaysTrue(P predicate)
{
    for (int i = 0; i < 20000; ++i) {
        if (!predicate())
            return false;
        std::this_thread::yield();
    }
    return predicate();
}

} // namespace ThreadTest
