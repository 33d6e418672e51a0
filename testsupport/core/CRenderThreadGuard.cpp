#include "testsupport/core/CRenderThreadGuard.h"

#include "testsupport/core/SanitizerRounds.h"

#include <atomic>
#include <cstdio>
#include <dlfcn.h>

#ifndef MORVIK_SANITIZED_BUILD
#include <cstdlib>
#include <malloc.h>
#include <new>
#include <pthread.h>
#include <semaphore.h>
#include <unistd.h>

#if defined(__x86_64__)
#include <cerrno>
#include <csignal>
#include <cstddef>
#include <cstring>
#include <linux/audit.h>
#include <linux/filter.h>
#include <linux/seccomp.h>
#include <sys/prctl.h>
#include <sys/syscall.h>
#include <ucontext.h>
#define MORVIK_GUARD_SEES_SYSTEM_CALLS 1
#endif

extern "C" {
void* __libc_malloc(size_t size);
void __libc_free(void* p);
void* __libc_calloc(size_t count, size_t size);
void* __libc_realloc(void* p, size_t size);
void* __libc_memalign(size_t alignment, size_t size);
}
#endif

#ifdef MORVIK_GUARD_SEES_SYSTEM_CALLS
// The guard's own way into the kernel, the only one the filter lets through: the handler of a caught system call
// makes the call here, so that the program goes on as it would have.
extern "C" long MorvikGuardSystemCall(long number, long a, long b, long c, long d, long e, long f);
extern "C" const char MorvikGuardSystemCallReturn[];
asm(".text\n"
    ".globl MorvikGuardSystemCall\n"
    ".hidden MorvikGuardSystemCall\n"
    ".type MorvikGuardSystemCall, @function\n"
    "MorvikGuardSystemCall:\n"
    "    movq %rdi, %rax\n"
    "    movq %rsi, %rdi\n"
    "    movq %rdx, %rsi\n"
    "    movq %rcx, %rdx\n"
    "    movq %r8, %r10\n"
    "    movq %r9, %r8\n"
    "    movq 8(%rsp), %r9\n"
    "    syscall\n"
    ".globl MorvikGuardSystemCallReturn\n"
    ".hidden MorvikGuardSystemCallReturn\n"
    "MorvikGuardSystemCallReturn:\n"
    "    ret\n"
    ".size MorvikGuardSystemCall, .-MorvikGuardSystemCall\n");
#endif

namespace TestSupport {

namespace {

// A call seen: what was called (a system call's number, -1 for a function) and where from (the return address of a
// function's call, the instruction after a system call).
struct SSeenCall
{
    const char* what;
    void* from;
    long number;
};

constexpr int kSeenKept = 16;

// Static TLS of the program: reading it neither allocates nor calls anything.
thread_local bool tRendering __attribute__((tls_model("initial-exec"))) = false;
std::atomic<int64_t> gCount{0};
std::atomic<int> gKept{0};
SSeenCall gSeen[kSeenKept];

#ifndef MORVIK_SANITIZED_BUILD
// Notes a call of the rendering thread; touches nothing that is replaced and makes no system call.
inline void Note(const char* what, void* from, long number = -1)
{
    if (!tRendering)
        return;
    gCount.fetch_add(1, std::memory_order_relaxed);
    const int slot = gKept.fetch_add(1, std::memory_order_relaxed);
    if (slot < kSeenKept)
        gSeen[slot] = SSeenCall{what, from, number};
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

#ifdef MORVIK_GUARD_SEES_SYSTEM_CALLS
// Whether this thread's system calls are filtered: a filter stays for the thread's life.
thread_local bool tFiltered __attribute__((tls_model("initial-exec"))) = false;

// The names of the calls a render might make, for the description.
const char* SystemCallName(long number)
{
    switch (number) {
#define MORVIK_NAMED(name)                                                                                             \
    case SYS_##name: return "system call " #name;
        MORVIK_NAMED(read)
        MORVIK_NAMED(write)
        MORVIK_NAMED(open)
        MORVIK_NAMED(openat)
        MORVIK_NAMED(close)
        MORVIK_NAMED(stat)
        MORVIK_NAMED(fstat)
        MORVIK_NAMED(newfstatat)
        MORVIK_NAMED(statx)
        MORVIK_NAMED(lseek)
        MORVIK_NAMED(pread64)
        MORVIK_NAMED(pwrite64)
        MORVIK_NAMED(readv)
        MORVIK_NAMED(writev)
        MORVIK_NAMED(ioctl)
        MORVIK_NAMED(fcntl)
        MORVIK_NAMED(mmap)
        MORVIK_NAMED(munmap)
        MORVIK_NAMED(mremap)
        MORVIK_NAMED(mprotect)
        MORVIK_NAMED(madvise)
        MORVIK_NAMED(brk)
        MORVIK_NAMED(futex)
        MORVIK_NAMED(sched_yield)
        MORVIK_NAMED(nanosleep)
        MORVIK_NAMED(clock_nanosleep)
        MORVIK_NAMED(clock_gettime)
        MORVIK_NAMED(poll)
        MORVIK_NAMED(ppoll)
        MORVIK_NAMED(select)
        MORVIK_NAMED(pselect6)
        MORVIK_NAMED(epoll_wait)
        MORVIK_NAMED(epoll_pwait)
        MORVIK_NAMED(eventfd2)
        MORVIK_NAMED(getpid)
        MORVIK_NAMED(gettid)
        MORVIK_NAMED(getrandom)
        MORVIK_NAMED(rt_sigaction)
        MORVIK_NAMED(rt_sigprocmask)
        MORVIK_NAMED(tgkill)
        MORVIK_NAMED(sendmsg)
        MORVIK_NAMED(recvmsg)
#undef MORVIK_NAMED
    }
    return "system call";
}

// rt_sigprocmask made on the mask the handler's return puts back, which never blocks SIGSYS (a caught call would
// end the process then).
long MaskOnReturn(ucontext_t& context, long how, const uint64_t* set, uint64_t* old, long size)
{
    if (size != long(sizeof(uint64_t)))
        return -EINVAL;
    uint64_t mask = 0;
    std::memcpy(&mask, &context.uc_sigmask, sizeof mask);
    const uint64_t asked = set ? *set : 0;
    if (old)
        std::memcpy(old, &mask, sizeof mask);
    if (!set)
        return 0;
    if (how == SIG_BLOCK)
        mask |= asked;
    else if (how == SIG_UNBLOCK)
        mask &= ~asked;
    else if (how == SIG_SETMASK)
        mask = asked;
    else
        return -EINVAL;
    mask &= ~((1ull << (SIGSYS - 1)) | (1ull << (SIGKILL - 1)) | (1ull << (SIGSTOP - 1)));
    std::memcpy(&context.uc_sigmask, &mask, sizeof mask);
    return 0;
}

// A system call of a filtered thread: noted while it renders, then made as it was asked.
void OnSystemCall(int, siginfo_t* info, void* context)
{
    ucontext_t& user = *static_cast<ucontext_t*>(context);
    greg_t* r = user.uc_mcontext.gregs;
    const long number = info->si_syscall;
    Note(SystemCallName(number), info->si_call_addr, number);
    if (number == SYS_rt_sigprocmask)
        r[REG_RAX] = MaskOnReturn(user, r[REG_RDI], reinterpret_cast<const uint64_t*>(r[REG_RSI]),
            reinterpret_cast<uint64_t*>(r[REG_RDX]), r[REG_R10]);
    else
        r[REG_RAX]
            = MorvikGuardSystemCall(number, r[REG_RDI], r[REG_RSI], r[REG_RDX], r[REG_R10], r[REG_R8], r[REG_R9]);
}

// Filters every system call of this thread from now on: each is caught (SIGSYS) but those made from the guard's
// handler, its return, and the calls that start a thread or process (they cannot be made again from a handler; a
// thread started inherits the filter, and a program is not started at all). False when the kernel refused.
bool FilterSystemCalls()
{
    static const bool handled = [] {
        struct sigaction action = {};
        action.sa_sigaction = OnSystemCall;
        action.sa_flags = SA_SIGINFO;
        sigemptyset(&action.sa_mask);
        return sigaction(SIGSYS, &action, nullptr) == 0;
    }();
    sigset_t sys;
    sigemptyset(&sys);
    sigaddset(&sys, SIGSYS);
    if (!handled || pthread_sigmask(SIG_UNBLOCK, &sys, nullptr) != 0)
        return false;
    const uint64_t back = reinterpret_cast<uintptr_t>(MorvikGuardSystemCallReturn);
    const uint32_t ip = offsetof(seccomp_data, instruction_pointer);
    constexpr uint32_t kRefused = SECCOMP_RET_ERRNO | (EPERM & SECCOMP_RET_DATA);
    // Jumps count the instructions skipped: 15 lets through, 16 catches, 17 refuses.
    sock_filter program[] = {
        /* 0 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, arch)),
        /* 1 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, AUDIT_ARCH_X86_64, 1, 0),
        /* 2 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        /* 3 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, offsetof(seccomp_data, nr)),
        /* 4 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_rt_sigreturn, 10, 0),
        /* 5 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone, 9, 0),
        /* 6 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_clone3, 8, 0),
        /* 7 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_fork, 7, 0),
        /* 8 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_vfork, 6, 0),
        /* 9 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_execve, 7, 0),
        /* 10 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, SYS_execveat, 6, 0),
        /* 11 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, ip),
        /* 12 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, uint32_t(back), 0, 3),
        /* 13 */ BPF_STMT(BPF_LD | BPF_W | BPF_ABS, ip + 4),
        /* 14 */ BPF_JUMP(BPF_JMP | BPF_JEQ | BPF_K, uint32_t(back >> 32), 0, 1),
        /* 15 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_ALLOW),
        /* 16 */ BPF_STMT(BPF_RET | BPF_K, SECCOMP_RET_TRAP),
        /* 17 */ BPF_STMT(BPF_RET | BPF_K, kRefused),
    };
    const sock_fprog filter = {static_cast<unsigned short>(sizeof program / sizeof program[0]), program};
    return prctl(PR_SET_NO_NEW_PRIVS, 1, 0, 0, 0) == 0
        && MorvikGuardSystemCall(SYS_seccomp, SECCOMP_SET_MODE_FILTER, 0, long(&filter), 0, 0, 0) == 0;
}
#endif
#endif

} // namespace

bool CRenderThreadGuard::IsAvailable()
{
#ifdef MORVIK_GUARD_SEES_SYSTEM_CALLS
    return true;
#else
    return false;
#endif
}

void CRenderThreadGuard::Begin()
{
#ifdef MORVIK_GUARD_SEES_SYSTEM_CALLS
    if (!tFiltered) {
        tFiltered = true;
        if (!FilterSystemCalls()) {
            // Counted, so that a test cannot pass without the system calls seen.
            tRendering = true;
            Note("the system call filter, which the kernel refused", nullptr);
        }
    }
#endif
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
        char numbered[96];
        if (gSeen[i].number >= 0) {
            std::snprintf(numbered, sizeof numbered, "%s (%ld)", what, gSeen[i].number);
            what = numbered;
        }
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
