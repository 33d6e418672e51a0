#pragma once
// The plug-in's editor in real X11 windows: a presenter shows the desktop the
// editor lives in until the editor's window is closed or the process is asked
// to end, and modal runs of the plug-in (menus, dialogs, message boxes, file
// panels) wait in the presenter's loop meanwhile.
#include "platform/carbonwindows/CarbonWindows.h"

#include <cstdint>

namespace PlugHost {

class CX11EditorWindow
{
public:
    // The editor's window of the server, its content at (left, top) on the desktop.
    CX11EditorWindow(const SHIWindowServer& server, int32_t left, int32_t top);
    // Shows the windows until the editor's is closed, the process is asked to end (SIGINT, SIGTERM, SIGHUP) or
    // the display goes away; false for the last. Throws CPlugHostError when there is no display.
    bool Run();

private:
    const SHIWindowServer& m_server;
    int32_t m_left;
    int32_t m_top;
};

} // namespace PlugHost
