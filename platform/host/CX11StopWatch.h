#pragma once
// Keeps a stop obeyed while the X server does not answer (stopped, hung): every
// call that waits on the server (a round trip, a full output buffer, closing
// the display) would wait as long as the server does. Once a stop is asked for
// and the session has not let go of the display a short while later, the watch
// shuts the connection down from a thread of its own: what waited on the server
// fails at once as on a lost display, and the session ends and writes its files.
#include <atomic>
#include <thread>

namespace PlugHost {

class CX11StopWatch
{
public:
    // Watches the stop flag for the connection on that socket (the display's connection number); the watch sleeps
    // until stopWake turns readable (the stop signals' wake descriptor) or the watch ends.
    CX11StopWatch(int connection, const std::atomic<int>& stop, int stopWake);
    // Ends the watch; the session has let go of the display.
    ~CX11StopWatch();
    CX11StopWatch(const CX11StopWatch&) = delete;
    CX11StopWatch& operator=(const CX11StopWatch&) = delete;

    // Whether the watch shut the connection down.
    bool HasCut() const { return m_cut; }

private:
    void Watch();
    // Sleeps until a stop is noted, the watch ends or timeoutMs pass (-1: no limit); answers whether it ends.
    bool Sleep(int timeoutMs);

    const std::atomic<int>& m_stop;
    int m_stopWake;
    int m_socket; // a descriptor of its own: the display's may be closed and its number taken again meanwhile
    int m_done[2] = {-1, -1}; // a pipe the end of the watch is written to
    std::atomic<bool> m_cut{false};
    std::thread m_thread;
};

} // namespace PlugHost
