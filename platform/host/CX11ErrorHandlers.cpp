#include "platform/host/CX11ErrorHandlers.h"

#include <cstdio>

namespace PlugHost {

namespace {

// Requests on windows the server has just unmapped or destroyed fail harmlessly; report, never exit.
int ReportError(Display* display, XErrorEvent* error)
{
    char text[128] = {};
    XGetErrorText(display, error->error_code, text, sizeof text);
    std::fprintf(stderr, "plughost: X request %d failed: %s\n", int(error->request_code), text);
    return 0;
}

// Xlib calls this first on a broken connection, then the display's exit handler; the host reports the loss
// itself once the editor is closed.
int IgnoreIOError(Display*)
{
    return 0;
}

} // namespace

CX11ErrorHandlers::CX11ErrorHandlers(Display* display)
    : m_previousError(XSetErrorHandler(ReportError)), m_previousIOError(XSetIOErrorHandler(IgnoreIOError))
{
    // Xlib's own exit handler would end the process here.
    XSetIOErrorExitHandler(display, NoteLost, this);
}

CX11ErrorHandlers::~CX11ErrorHandlers()
{
    XSetIOErrorHandler(m_previousIOError);
    XSetErrorHandler(m_previousError);
}

void CX11ErrorHandlers::NoteLost(Display*, void* handlers)
{
    static_cast<CX11ErrorHandlers*>(handlers)->m_lost = true;
}

} // namespace PlugHost
