#pragma once
// A real X11 window that shows a plug-in editor living on the offscreen
// desktop: the desktop window's pixels are drawn into it and the pointer,
// wheel and keys of the X server are fed to the desktop's input.
#include "platform/carbonwindows/CarbonWindows.h"

#include <cstdint>

namespace PlugHost {

class CX11EditorWindow
{
public:
    /** The editor's window of the server at (left, top) on the desktop, of that size. */
    CX11EditorWindow(const SHIWindowServer& server, int32_t left, int32_t top, int32_t width, int32_t height);
    /** Shows the window until it is closed or the process is asked to end (SIGINT, SIGTERM);
     *  throws CPlugHostError when there is no display. */
    void Run();

private:
    void Forward(const void* event);

    const SHIWindowServer& fServer;
    int32_t fLeft;
    int32_t fTop;
    int32_t fWidth;
    int32_t fHeight;
};

} // namespace PlugHost
