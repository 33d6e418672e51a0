#include "platform/host/CX11StopWatch.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <poll.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace PlugHost {

namespace {

// How long a session that answers may take from the stop to letting go of the display: a turn, the input drained
// and the display closed take a few milliseconds on a server that answers.
constexpr int kGraceMs = 200;
// How often the watch looks at the stop flag when it has no pipe to sleep on.
constexpr int kLookMs = 20;

} // namespace

CX11StopWatch::CX11StopWatch(int connection, const std::atomic<int>& stop, int stopWake)
    : m_stop(stop), m_stopWake(stopWake), m_socket(fcntl(connection, F_DUPFD_CLOEXEC, 0))
{
    if (pipe2(m_done, O_CLOEXEC) != 0)
        m_done[0] = m_done[1] = -1;
    // The stop signals go to the session's thread, never to the watch's: the thread starts with them blocked.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    m_thread = std::thread(&CX11StopWatch::Watch, this);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

CX11StopWatch::~CX11StopWatch()
{
    // Closing the writing end wakes the watch for good.
    if (m_done[1] >= 0)
        close(m_done[1]);
    m_thread.join();
    if (m_done[0] >= 0)
        close(m_done[0]);
    if (m_socket >= 0)
        close(m_socket);
}

bool CX11StopWatch::Sleep(int timeoutMs)
{
    pollfd watched[2] = {{m_done[0], POLLIN, 0}, {m_stopWake, POLLIN, 0}};
    // Without its pipe the watch cannot be woken: it looks now and then instead.
    if (m_done[0] < 0 || m_stopWake < 0)
        timeoutMs = timeoutMs < 0 || timeoutMs > kLookMs ? kLookMs : timeoutMs;
    if (poll(watched, 2, timeoutMs) < 0)
        return false;
    if (watched[1].revents & POLLIN) {
        char notes[64];
        while (read(m_stopWake, notes, sizeof notes) > 0) {
        }
    }
    return watched[0].revents != 0;
}

void CX11StopWatch::Watch()
{
    for (;;) {
        if (!m_stop) {
            if (Sleep(-1))
                return;
            continue;
        }
        // Still asked for after the grace (a flag left from an earlier session is cleared as the next one starts);
        // more stops meanwhile do not shorten it.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(kGraceMs);
        for (auto now = std::chrono::steady_clock::now(); now < end; now = std::chrono::steady_clock::now())
            if (Sleep(int(std::chrono::ceil<std::chrono::milliseconds>(end - now).count())))
                return;
        if (!m_stop)
            continue;
        // Noted first: the session goes on as soon as the connection is shut.
        m_cut = true;
        // Reading shut: whatever waits on the server (for a reply, or to write while it reads) finds the
        // connection at its end, as when the server has gone, and nothing raises SIGPIPE.
        if (m_socket >= 0)
            shutdown(m_socket, SHUT_RD);
        return;
    }
}

} // namespace PlugHost
