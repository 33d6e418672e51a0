#include "platform/host/CX11EditorWindow.h"

#include "platform/host/CModalPumpInstallation.h"
#include "platform/host/CSignalHandlers.h"
#include "platform/host/CStopCheckInstallation.h"
#include "platform/host/CX11Presenter.h"

#include <csignal>

namespace PlugHost {

namespace {

// Milliseconds a turn waits for X input: a frame at 60 Hz.
constexpr int kTurnMs = 16;

volatile std::sig_atomic_t g_stop = 0;

void AskToStop(int)
{
    g_stop = 1;
}

// Asked by the desktop's long work (a paint, timers catching up): a stop, a close or a lost display ends it.
bool SessionEnding(void* presenter)
{
    return static_cast<CX11Presenter*>(presenter)->IsEnding();
}

// A modal run of the plug-in turns the presenter until it ends, the editor closes or the process is asked to end.
void PumpModalRun(void* presenter, bool (*ended)(void* state), void* state)
{
    while (!ended(state) && !g_stop && static_cast<CX11Presenter*>(presenter)->Turn(kTurnMs)) {
    }
}

} // namespace

CX11EditorWindow::CX11EditorWindow(const SHIWindowServer& server, int32_t left, int32_t top)
    : m_server(server), m_left(left), m_top(top)
{
}

bool CX11EditorWindow::Run()
{
    CX11Presenter presenter(m_server, m_left, m_top);
    g_stop = 0;
    presenter.WatchStopFlag(&g_stop);
    // Closing the terminal ends the session as an interrupt does: the host still writes what it was asked to.
    const CSignalHandlers ending({SIGINT, SIGTERM, SIGHUP}, AskToStop);
    // A write to a broken connection is a lost display, not a signal that ends the process.
    const CSignalHandlers brokenPipe({SIGPIPE}, SIG_IGN);
    {
        const CModalPumpInstallation pump(m_server, PumpModalRun, &presenter, ~0u);
        {
            const CStopCheckInstallation stopCheck(m_server, SessionEnding, &presenter);
            while (!g_stop && presenter.Turn(kTurnMs)) {
            }
        }
        // Input the server took before the end still reaches the editor.
        presenter.Drain();
    }
    m_server.advance(0);
    return !presenter.IsDisplayLost();
}

} // namespace PlugHost
