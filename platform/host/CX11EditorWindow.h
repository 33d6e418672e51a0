#pragma once
// The plug-in's editor in real X11 windows: a presenter shows the desktop the
// editor lives in until the editor's window is closed or the process is asked
// to end, and modal runs of the plug-in (menus, dialogs, message boxes, file
// panels) wait in the presenter's loop meanwhile. The display is opened first,
// so a host finds a missing one before the slow work that comes before the
// window.
#include "platform/carbonwindows/CarbonWindows.h"

#include <cstdint>
#include <memory>

typedef struct _XDisplay Display;

namespace PlugHost {

class CX11StopWatch;

class CX11EditorWindow
{
public:
    // Opens the display the process names; throws CPlugHostError when there is none.
    CX11EditorWindow();
    // Closes the display when no window was shown on it.
    ~CX11EditorWindow();
    CX11EditorWindow(const CX11EditorWindow&) = delete;
    CX11EditorWindow& operator=(const CX11EditorWindow&) = delete;

    // Shows the server's editor window, its content at (left, top) on the desktop, until it is closed, the
    // process is asked to end (SIGINT, SIGTERM, SIGHUP) or the display goes away (also before this call); false
    // for the last. A stop ends it also while the server does not answer (its connection is then shut down). Once
    // only. idle(idleState), when given, is the host's idle of its plug-ins, every idleMs meanwhile.
    bool Run(const SHIWindowServer& server, int32_t left, int32_t top, void (*idle)(void* state) = nullptr,
        void* idleState = nullptr, int idleMs = 0);

private:
    Display* m_display;
    // From the display's opening to its closing: a stop ends the session also while the server does not answer.
    std::unique_ptr<CX11StopWatch> m_stopWatch;
};

} // namespace PlugHost
