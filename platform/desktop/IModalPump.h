#pragma once
// How a modal run waits for a person, and what a presenter of the desktop sees.
//
// Modal runs (menu tracking, runModalForWindow:, alerts, open and save panels)
// call Desktop::RunModal(window, ended) once their window is on screen:
//  - headless (no pump installed, or one that does not serve the window's kind:
//    every test, and a scripted session for menus, panels and alerts) it answers false at
//    once and does nothing else; the caller answers from its script as before
//    (menu and panel answers, the alert answer, the kit's modal hook). Say the
//    window's kind (Window::SetKind) before the run;
//  - with a pump (plughost editor --window installs one through the window
//    server record) the window becomes the desktop's modal window until the run
//    ends: pointer and keys reach only it and its child windows (sub-menus are
//    child windows of their menu); a press anywhere else goes to the modal
//    window's delegate (IWindowDelegate::PressedOutside) and nowhere else; keys
//    go to the key window when it belongs to the modal window, else to the modal
//    window itself (its first responder, then its delegate). The pump turns the
//    presenter's loop (real input through the injection API, the run loop's
//    timers, redraws) until ended() answers true or the presenter shuts down
//    (its window closed, a signal); RunModal then answers true and the caller
//    reads its own state: a run that ended without an answer is a dismissal
//    (menu), a cancel (panel), the abort answer (dialog) or the first button
//    (alert). Runs nest; the innermost holds the input.
//
// A presenter mirrors Desktop::GetWindows() (back to front), the visible ones:
// Window::GetSerial() names a window for its life, GetKind() says how to show
// it (menus and tooltips without decoration, dialogs, panels and alerts
// transient for the editor), GetContentRect() places it on the desktop's
// screen, and TakePaintedRect() after Display() gives the content area
// repainted since the last call.
#include <functional>

namespace Platform {
namespace Desktop {

class Window;

// A loop over real input that a modal run waits in.
class IModalPump
{
public:
    // Turns the loop until ended() answers true or the loop shuts down.
    virtual void Pump(const std::function<bool()>& ended) = 0;
    // Whether runs of that window wait in this pump (others answer from their scripts); all do by default.
    virtual bool Serves(const Window& window) const;
    // Destroys the pump.
    virtual ~IModalPump() { }
};

} // namespace Desktop
} // namespace Platform
