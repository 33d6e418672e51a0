#pragma once

namespace Morvik {
namespace GUI {

class ILightWidget;

// The keeper of a light-widget tree's keyboard focus and mouse capture.
class IInputManager
{
public:
    // Moves the light focus (null: none).
    virtual void SetFocus(ILightWidget* widget) = 0;
    // The light widget with the keyboard focus, or null.
    virtual ILightWidget* GetFocus() const = 0;
    // Sets the mouse capture; answers the previous one.
    virtual ILightWidget* SetCapture(ILightWidget* widget) = 0;
    // The light widget that received the current button press, or null.
    virtual ILightWidget* GetCapture() const = 0;
    // Whether the widget is the capture.
    virtual bool IsCapture(const ILightWidget* widget) const = 0;
    // Clears, without events, every reference (focus, capture, pointer) to the
    // widget or its descendants: called as a widget leaves the tree or dies.
    virtual void ForgetWidget(const ILightWidget* widget) = 0;
    // Destroys the manager.
    virtual ~IInputManager() { }
};

} // namespace GUI
} // namespace Morvik
