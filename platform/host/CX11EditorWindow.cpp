#include "platform/host/CX11EditorWindow.h"

#include "platform/host/CModalPumpInstallation.h"
#include "platform/host/CSignalHandlers.h"
#include "platform/host/CStopSignals.h"
#include "platform/host/CStopCheckInstallation.h"
#include "platform/host/CX11ErrorHandlers.h"
#include "platform/host/CX11Presenter.h"
#include "platform/host/CX11StopWatch.h"
#include "platform/host/TestStopPhase.h"

#include <X11/Xlib.h>
#include <csignal>

namespace PlugHost {

namespace {

// Milliseconds a turn waits at most for X input when the desktop has nothing due: a stop asked for just before
// the wait ends the session by then.
constexpr int kTurnMs = 250;

// Asked by the desktop's long work (a paint, timers catching up): a stop, a close or a lost display ends it.
bool SessionEnding(void* presenter)
{
    return static_cast<CX11Presenter*>(presenter)->IsEnding();
}

// A modal run of the plug-in turns the presenter until it ends, the editor closes or the process is asked to end.
void PumpModalRun(void* presenter, bool (*ended)(void* state), void* state)
{
    while (!ended(state) && !CStopSignals::IsAsked() && static_cast<CX11Presenter*>(presenter)->Turn(kTurnMs)) {
    }
}

} // namespace

CX11EditorWindow::CX11EditorWindow()
    : m_display(CX11Presenter::OpenDisplay())
    , m_stopWatch(std::make_unique<CX11StopWatch>(
          ConnectionNumber(m_display), *CStopSignals::GetFlag(), CStopSignals::GetWakeDescriptor()))
{
}

CX11EditorWindow::~CX11EditorWindow()
{
    if (!m_display)
        return;
    {
        // The server may have ended meanwhile: closing its connection then must not end the process.
        const CX11ErrorHandlers lossNoted(m_display);
        XCloseDisplay(m_display);
    }
    m_stopWatch.reset();
}

bool CX11EditorWindow::Run(
    const SHIWindowServer& server, int32_t left, int32_t top, void (*idle)(void* state), void* idleState, int idleMs)
{
    // Closing the terminal ends the session as an interrupt does: the host still writes what it was asked to.
    const CStopSignals stop;
    bool lost = false;
    {
        CX11Presenter presenter(server, left, top, m_display);
        m_display = nullptr;
        presenter.WatchStopFlag(CStopSignals::GetFlag());
        if (idle)
            presenter.SetIdle(idle, idleState, idleMs);
        // A write to a broken connection is a lost display, not a signal that ends the process.
        const CSignalHandlers brokenPipe({SIGPIPE}, SIG_IGN);
        {
            const CModalPumpInstallation pump(server, PumpModalRun, &presenter, ~0u);
            {
                const CStopCheckInstallation stopCheck(server, SessionEnding, &presenter);
                // Shown by the first turn, the editor idles from the next on.
                for (bool shown = false; !CStopSignals::IsAsked() && presenter.Turn(kTurnMs); shown = true) {
                    if (!shown)
                        NoteTestStopPhase(kEditorIdlePhase, true);
                }
            }
            // Input the server took before the end still reaches the editor.
            presenter.Drain();
        }
        server.advance(0);
        lost = presenter.IsDisplayLost();
    }
    // The display is closed: a connection the watch shut down was a stop obeyed, not a display gone.
    const bool cut = m_stopWatch->HasCut();
    m_stopWatch.reset();
    return !lost || cut;
}

} // namespace PlugHost
