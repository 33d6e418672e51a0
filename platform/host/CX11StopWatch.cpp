#include "platform/host/CX11StopWatch.h"

#include <chrono>
#include <csignal>
#include <fcntl.h>
#include <pthread.h>
#include <sys/socket.h>
#include <unistd.h>

namespace PlugHost {

namespace {

// How often the watch looks at the stop flag (the signal's handler can wake nothing).
constexpr std::chrono::milliseconds kLook(20);
// How long a session that answers may take from the stop to letting go of the display: a turn, the input drained
// and the display closed take a few milliseconds on a server that answers.
constexpr std::chrono::milliseconds kGrace(200);

} // namespace

CX11StopWatch::CX11StopWatch(int connection, const std::atomic<int>& stop)
    : m_stop(stop), m_socket(fcntl(connection, F_DUPFD_CLOEXEC, 0))
{
    // The stop signals go to the session's thread, never to the watch's: the thread starts with them blocked.
    sigset_t all, before;
    sigfillset(&all);
    pthread_sigmask(SIG_SETMASK, &all, &before);
    m_thread = std::thread(&CX11StopWatch::Watch, this);
    pthread_sigmask(SIG_SETMASK, &before, nullptr);
}

CX11StopWatch::~CX11StopWatch()
{
    {
        const std::lock_guard<std::mutex> lock(m_mutex);
        m_done = true;
    }
    m_wake.notify_one();
    m_thread.join();
    if (m_socket >= 0)
        close(m_socket);
}

void CX11StopWatch::Watch()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    while (!m_done) {
        if (!m_stop) {
            m_wake.wait_for(lock, kLook);
            continue;
        }
        // Still asked for after the grace (a flag left from an earlier session is cleared as the next one starts).
        if (m_wake.wait_for(lock, kGrace, [this] { return m_done; }) || !m_stop)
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
