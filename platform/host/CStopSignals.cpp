#include "platform/host/CStopSignals.h"

#include <cerrno>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <unistd.h>

namespace PlugHost {

namespace {

// Atomic, not only volatile: the display's stop watch reads it from a thread of its own.
std::atomic<int> g_asked{0};
static_assert(std::atomic<int>::is_always_lock_free, "a signal handler may only use lock-free atomics");
int g_installations = 0;

// The wake pipe: made once, before any handler can write to it, and kept for the process's life.
struct SWakePipe
{
    SWakePipe()
    {
        int ends[2];
        if (pipe2(ends, O_CLOEXEC | O_NONBLOCK) == 0) {
            read = ends[0];
            write = ends[1];
        }
    }
    int read = -1;
    int write = -1;
};

SWakePipe& WakePipe()
{
    static SWakePipe pipe;
    return pipe;
}

int g_wakeWrite = -1;

// Once a session has only its teardown left: the exit code a stop ends the program with (-1 while none) and what it
// writes first.
std::atomic<int> g_endCode{-1};
std::atomic<const char*> g_endMessage{nullptr};

void NoteStop(int)
{
    if (g_endCode >= 0) {
        if (const char* message = g_endMessage.load()) {
            size_t length = 0;
            while (message[length])
                ++length;
            const ssize_t written = write(STDERR_FILENO, message, length);
            (void)written;
        }
        _exit(g_endCode);
    }
    g_asked = 1;
    // Only what a handler may call; a full pipe already wakes its reader.
    const int saved = errno;
    if (g_wakeWrite >= 0) {
        const char note = 1;
        const ssize_t written = write(g_wakeWrite, &note, 1);
        (void)written;
    }
    errno = saved;
}

// Empties the wake pipe.
void Drain(int descriptor)
{
    char notes[64];
    while (descriptor >= 0 && read(descriptor, notes, sizeof notes) > 0) {
    }
}

// One more installation; the outermost starts with no stop.
int Enter()
{
    g_wakeWrite = WakePipe().write;
    if (g_installations == 0) {
        g_asked = 0;
        Drain(WakePipe().read);
    }
    return ++g_installations;
}

// The signals that ask for a stop.
sigset_t StopSignalSet()
{
    sigset_t signals;
    sigemptyset(&signals);
    for (const int signal : {SIGINT, SIGTERM, SIGHUP})
        sigaddset(&signals, signal);
    return signals;
}

} // namespace

CStopSignals::CStopSignals() : m_depth(Enter()), m_handlers({SIGINT, SIGTERM, SIGHUP}, NoteStop)
{
    ReleaseHeld();
}

CStopSignals::~CStopSignals()
{
    g_installations = m_depth - 1;
}

void CStopSignals::EndProgramOnStop(int exitCode, const char* message)
{
    g_endMessage = message;
    g_endCode = exitCode;
    m_handlers.Keep();
}

bool CStopSignals::IsAsked()
{
    return g_asked != 0;
}

const std::atomic<int>* CStopSignals::GetFlag()
{
    return &g_asked;
}

int CStopSignals::GetWakeDescriptor()
{
    return WakePipe().read;
}

void CStopSignals::HoldFromStart()
{
    const sigset_t signals = StopSignalSet();
    pthread_sigmask(SIG_BLOCK, &signals, nullptr);
}

void CStopSignals::ReleaseHeld()
{
    const sigset_t signals = StopSignalSet();
    pthread_sigmask(SIG_UNBLOCK, &signals, nullptr);
}

} // namespace PlugHost
