#pragma once

#include <pthread.h>

#include <atomic>
#include <cstdint>

namespace Morvik {
namespace System {

// A thread that runs an entry function with an argument. The object neither
// stops nor joins its thread: the owner does so before destroying it.
class CThread
{
public:
    // The entry function; its result is ignored.
    typedef int (*EntryFunction)(void* argument);

    // Stores entry and argument; starts the thread at once when start is set.
    CThread(EntryFunction entry, void* argument, bool start);
    // Forgets the entry function; the thread must have ended or be detached.
    virtual ~CThread();

    CThread(const CThread&) = delete;
    CThread& operator=(const CThread&) = delete;

    // Creates the thread; 0 on success, else the platform's error. A second
    // call creates another thread and forgets the first handle.
    virtual int Start();
    // Asks the thread to be cancelled; the platform's result, ESRCH when no
    // thread was created.
    virtual int Cancel();
    // Whether the caller is this object's thread.
    virtual bool IsCurrentThread();
    // Waits for the thread to end when timeoutMs is -1 (0 on success); there
    // is no timed join, so any other time-out answers non-zero at once, as
    // does a join of a thread never created.
    virtual int Join(int32_t timeoutMs);

    // Runs the entry function of the CThread given; the platform's thread body.
    static void* ThreadProc(void* thread);
    // The calling thread's identifier.
    static pthread_t GetCurrentThreadId();
    // Whether two identifiers name the same thread.
    static bool IsSameThread(pthread_t a, pthread_t b);
    // Waits for the thread to end; the platform's result.
    static int JoinThread(pthread_t thread);

private:
    pthread_t m_handle;
    // The thread's identifier, stored by the thread itself before its entry
    // runs (the handle may be filled only after that) and by Start.
    std::atomic<pthread_t> m_id;
    // Whether a thread was created (owner thread only).
    bool m_created;
    void* m_argument;
    EntryFunction m_entry;
};

} // namespace System
} // namespace Morvik
