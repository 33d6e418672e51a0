#pragma once
// Xlib's error handlers for a presenter's display, installed for its life: a
// failed request is reported and the session goes on; a broken connection
// (the X server ended, the socket closed) marks the display lost instead of
// ending the process, so the host can close the editor and keep its state.
// The handlers before come back at the end.
#include <X11/Xlib.h>

namespace PlugHost {

class CX11ErrorHandlers
{
public:
    // Installs the handlers for that open display.
    explicit CX11ErrorHandlers(Display* display);
    // Puts the handlers before back.
    ~CX11ErrorHandlers();
    CX11ErrorHandlers(const CX11ErrorHandlers&) = delete;
    CX11ErrorHandlers& operator=(const CX11ErrorHandlers&) = delete;

    // Whether the connection to the display broke; every later request on it does nothing.
    bool IsLost() const { return m_lost; }

private:
    static void NoteLost(Display* display, void* handlers);

    XErrorHandler m_previousError;
    XIOErrorHandler m_previousIOError;
    bool m_lost = false;
};

} // namespace PlugHost
