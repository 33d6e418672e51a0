#include "testsupport/core/CRenderThreadGuard.h"

#include "testsupport/core/SanitizerRounds.h"

#include <atomic>
#include <cstdio>
#include <dlfcn.h>

#ifndef MORVIK_SANITIZED_BUILD
#include <cstdarg>
#include <cstdlib>
#include <ctime>
#include <malloc.h>
#include <new>
#include <poll.h>
#include <pthread.h>
#include <sched.h>
#include <semaphore.h>
#include <sys/epoll.h>
#include <sys/eventfd.h>
#include <sys/select.h>
#include <unistd.h>

extern "C" {
void* __libc_malloc(size_t size);
void __libc_free(void* p);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}
#endif

namespace TestSupport {

namespace {

// A call seen: what was called and the return address of the call.
struct SSeenCall
{
    const char* what;
    void* from;
};

constexpr int kSeenKept = 16;

// Static TLS of the program: reading it neither allocates nor calls anything.
thread_local bool tRendering __attribute__((tls_model("initial-exec"))) = false;
std::atomic<int64_t> gCount{0};
std::atomic<int> gKept{0};
SSeenCall gSeen[kSeenKept];

#ifndef MORVIK_SANITIZED_BUILD
// Notes a call of the rendering thread; touches nothing that is replaced.
inline void Note(const char* what, void* from)
{
    if (!tRendering)
        return;
    gCount.fetch_add(1, std::memory_order_relaxed);
    const int slot = gKept.fetch_add(1, std::memory_order_relaxed);
    if (slot < kSeenKept)
        gSeen[slot] = SSeenCall{what, from};
}

// The next definition of a function (the C library's), looked up once.
template <typename Function>
Function Next(Function& cached, const char* name, const char* version = nullptr)
{
    if (!cached)
        cached = reinterpret_cast<Function>(version ? dlvsym(RTLD_NEXT, name, version) : dlsym(RTLD_NEXT, name));
    if (!cached) {
        std::fprintf(stderr, "render thread guard: %s not found\n", name);
        std::abort();
    }
    return cached;
}

void* Allocate(const char* what, void* from, size_t size)
{
    Note(what, from);
    return __libc_malloc(size ? size : 1);
}

void* AllocateAligned(const char* what, void* from, size_t size, size_t alignment)
{
    Note(what, from);
    return __libc_memalign(alignment, size ? size : 1);
}

// What a throwing new answers: p, or bad_alloc when there is none.
void* AllocatedOrThrown(void* p)
{
    if (!p)
        throw std::bad_alloc();
    return p;
}

void Release(const char* what, void* from, void* p)
{
    if (p)
        Note(what, from);
    __libc_free(p);
}
#endif

} // namespace

bool CRenderThreadGuard::IsAvailable()
{
    return !SanitizerRounds::kSanitizedBuild;
}

void CRenderThreadGuard::Begin()
{
    tRendering = true;
}

void CRenderThreadGuard::End()
{
    tRendering = false;
}

void CRenderThreadGuard::Clear()
{
    gCount = 0;
    gKept = 0;
}

int64_t CRenderThreadGuard::GetCount()
{
    return gCount.load();
}

std::string CRenderThreadGuard::Describe()
{
    std::string text;
    const int kept = gKept.load() < kSeenKept ? gKept.load() : kSeenKept;
    for (int i = 0; i < kept; ++i) {
        char line[512];
        const char* what = gSeen[i].what ? gSeen[i].what : "?";
        Dl_info info{};
        // An offset into its file, for addr2line: the program exports few of its names.
        if (dladdr(gSeen[i].from, &info) && info.dli_fname)
            std::snprintf(line, sizeof line, "%s from %s (%s+0x%zx)\n", what, info.dli_sname ? info.dli_sname : "?",
                info.dli_fname, size_t(static_cast<char*>(gSeen[i].from) - static_cast<char*>(info.dli_fbase)));
        else
            std::snprintf(line, sizeof line, "%s from %p\n", what, gSeen[i].from);
        text += line;
    }
    return text;
}

} // namespace TestSupport

#ifndef MORVIK_SANITIZED_BUILD

using TestSupport::Allocate;
using TestSupport::AllocateAligned;
using TestSupport::AllocatedOrThrown;
using TestSupport::Next;
using TestSupport::Note;
using TestSupport::Release;

#define MORVIK_CALLER __builtin_return_address(0)
// Seen by the libraries the program loads too: the program builds with hidden names.
#define MORVIK_REPLACED __attribute__((visibility("default")))

// A replacement of the C library's name that notes the call, then makes it (the definition at version when given).
#define MORVIK_PASS_THROUGH(version, Return, name, parameters, arguments, ...)                                         \
    MORVIK_REPLACED Return name parameters __VA_ARGS__                                                                 \
    {                                                                                                                  \
        Note(#name, MORVIK_CALLER);                                                                                    \
        static Return(*next) parameters = nullptr;                                                                     \
        return Next(next, #name, version) arguments;                                                                   \
    }

// The replaced new allocates with malloc, so free is the matching release; GCC cannot see that through the
// replacement.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"

extern "C" {

MORVIK_REPLACED void* malloc(size_t size)
{
    Note("malloc", MORVIK_CALLER);
    return __libc_malloc(size);
}

MORVIK_REPLACED void free(void* p)
{
    if (p)
        Note("free", MORVIK_CALLER);
    __libc_free(p);
}

MORVIK_REPLACED void* calloc(size_t count, size_t size)
{
    Note("calloc", MORVIK_CALLER);
    return __libc_calloc(count, size);
}

MORVIK_REPLACED void* realloc(void* p, size_t size)
{
    Note("realloc", MORVIK_CALLER);
    return __libc_realloc(p, size);
}

MORVIK_REPLACED void* memalign(size_t alignment, size_t size)
{
    Note("memalign", MORVIK_CALLER);
    return __libc_memalign(alignment, size);
}

MORVIK_REPLACED void* aligned_alloc(size_t alignment, size_t size)
{
    Note("aligned_alloc", MORVIK_CALLER);
    return __libc_memalign(alignment, size);
}

MORVIK_REPLACED int posix_memalign(void** out, size_t alignment, size_t size)
{
    Note("posix_memalign", MORVIK_CALLER);
    if (alignment < sizeof(void*) || (alignment & (alignment - 1)) != 0)
        return 22; // EINVAL
    void* p = __libc_memalign(alignment, size);
    if (!p)
        return 12; // ENOMEM
    *out = p;
    return 0;
}

MORVIK_PASS_THROUGH(nullptr, int, pthread_mutex_lock, (pthread_mutex_t * mutex), (mutex), noexcept)

MORVIK_PASS_THROUGH(nullptr, int, pthread_mutex_trylock, (pthread_mutex_t * mutex), (mutex), noexcept)

MORVIK_PASS_THROUGH(nullptr, int, pthread_mutex_timedlock, (pthread_mutex_t * mutex, const struct timespec* until),
    (mutex, until), noexcept)

MORVIK_PASS_THROUGH(nullptr, int, pthread_mutex_clocklock,
    (pthread_mutex_t * mutex, clockid_t clock, const struct timespec* until), (mutex, clock, until), noexcept)

MORVIK_PASS_THROUGH(nullptr, int, pthread_rwlock_rdlock, (pthread_rwlock_t * lock), (lock), noexcept)

MORVIK_PASS_THROUGH(nullptr, int, pthread_rwlock_wrlock, (pthread_rwlock_t * lock), (lock), noexcept)

MORVIK_PASS_THROUGH(nullptr, int, pthread_spin_lock, (pthread_spinlock_t * lock), (lock), noexcept)

MORVIK_PASS_THROUGH(
    "GLIBC_2.3.2", int, pthread_cond_wait, (pthread_cond_t * condition, pthread_mutex_t* mutex), (condition, mutex))

MORVIK_PASS_THROUGH("GLIBC_2.3.2", int, pthread_cond_timedwait,
    (pthread_cond_t * condition, pthread_mutex_t* mutex, const struct timespec* until), (condition, mutex, until))

MORVIK_PASS_THROUGH(nullptr, int, pthread_cond_clockwait,
    (pthread_cond_t * condition, pthread_mutex_t* mutex, clockid_t clock, const struct timespec* until),
    (condition, mutex, clock, until))

MORVIK_PASS_THROUGH("GLIBC_2.3.2", int, pthread_cond_signal, (pthread_cond_t * condition), (condition), noexcept)

MORVIK_PASS_THROUGH("GLIBC_2.3.2", int, pthread_cond_broadcast, (pthread_cond_t * condition), (condition), noexcept)

MORVIK_PASS_THROUGH(nullptr, int, sem_wait, (sem_t * semaphore), (semaphore))

MORVIK_PASS_THROUGH(nullptr, int, sem_timedwait, (sem_t * semaphore, const struct timespec* until), (semaphore, until))

MORVIK_PASS_THROUGH(nullptr, int, sem_post, (sem_t * semaphore), (semaphore), noexcept)

MORVIK_PASS_THROUGH(nullptr, int, nanosleep, (const struct timespec* duration, struct timespec* left), (duration, left))

MORVIK_PASS_THROUGH(nullptr, int, clock_nanosleep,
    (clockid_t clock, int flags, const struct timespec* duration, struct timespec* left),
    (clock, flags, duration, left))

MORVIK_PASS_THROUGH(nullptr, int, usleep, (useconds_t microseconds), (microseconds))

MORVIK_PASS_THROUGH(nullptr, int, sched_yield, (), (), noexcept)

MORVIK_REPLACED long syscall(long number, ...) noexcept
{
    Note("syscall", MORVIK_CALLER);
    va_list arguments;
    va_start(arguments, number);
    long a[6];
    for (long& argument : a)
        argument = va_arg(arguments, long);
    va_end(arguments);
    static long (*next)(long, ...) = nullptr;
    return Next(next, "syscall")(number, a[0], a[1], a[2], a[3], a[4], a[5]);
}

MORVIK_PASS_THROUGH(nullptr, ssize_t, read, (int fd, void* buffer, size_t size), (fd, buffer, size))

MORVIK_PASS_THROUGH(nullptr, ssize_t, write, (int fd, const void* buffer, size_t size), (fd, buffer, size))

MORVIK_PASS_THROUGH(nullptr, int, eventfd_write, (int fd, eventfd_t value), (fd, value))

MORVIK_PASS_THROUGH(nullptr, int, poll, (struct pollfd * fds, nfds_t count, int timeout), (fds, count, timeout))

MORVIK_PASS_THROUGH(nullptr, int, epoll_wait, (int fd, struct epoll_event* events, int count, int timeout),
    (fd, events, count, timeout))

MORVIK_PASS_THROUGH(nullptr, int, select,
    (int count, fd_set* reading, fd_set* writing, fd_set* failing, struct timeval* timeout),
    (count, reading, writing, failing, timeout))

} // extern "C"

MORVIK_REPLACED void* operator new(std::size_t size)
{
    return AllocatedOrThrown(Allocate("operator new", MORVIK_CALLER, size));
}

MORVIK_REPLACED void* operator new[](std::size_t size)
{
    return AllocatedOrThrown(Allocate("operator new[]", MORVIK_CALLER, size));
}

MORVIK_REPLACED void* operator new(std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate("operator new", MORVIK_CALLER, size);
}

MORVIK_REPLACED void* operator new[](std::size_t size, const std::nothrow_t&) noexcept
{
    return Allocate("operator new[]", MORVIK_CALLER, size);
}

MORVIK_REPLACED void* operator new(std::size_t size, std::align_val_t alignment)
{
    return AllocatedOrThrown(AllocateAligned("operator new", MORVIK_CALLER, size, size_t(alignment)));
}

MORVIK_REPLACED void* operator new[](std::size_t size, std::align_val_t alignment)
{
    return AllocatedOrThrown(AllocateAligned("operator new[]", MORVIK_CALLER, size, size_t(alignment)));
}

MORVIK_REPLACED void* operator new(std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateAligned("operator new", MORVIK_CALLER, size, size_t(alignment));
}

MORVIK_REPLACED void* operator new[](std::size_t size, std::align_val_t alignment, const std::nothrow_t&) noexcept
{
    return AllocateAligned("operator new[]", MORVIK_CALLER, size, size_t(alignment));
}

MORVIK_REPLACED void operator delete(void* p) noexcept
{
    Release("operator delete", MORVIK_CALLER, p);
}

MORVIK_REPLACED void operator delete[](void* p) noexcept
{
    Release("operator delete[]", MORVIK_CALLER, p);
}

MORVIK_REPLACED void operator delete(void* p, std::size_t) noexcept
{
    Release("operator delete", MORVIK_CALLER, p);
}

MORVIK_REPLACED void operator delete[](void* p, std::size_t) noexcept
{
    Release("operator delete[]", MORVIK_CALLER, p);
}

MORVIK_REPLACED void operator delete(void* p, const std::nothrow_t&) noexcept
{
    Release("operator delete", MORVIK_CALLER, p);
}

MORVIK_REPLACED void operator delete[](void* p, const std::nothrow_t&) noexcept
{
    Release("operator delete[]", MORVIK_CALLER, p);
}

MORVIK_REPLACED void operator delete(void* p, std::align_val_t) noexcept
{
    Release("operator delete", MORVIK_CALLER, p);
}

MORVIK_REPLACED void operator delete[](void* p, std::align_val_t) noexcept
{
    Release("operator delete[]", MORVIK_CALLER, p);
}

MORVIK_REPLACED void operator delete(void* p, std::size_t, std::align_val_t) noexcept
{
    Release("operator delete", MORVIK_CALLER, p);
}

MORVIK_REPLACED void operator delete[](void* p, std::size_t, std::align_val_t) noexcept
{
    Release("operator delete[]", MORVIK_CALLER, p);
}

#endif
