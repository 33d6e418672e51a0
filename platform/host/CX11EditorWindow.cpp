#include "platform/host/CX11EditorWindow.h"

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

void CX11EditorWindow::Run()
{
    CX11Presenter presenter(m_server, m_left, m_top);
    struct sigaction action = {};
    action.sa_handler = AskToStop;
    struct sigaction oldTerm = {}, oldInt = {};
    sigaction(SIGTERM, &action, &oldTerm);
    sigaction(SIGINT, &action, &oldInt);
    g_stop = 0;
    m_server.setModalPump(PumpModalRun, &presenter, ~0u);
    while (!g_stop && presenter.Turn(kTurnMs)) {
    }
    // Input the server took before the end still reaches the editor.
    presenter.Drain();
    m_server.setModalPump(nullptr, nullptr, 0);
    m_server.advance(0);
    sigaction(SIGTERM, &oldTerm, nullptr);
    sigaction(SIGINT, &oldInt, nullptr);
}

} // namespace PlugHost
