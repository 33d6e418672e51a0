#pragma once
// What a window tells whoever implements it.
#include "platform/desktop/Event.h"

namespace Platform {
namespace Desktop {

class Window;

// The behaviour behind a window. Every operation has a plain default.
class IWindowDelegate
{
public:
    // A key event that no view handled; answers whether the window handled it.
    virtual bool HandleKeyEvent(Window& window, const Event& event);
    // The window became (true) or stopped being (false) the key window.
    virtual void KeyChanged(Window& window, bool isKey);
    // The window's frame moved or resized.
    virtual void FrameChanged(Window& window);
    // The window was closed.
    virtual void Closed(Window& window);
    // While the window runs modally, a button went down outside it and its child windows (screen position
    // in the event); the press goes nowhere else.
    virtual void PressedOutside(Window& window, const Event& event);
    // Destroys the delegate.
    virtual ~IWindowDelegate() { }
};

} // namespace Desktop
} // namespace Platform
