#pragma once

#include "framework/gui/IEvent.h"
#include "framework/gui/IKeyEvent.h"

namespace Morvik {
namespace GUI {

// Where a widget's keyboard input and focus changes arrive.
class IKeyboardTarget
{
public:
    // A key (or modifier key) went down, after AcceptsKey said yes.
    virtual void OnKeyDown(const IKeyEvent& event) = 0;
    // A key (or modifier key) went up, after AcceptsKey said yes.
    virtual void OnKeyUp(const IKeyEvent& event) = 0;
    // Not raised by the native layer; forwarded like the others.
    virtual void OnKeyEvent(const IKeyEvent& event) = 0;
    // Whether the widget takes the key; false leaves it to the native handling.
    virtual bool AcceptsKey(const IKeyEvent& event) = 0;
    // The widget got the keyboard focus.
    virtual void OnFocusGained(const IEvent& event) = 0;
    // The widget lost the keyboard focus.
    virtual void OnFocusLost(const IEvent& event) = 0;
    // Destroys the target.
    virtual ~IKeyboardTarget() { }
};

} // namespace GUI
} // namespace Morvik
